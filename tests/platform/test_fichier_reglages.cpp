// Where the settings file lives in each layout, and the save that creates the
// configuration folder the first time.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <optional>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "EcritureFichier.h"
#include "FichierReglages.h"

namespace {

// Sets an environment variable, or removes it, for the life of the object.
class VariableTemporaire {
public:
  // Remembers whether the variable was set, and its value, so the destructor can restore an absent
  // variable as absent rather than as empty.
  VariableTemporaire(const char* nom, const std::optional<QByteArray>& valeur)
      : nom_(nom), avant_(qEnvironmentVariableIsSet(nom) ? std::optional(qgetenv(nom)) : std::nullopt) {
    Pose(valeur);
  }
  ~VariableTemporaire() { Pose(avant_); }
  VariableTemporaire(const VariableTemporaire&) = delete;
  VariableTemporaire& operator=(const VariableTemporaire&) = delete;

private:
  // nullopt removes the variable; an empty QByteArray sets it to the empty string, and the cases
  // below tell these two apart.
  void Pose(const std::optional<QByteArray>& valeur) {
    if (valeur)
      qputenv(nom_, *valeur);
    else
      qunsetenv(nom_);
  }
  // Only the pointer is kept, so the name must outlive the object; the literals used here do.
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

// Only the last extension gives way to .ini: "vrillonet.1.2" becomes "vrillonet.1.ini", a dot in
// the folder name is left alone, and a name without an extension gains one.
INSTANTIATE_TEST_SUITE_P(
    Noms, FichierAcoteDuProgramme,
    testing::Values(Portable{"/jeux/vrillonet", "/jeux/vrillonet.ini"},
                    Portable{"/jeux/vrillonet.exe", "/jeux/vrillonet.ini"},
                    Portable{"/jeux/vrillonet.1.2", "/jeux/vrillonet.1.ini"},
                    Portable{"/jeux.d/taquin", "/jeux.d/taquin.ini"},
                    Portable{"/mes jeux/vrillonet", "/mes jeux/vrillonet.ini"}));

// An absolute XDG_CONFIG_HOME wins over HOME, with the program's folder and file added under it.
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

TEST(FichierReglages, ARelativeXdgConfigHomeIsIgnoredAndAMissingHomeIsThePasswordDatabases) {
  // When HOME is unset or empty, the path comes from the effective user's home in the password
  // database. A relative or empty XDG_CONFIG_HOME falls back to HOME/.config.
  const passwd* entree = getpwuid(geteuid());
  ASSERT_NE(entree, nullptr);
  const QString base = QFile::decodeName(entree->pw_dir) + QStringLiteral("/.config/vrillonet/vrillonet.ini");
  const struct {
    const char* cas;
    std::optional<QByteArray> home, xdg;
    QString fichier;
  } cas[] = {
      {"relative XDG_CONFIG_HOME", QByteArray("/home/joueur"), QByteArray("reglages"),
       QStringLiteral("/home/joueur/.config/vrillonet/vrillonet.ini")},
      {"empty XDG_CONFIG_HOME", QByteArray("/home/joueur"), QByteArray(""),
       QStringLiteral("/home/joueur/.config/vrillonet/vrillonet.ini")},
      {"HOME unset", std::nullopt, std::nullopt, base},
      {"HOME empty", QByteArray(""), QByteArray("./config"), base},
  };
  for (const auto& c : cas) {
    // Both variables are restored at the end of each pass, before the next row sets them.
    const VariableTemporaire maison("HOME", c.home);
    const VariableTemporaire configuration("XDG_CONFIG_HOME", c.xdg);
    EXPECT_EQ(FichierIniUtilisateur(), c.fichier) << c.cas;
  }
}

TEST(FichierReglages, TheFirstSaveCreatesTheMissingFolders) {
  QTemporaryDir racine;
  ASSERT_TRUE(racine.isValid());
  const QString chemin = racine.filePath(QStringLiteral("config/vrillonet/vrillonet.ini"));
  // The write goes through Ouvre, Ecrit, then Remplace. The folders config and config/vrillonet do
  // not exist yet and must be created by this save.
  EcritureAtomique ecriture;
  ASSERT_TRUE(ecriture.Ouvre(chemin));
  ASSERT_TRUE(ecriture.Ecrit("[TForm1]\r\n"));
  ASSERT_TRUE(ecriture.Remplace());
  QFile fichier(chemin);
  ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
  EXPECT_EQ(fichier.readAll(), "[TForm1]\r\n");
  // Hidden files are listed too, so any temporary file left beside the settings would show here.
  EXPECT_EQ(QDir(racine.filePath(QStringLiteral("config/vrillonet"))).entryList(QDir::Files | QDir::Hidden),
            QStringList{"vrillonet.ini"});
  // Private to the player, whatever the umask lets through.
  for (const char* dossier : {"config", "config/vrillonet"}) {
    struct stat etat;
    // Only the permission bits are compared: 0700 means read, write and search for the owner, and
    // nothing for anyone else.
    ASSERT_EQ(stat(QFile::encodeName(racine.filePath(QString::fromUtf8(dossier))).constData(), &etat), 0);
    EXPECT_EQ(etat.st_mode & 07777, 0700u) << dossier;
  }
}

// A link at the settings file's place, its owner and its target's as given.
struct Lien {
  const char* cas;
  // Owner given to the link itself with lchown.
  uid_t proprietaireLien;
  // Owner given to the file the link points at.
  uid_t proprietaireCible;
  // Whether the save must go through the link and change the target.
  bool suivi;
};

class LienALaPlace : public testing::TestWithParam<Lien> {};

// Root makes links of any owner; another user follows only his own rule.
TEST_P(LienALaPlace, IsFollowedOnlyWhenItsOwnerIsThisUserOrTheTargetsOwner) {
  // chown and lchown to other users need root, so without root the test is skipped.
  if (geteuid() != 0) GTEST_SKIP() << "giving a link to another user takes root";
  const Lien& l = GetParam();
  QTemporaryDir dossier;
  ASSERT_TRUE(dossier.isValid());
  const QByteArray cible = QFile::encodeName(dossier.filePath(QStringLiteral("cible")));
  const QByteArray lien = QFile::encodeName(dossier.filePath(QStringLiteral("vrillonet.ini")));
  {
    QFile fichier(QFile::decodeName(cible));
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    fichier.write("secret\n");
  }
  ASSERT_EQ(chown(cible.constData(), l.proprietaireCible, l.proprietaireCible), 0);
  ASSERT_EQ(symlink(cible.constData(), lien.constData()), 0);
  ASSERT_EQ(lchown(lien.constData(), l.proprietaireLien, l.proprietaireLien), 0);

  EcritureAtomique ecriture;
  // Each step runs only if the one before succeeded; on any failure, Abandonne drops the
  // unfinished write.
  const bool ecrit = ecriture.Ouvre(QFile::decodeName(lien)) && ecriture.Ecrit("[TForm1]\r\n") &&
                     ecriture.Remplace();
  if (!ecrit) ecriture.Abandonne();
  EXPECT_EQ(ecrit, l.suivi);
  QFile fichier(QFile::decodeName(cible));
  ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
  // A refused link leaves the target's bytes untouched; a followed one gives the target the new
  // contents.
  EXPECT_EQ(fichier.readAll(), l.suivi ? QByteArray("[TForm1]\r\n") : QByteArray("secret\n"));
  // Both names remain and nothing else, so no temporary file is left, whichever way the save went.
  EXPECT_EQ(QDir(dossier.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
            (QStringList{"cible", "vrillonet.ini"}));
}

// The link is followed when its owner is the running user (uid 0 here) or matches the target's
// owner.
INSTANTIATE_TEST_SUITE_P(
    Proprietaires, LienALaPlace,
    testing::Values(Lien{"another user's link to this user's file", 65534, 0, false},
                    Lien{"another user's link to a third user's file", 65534, 1, false},
                    Lien{"this user's own link", 0, 65534, true},
                    Lien{"a link of the target's owner", 65534, 65534, true}));

}  // namespace
