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
  if (fchown(nouveau, ancien.st_uid, ancien.st_gid) == 0) return;
  // A refusal of the group too is no reason not to save: the file is then
  // wholly this user's.
  [[maybe_unused]] const int groupeGarde = fchown(nouveau, static_cast<uid_t>(-1), ancien.st_gid);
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

// A link at the file's place is followed only when it belongs to this user
// or to the owner of the file it points to, as the kernel follows links in
// shared folders: another user's link would turn the save against any file
// this user may write.
bool LienDeConfiance(const QByteArray& chemin) {
  struct stat lien;
  if (lstat(chemin.constData(), &lien) != 0 || !S_ISLNK(lien.st_mode)) return true;
  if (lien.st_uid == geteuid()) return true;
  struct stat cible;
  return stat(chemin.constData(), &cible) == 0 && cible.st_uid == lien.st_uid;
}

// The folder and its missing parents, private to the player as the base
// directory rules ask; those already there are left as they are.
void CreeLesDossiers(const QString& dossier) {
  const QByteArray chemin = QFile::encodeName(QDir::cleanPath(QDir(dossier).absolutePath()));
  for (qsizetype fin = chemin.indexOf('/', 1);; fin = chemin.indexOf('/', fin + 1)) {
    ::mkdir(chemin.left(fin < 0 ? chemin.size() : fin).constData(), 0700);
    if (fin < 0) return;
  }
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
  if (!LienDeConfiance(QFile::encodeName(chemin))) return false;
  CreeLesDossiers(QFileInfo(chemin).absolutePath());  // the configuration folder, at the first save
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
