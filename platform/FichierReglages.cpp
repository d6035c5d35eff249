#include "FichierReglages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <pwd.h>
#include <unistd.h>

QString FichierIniPortable(const QString& executable) {
  const QFileInfo info(executable);
  const QString base = info.suffix().isEmpty()
                           ? info.fileName()
                           : info.fileName().left(info.fileName().size() - info.suffix().size() - 1);
  return info.absoluteDir().filePath(base + QStringLiteral(".ini"));
}

namespace {

// $HOME, or the password database's home when it is unset or empty.
QString Maison() {
  const QString maison = qEnvironmentVariable("HOME");
  if (!maison.isEmpty()) return maison;
  const passwd* entree = getpwuid(geteuid());
  return entree && entree->pw_dir ? QFile::decodeName(entree->pw_dir) : QString();
}

}  // namespace

// The base directory rules make a relative XDG_CONFIG_HOME invalid: it is
// ignored, as an unset one.
QString FichierIniUtilisateur() {
  QString configuration = qEnvironmentVariable("XDG_CONFIG_HOME");
  if (!QDir::isAbsolutePath(configuration)) configuration = Maison() + QStringLiteral("/.config");
  return QDir(configuration).filePath(QStringLiteral("vrillonet/vrillonet.ini"));
}
