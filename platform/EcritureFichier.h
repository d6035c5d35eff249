// Replaces a file as a whole: the new bytes go to a temporary file in the
// same folder, which is then renamed over the old one, so that a crash or a
// kill leaves either the old file or the new one, never a torn one. The steps
// are separate so that tests can make any of them fail.
#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

class QSaveFile;

class EcritureFichier {
public:
  virtual ~EcritureFichier() = default;
  // Creates the temporary file; fails, before anything is written, when the
  // file or its folder is read-only, or when the file's place holds a link
  // that neither this user nor the owner of its target made.
  virtual bool Ouvre(const QString& chemin) = 0;
  virtual bool Ecrit(const QByteArray& octets) = 0;
  // Renames the temporary file into place.
  virtual bool Remplace() = 0;
  // Removes the temporary file after a failed step; the old file stays.
  virtual void Abandonne() = 0;
};

class EcritureAtomique final : public EcritureFichier {
public:
  EcritureAtomique();
  ~EcritureAtomique() override;
  bool Ouvre(const QString& chemin) override;
  bool Ecrit(const QByteArray& octets) override;
  bool Remplace() override;
  void Abandonne() override;

private:
  std::unique_ptr<QSaveFile> fichier_;
};
