#include "FichierReglages.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString FichierIniPortable(const QString& executable) {
  const QFileInfo info(executable);
  const QString base = info.suffix().isEmpty()
                           ? info.fileName()
                           : info.fileName().left(info.fileName().size() - info.suffix().size() - 1);
  return info.absoluteDir().filePath(base + QStringLiteral(".ini"));
}

QString FichierIniUtilisateur() {
  const QDir configuration(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
  return configuration.filePath(QStringLiteral("vrillonet/vrillonet.ini"));
}

QString NomFichierIni(const QString& executable) {
  return VRILLONET_REGLAGES_XDG ? FichierIniUtilisateur() : FichierIniPortable(executable);
}
