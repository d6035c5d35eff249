// Where the settings file lives in each layout, and the save that creates the
// configuration folder the first time.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <optional>

#include "EcritureFichier.h"
#include "FichierReglages.h"

namespace {

// Sets an environment variable, or removes it, for the life of the object.
class VariableTemporaire {
public:
  VariableTemporaire(const char* nom, const std::optional<QByteArray>& valeur)
      : nom_(nom), avant_(qEnvironmentVariableIsSet(nom) ? std::optional(qgetenv(nom)) : std::nullopt) {
    Pose(valeur);
  }
  ~VariableTemporaire() { Pose(avant_); }
  VariableTemporaire(const VariableTemporaire&) = delete;
  VariableTemporaire& operator=(const VariableTemporaire&) = delete;

private:
  void Pose(const std::optional<QByteArray>& valeur) {
    if (valeur)
      qputenv(nom_, *valeur);
    else
      qunsetenv(nom_);
  }
  const char* nom_;
  std::optional<QByteArray> avant_;
};

struct Portable {
  const char* executable;
  const char* fichier;
};

class FichierAcoteDuProgramme : public testing::TestWithParam<Portable> {};

TEST_P(FichierAcoteDuProgramme, TakesTheProgramsNameWithIni) {
  EXPECT_EQ(FichierIniPortable(QString::fromUtf8(GetParam().executable)),
            QString::fromUtf8(GetParam().fichier));
}

INSTANTIATE_TEST_SUITE_P(
    Noms, FichierAcoteDuProgramme,
    testing::Values(Portable{"/jeux/vrillonet", "/jeux/vrillonet.ini"},
                    Portable{"/jeux/vrillonet.exe", "/jeux/vrillonet.ini"},
                    Portable{"/jeux/vrillonet.1.2", "/jeux/vrillonet.1.ini"},
                    Portable{"/jeux.d/taquin", "/jeux.d/taquin.ini"},
                    Portable{"/mes jeux/vrillonet", "/mes jeux/vrillonet.ini"}));

TEST(FichierReglages, TheUsersFileLiesInXdgConfigHome) {
  const VariableTemporaire maison("HOME", QByteArray("/home/joueur"));
  const VariableTemporaire configuration("XDG_CONFIG_HOME", QByteArray("/tmp/reglages"));
  EXPECT_EQ(FichierIniUtilisateur(), QStringLiteral("/tmp/reglages/vrillonet/vrillonet.ini"));
}

TEST(FichierReglages, WithoutXdgConfigHomeTheUsersFileLiesInDotConfig) {
  const VariableTemporaire maison("HOME", QByteArray("/home/joueur"));
  const VariableTemporaire configuration("XDG_CONFIG_HOME", std::nullopt);
  EXPECT_EQ(FichierIniUtilisateur(), QStringLiteral("/home/joueur/.config/vrillonet/vrillonet.ini"));
}

TEST(FichierReglages, TheFirstSaveCreatesTheMissingFolders) {
  QTemporaryDir racine;
  ASSERT_TRUE(racine.isValid());
  const QString chemin = racine.filePath(QStringLiteral("config/vrillonet/vrillonet.ini"));
  EcritureAtomique ecriture;
  ASSERT_TRUE(ecriture.Ouvre(chemin));
  ASSERT_TRUE(ecriture.Ecrit("[TForm1]\r\n"));
  ASSERT_TRUE(ecriture.Remplace());
  QFile fichier(chemin);
  ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
  EXPECT_EQ(fichier.readAll(), "[TForm1]\r\n");
  EXPECT_EQ(QDir(racine.filePath(QStringLiteral("config/vrillonet"))).entryList(QDir::Files | QDir::Hidden),
            QStringList{"vrillonet.ini"});
}

}  // namespace
