#include "EcritureFichier.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Owner and group as the old file had them, where this user may set them:
// root may; others may at most keep a group they belong to, and otherwise
// the file becomes theirs, as any file they write does.
void GardeLeProprietaire(int nouveau, const struct stat& ancien) {
  if (fchown(nouveau, ancien.st_uid, ancien.st_gid) != 0 &&
      fchown(nouveau, static_cast<uid_t>(-1), ancien.st_gid) != 0) {
    // Neither is allowed: a refusal is no reason not to save.
  }
}

// The old file's owner, group and mode, all of the mode: QSaveFile alone
// drops the set-id and sticky bits, and gives the owner the write bit
// whenever this user may write the file anyway (root). The owner goes
// first: a change of owner clears the set-id bits.
bool GardeLesAttributs(const QString& ancien, const QSaveFile& nouveau) {
  struct stat etat;
  if (stat(QFile::encodeName(ancien).constData(), &etat) != 0) return errno == ENOENT;
  GardeLeProprietaire(nouveau.handle(), etat);
  return fchmod(nouveau.handle(), etat.st_mode & 07777) == 0;
}

}  // namespace

EcritureAtomique::EcritureAtomique() = default;
EcritureAtomique::~EcritureAtomique() = default;

// QSaveFile refuses an existing file that this user may not write, which a
// rename would otherwise replace, and a folder where it cannot create the
// temporary file. Unbuffered, so that a full disk fails the write itself:
// QSaveFile would write a small buffer inside commit(), whose failure there
// Qt does not report, and the rename would put a torn file in place.
bool EcritureAtomique::Ouvre(const QString& chemin) {
  QDir().mkpath(QFileInfo(chemin).absolutePath());  // the configuration folder, at the first save
  fichier_ = std::make_unique<QSaveFile>(chemin);
  return fichier_->open(QIODevice::WriteOnly | QIODevice::Unbuffered) &&
         GardeLesAttributs(chemin, *fichier_);
}

bool EcritureAtomique::Ecrit(const QByteArray& octets) {
  return fichier_->write(octets) == octets.size() && fichier_->flush();
}

bool EcritureAtomique::Remplace() {
  return fichier_->commit();
}

void EcritureAtomique::Abandonne() {
  fichier_.reset();  // an uncommitted QSaveFile removes its temporary file
}
