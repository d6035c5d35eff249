#include "EcritureFichier.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <sys/stat.h>

namespace {

// The old file's mode, all of it: QSaveFile alone drops the set-id and
// sticky bits, and gives the owner the write bit whenever this user may
// write the file anyway (root).
bool GardeLeMode(const QString& ancien, const QSaveFile& nouveau) {
  struct stat etat;
  if (stat(QFile::encodeName(ancien).constData(), &etat) != 0) return true;  // no old file
  return fchmod(nouveau.handle(), etat.st_mode & 07777) == 0;
}

}  // namespace

EcritureAtomique::EcritureAtomique() = default;
EcritureAtomique::~EcritureAtomique() = default;

// QSaveFile refuses an existing file that this user may not write, which a
// rename would otherwise replace, and a folder where it cannot create the
// temporary file.
bool EcritureAtomique::Ouvre(const QString& chemin) {
  QDir().mkpath(QFileInfo(chemin).absolutePath());  // the configuration folder, at the first save
  fichier_ = std::make_unique<QSaveFile>(chemin);
  return fichier_->open(QIODevice::WriteOnly) && GardeLeMode(chemin, *fichier_);
}

bool EcritureAtomique::Ecrit(const QByteArray& octets) {
  return fichier_->write(octets) == octets.size();
}

bool EcritureAtomique::Remplace() {
  return fichier_->commit();
}

void EcritureAtomique::Abandonne() {
  fichier_.reset();  // an uncommitted QSaveFile removes its temporary file
}
