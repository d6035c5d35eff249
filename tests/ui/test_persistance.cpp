// The settings file: what the first show restores, what the destruction of
// the window saves, and how a save that cannot write fails.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <QWindow>
#include <csignal>
#include <functional>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include "Doublures.h"
#include "EcritureFichier.h"
#include "FormStorage.h"
#include "Profil.h"

namespace {

// The settings file sits in the bench's own folder, so each test has its own file.
QString CheminIni(const Banc& banc) {
  return banc.dossier.filePath(QStringLiteral("vrillonet.ini"));
}

// Writes the bytes as they are, replacing any earlier content.
void EcritIni(const Banc& banc, const QByteArray& octets) {
  QFile fichier(CheminIni(banc));
  ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
  ASSERT_EQ(fichier.write(octets), octets.size());
}

// An empty array stands for a file that is missing or cannot be opened.
QByteArray LitIni(const Banc& banc) {
  QFile fichier(CheminIni(banc));
  return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
}

// Reads one key of the TForm1 section through Profil; "absente" comes back when the key is not
// there.
std::string Valeur(const Banc& banc, const char* cle) {
  const QByteArray octets = LitIni(banc);
  return Profil(std::string(octets.constData(), static_cast<std::size_t>(octets.size())))
      .Lit("TForm1", cle, "absente");
}

// "(WxH)" of the screen the tests run on.
QByteArray TailleEcran() {
  // The save writes some keys twice, once with this suffix and once without.
  const QSize ecran = QGuiApplication::primaryScreen()->geometry().size();
  return QStringLiteral("(%1x%2)").arg(ecran.width()).arg(ecran.height()).toLatin1();
}

// "left,top,right,bottom" of the window's outer rectangle, its frame at place.
QByteArray NormPos(const TForm1& f, QPoint place) {
  // Frame margins are added so the right and bottom are those of the outer rectangle. For example,
  // place (40,30), a 320 by 340 window and margins of 4, 24, 4 and 4 give 40,30,368,398.
  const QMargins cadre = f.windowHandle()->frameMargins();
  return QStringLiteral("%1,%2,%3,%4")
      .arg(place.x())
      .arg(place.y())
      .arg(place.x() + cadre.left() + f.width() + cadre.right())
      .arg(place.y() + cadre.top() + f.height() + cadre.bottom())
      .toLatin1();
}

QStringList Fichiers(const Banc& banc) {
  // Hidden files are listed too, so a temporary file left by a save shows up.
  return QDir(banc.dossier.path()).entryList(QDir::Files | QDir::Hidden);
}

unsigned Mode(const QString& chemin) {
  struct stat etat;
  // Returns all permission bits, including the set-id and sticky bits; it gives 0 when the path
  // cannot be stat'ed.
  return stat(QFile::encodeName(chemin).constData(), &etat) == 0 ? etat.st_mode & 07777 : 0;
}

QString MessageErreur(const Banc& banc) {
  return QStringLiteral("Ne peut écrire dans ") + CheminIni(banc) + QStringLiteral(".");
}

// Describes one hand-edited file: its text, the side, item and limit the show must give, and the
// three values the save must write back.
struct Restauration {
  const char* fichier;
  int cote;
  int item;
  int limite;
  const char* tagSauve;
  const char* itemSauve;
  const char* limiteSauvee;
};

class FichierEditeALaMain : public testing::TestWithParam<Restauration> {};

TEST_P(FichierEditeALaMain, RestoresClampsAndWritesBack) {
  const Restauration& r = GetParam();
  Banc banc;
  EcritIni(banc, r.fichier);
  TForm1& f = banc.Montre();
  EXPECT_EQ(f.damier.Cote, r.cote);
  EXPECT_EQ(f.RadioGroup1->ItemIndex(), r.item);
  EXPECT_EQ(f.vtemps->Value(), r.limite);
  EXPECT_FALSE(f.etat.Demarrage);
  EXPECT_TRUE(banc.dialogues.questions.isEmpty()) << "a restored item asks nothing";

  // Destroying the window is what triggers the save.
  banc.form.reset();
  EXPECT_EQ(Valeur(banc, "RadioGroup1_Tag"), r.tagSauve);
  EXPECT_EQ(Valeur(banc, "RadioGroup1_ItemIndex"), r.itemSauve);
  EXPECT_EQ(Valeur(banc, "vtemps_Value"), r.limiteSauvee);
}

// A tag above 10 gives side 10 yet is written back unchanged. A tag that is not a number, or
// overflows int, gives side 4 and is written back as 0. An item index of 9 becomes 3, and -5
// becomes -1. The limit is kept between 1 and 60, and a non-number reads as 1. Section and key
// names match in any case, with spaces, tabs and \r\n ignored, and keys of another section are not
// read.
INSTANTIATE_TEST_SUITE_P(
    Persistance, FichierEditeALaMain,
    testing::Values(
        Restauration{"[TForm1]\nRadioGroup1_Tag=7\n", 7, 0, 3, "7", "0", "3"},
        Restauration{"[TForm1]\nRadioGroup1_Tag=99\n", 10, 0, 3, "99", "0", "3"},
        Restauration{"[TForm1]\nRadioGroup1_Tag=abc\n", 4, 0, 3, "0", "0", "3"},
        Restauration{"[TForm1]\nRadioGroup1_Tag=2147483648\n", 4, 0, 3, "0", "0", "3"},
        Restauration{"[TForm1]\nRadioGroup1_Tag= -2147483648 \n", 4, 0, 3, "-2147483648", "0", "3"},
        Restauration{"[TForm1]\nRadioGroup1_ItemIndex=9\n", 4, 3, 3, "4", "3", "3"},
        Restauration{"[TForm1]\nRadioGroup1_ItemIndex=-5\n", 4, -1, 3, "4", "-1", "3"},
        Restauration{"[TForm1]\nRadioGroup1_Tag=6\nRadioGroup1_ItemIndex=2\n", 6, 2, 3, "6", "2", "3"},
        Restauration{"[TForm1]\nvtemps_Value=0\n", 4, 0, 1, "4", "0", "1"},
        Restauration{"[TForm1]\nvtemps_Value=99\n", 4, 0, 60, "4", "0", "60"},
        Restauration{"[TForm1]\nvtemps_Value=abc\n", 4, 0, 1, "4", "0", "1"},
        Restauration{"[TForm1]\nvtemps_Value=+7\n", 4, 0, 7, "4", "0", "7"},
        Restauration{"[tform1]\r\nradiogroup1_tag = 8\r\nRADIOGROUP1_ITEMINDEX=2\r\nVtemps_value=\t10\r\n",
                     8, 2, 10, "8", "2", "10"},
        Restauration{"[Autre]\nRadioGroup1_Tag=8\n", 4, 0, 3, "4", "0", "3"}));

TEST(Persistance, WithoutAFileTheDesignStandsAndTheSaveWritesTheTenKeys) {
  Banc banc;
  TForm1& f = banc.Montre();
  EXPECT_EQ(f.damier.Cote, 4);
  EXPECT_EQ(f.RadioGroup1->ItemIndex(), 0);
  EXPECT_EQ(f.vtemps->Value(), 3);
  EXPECT_EQ(f.pos(), QPoint(0, 0));
  EXPECT_FALSE(QFile::exists(CheminIni(banc))) << "the first show reads only";
  // The position is taken while the window is at (0,0), before it is destroyed.
  const QByteArray normPos = NormPos(f, {0, 0});

  banc.form.reset();
  // The ten keys come in this order, each screen-size key before its plain twin.
  EXPECT_EQ(LitIni(banc), "[TForm1]\n"
                          "Flags=0\n"
                          "ShowCmd=1\n"
                          "MinMaxPos" + TailleEcran() + "=-1,-1,-1,-1\n"
                          "MinMaxPos=-1,-1,-1,-1\n"
                          "NormPos" + TailleEcran() + "=" + normPos + "\n"
                          "NormPos=" + normPos + "\n"
                          "Visible=1\n"
                          "RadioGroup1_Tag=4\n"
                          "RadioGroup1_ItemIndex=0\n"
                          "vtemps_Value=3\n");
  EXPECT_TRUE(banc.dialogues.erreurs.isEmpty());
}

TEST(Persistance, SavesTheValuesCurrentAtTheEnd) {
  Banc banc;
  TForm1& f = banc.Montre();
  f.move(40, 30);
  f.RadioGroup1->Tag = 8;
  f.vtemps->setValue(10);
  const QByteArray normPos = NormPos(f, {40, 30});
  banc.form.reset();
  EXPECT_EQ(Valeur(banc, "RadioGroup1_Tag"), "8");
  EXPECT_EQ(Valeur(banc, "vtemps_Value"), "10");
  EXPECT_EQ(Valeur(banc, "NormPos"), normPos.toStdString());
}

TEST(Persistance, SavesOnceAndOnlyAfterAShow) {
  {
    Banc jamaisMontree;
    // A window that was never shown saves nothing, not even an empty file.
    jamaisMontree.form.reset();
    EXPECT_TRUE(Fichiers(jamaisMontree).isEmpty());
  }
  Banc banc;
  banc.Montre();
  // The save is called directly here, so the later destruction must not save again over the edited
  // file.
  banc.form->FormStorage1->FormDestroy();
  EXPECT_EQ(Valeur(banc, "Visible"), "1");
  EcritIni(banc, "modifié après la sauvegarde");
  banc.form.reset();
  EXPECT_EQ(LitIni(banc), "modifié après la sauvegarde");
}

// Bytes that are not valid text, comments and other sections come back unchanged. vtemps_Value is
// updated where it stands, and the missing keys are added at the end of the TForm1 section, before
// its blank line, using the file's \r\n line ends.
TEST(Persistance, EveryOtherLineSurvivesASaveByteForByte) {
  Banc banc;
  EcritIni(banc,
           "; r\xE9glages\r\n"
           "[Autre]\r\n"
           "x=1\r\n"
           "\r\n"
           "[TForm1]\r\n"
           "vtemps_Value=10\r\n"
           "Inconnue=garde\r\n"
           "\xFF\xFE\r\n"
           "\r\n"
           "[Fin]\r\n"
           "y=2");
  const QByteArray normPos = NormPos(banc.Montre(), {0, 0});
  banc.form.reset();
  EXPECT_EQ(LitIni(banc), "; r\xE9glages\r\n"
                          "[Autre]\r\n"
                          "x=1\r\n"
                          "\r\n"
                          "[TForm1]\r\n"
                          "vtemps_Value=10\r\n"
                          "Inconnue=garde\r\n"
                          "\xFF\xFE\r\n"
                          "Flags=0\r\n"
                          "ShowCmd=1\r\n"
                          "MinMaxPos" + TailleEcran() + "=-1,-1,-1,-1\r\n"
                          "MinMaxPos=-1,-1,-1,-1\r\n"
                          "NormPos" + TailleEcran() + "=" + normPos + "\r\n"
                          "NormPos=" + normPos + "\r\n"
                          "Visible=1\r\n"
                          "RadioGroup1_Tag=4\r\n"
                          "RadioGroup1_ItemIndex=0\r\n"
                          "\r\n"
                          "[Fin]\r\n"
                          "y=2");
}

TEST(Persistance, AnEntryThatCannotBeFoundIsPassedOver) {
  Banc banc;
  EcritIni(banc, "[TForm1]\nAbsent_Tag=5\nRadioGroup1_Inconnue=6\nvtemps_Value=12\n");
  // The entries are replaced before the show, so the restore reads only these three.
  banc.form->FormStorage1->StoredProps = {QStringLiteral("Absent.Tag"),
                                          QStringLiteral("RadioGroup1.Inconnue"),
                                          QStringLiteral("vtemps.Value")};
  // The two entries with no such component or property are skipped, and the third is still
  // restored.
  EXPECT_EQ(banc.Montre().vtemps->Value(), 12);
}

// Modes that Qt's permission flags would not carry over as they are: the
// set-group-id bit; for root, who may write anyway, no write bit for the
// owner. Root saving another user's file leaves it that user's.
TEST(Persistance, TheFileKeepsItsModeOwnerAndGroup) {
  const bool root = geteuid() == 0;
  // The id 65534 is used as another user's owner and group only when running as root.
  const uid_t proprietaire = root ? 65534 : geteuid();
  const gid_t groupe = root ? 65534 : getegid();
  // Only root gets the 0444 mode with no write bit for the owner; other users get 0640.
  for (const unsigned mode : {0604u, 02664u, root ? 0444u : 0640u}) {
    Banc banc;
    EcritIni(banc, "[TForm1]\n");
    const QByteArray chemin = QFile::encodeName(CheminIni(banc));
    // Any user may chown a file to their own ids; for root, this gives the file to the other user.
    ASSERT_EQ(chown(chemin.constData(), proprietaire, groupe), 0);
    ASSERT_EQ(chmod(chemin.constData(), mode), 0);
    banc.Montre();
    banc.form.reset();
    // Visible shows that the save happened before the mode and owner are compared.
    EXPECT_EQ(Valeur(banc, "Visible"), "1") << std::oct << mode;
    EXPECT_EQ(Mode(CheminIni(banc)), mode) << std::oct << mode;
    struct stat etat;
    ASSERT_EQ(stat(chemin.constData(), &etat), 0);
    EXPECT_EQ(etat.st_uid, proprietaire) << std::oct << mode;
    EXPECT_EQ(etat.st_gid, groupe) << std::oct << mode;
  }
}

// Holds the lines for the file and the place the window must take.
struct Placement {
  const char* lignes;
  QPoint place;
};

class PlacementRestaure : public testing::TestWithParam<Placement> {};

// The "(WxH)" in a case stands for the size of the screen.
TEST_P(PlacementRestaure, MovesTheWindowBeforeItIsShown) {
  Banc banc;
  EcritIni(banc, "[TForm1]\n" + QByteArray(GetParam().lignes).replace("(WxH)", TailleEcran()));
  EXPECT_EQ(banc.Montre().pos(), GetParam().place) << GetParam().lignes;
}

// Spaces, tabs and empty fields between numbers are passed over. The key with the screen size wins
// over the plain one unless it is empty, and two numbers are enough. A field that is not a number
// reads as 0. A rectangle whose right is not past its left, as in 100 to 100 or 600 to 504, leaves
// the window at (0,0).
INSTANTIATE_TEST_SUITE_P(
    Persistance, PlacementRestaure,
    testing::Values(
        Placement{"NormPos=100,50,420,390\n", {100, 50}},
        Placement{"NormPos= 100 , 50,,420 \t 390\n", {100, 50}},
        Placement{"NormPos(WxH)=200,60,520,400\nNormPos=100,50,420,390\n", {200, 60}},
        Placement{"NormPos(WxH)=\nNormPos=30,40,350,380\n", {30, 40}},
        Placement{"NormPos=100,50\n", {100, 50}},
        Placement{"NormPos=x,50,420,390\n", {0, 50}},
        Placement{"NormPos=-100,-10,220,330\n", {-100, -10}},
        Placement{"NormPos=100,50,100,390\n", {0, 0}},
        Placement{"NormPos=600,50,504\n", {0, 0}},
        // Widths and heights beyond 32 bits; the place is shown as any other.
        Placement{"NormPos=-2000000000,0,2000000000,10\n", {0, 0}},
        Placement{"NormPos=100,-2147483648,420,2147483647\n", {100, 0}},
        Placement{"NormPos=2147483647,0,-2147483648,10\n", {0, 0}}));

// Judged on the window as laid out, not on the stored size: less than a
// title bar's height of it on every screen brings it onto the primary one,
// as near as it fits.
TEST(Persistance, APlaceThatWouldShowLessThanATitleBarComesOntoThePrimaryOne) {
  // The available geometry excludes areas reserved by the desktop; droite and bas are one past its
  // last pixel.
  const QRect zone = QGuiApplication::primaryScreen()->availableGeometry();
  const int barre = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
  const int droite = zone.right() + 1;
  const int bas = zone.bottom() + 1;
  // A window far off to the bottom right ends in that corner, while one off to the left or above
  // keeps its other coordinate. A left edge showing barre - 1 pixels moves the window to end at
  // the right edge, while one showing exactly barre pixels stays where it is.
  const struct {
    QByteArray normPos;
    std::function<QPoint(QSize)> place;  // from the window's outer size
  } cas[] = {
      {"5000,5000,5320,5340", [&](QSize t) { return QPoint(droite - t.width(), bas - t.height()); }},
      {"-5000,100,-4680,440", [&](QSize) { return QPoint(zone.left(), 100); }},
      {"100,-900,420,-560", [&](QSize) { return QPoint(100, zone.top()); }},
      {"2147483600,2147483600,2147483647,2147483647",
       [&](QSize t) { return QPoint(droite - t.width(), bas - t.height()); }},
      {QByteArray::number(droite - barre + 1) + ",100,2000,2000",
       [&](QSize t) { return QPoint(droite - t.width(), 100); }},
      {"100," + QByteArray::number(bas - barre + 1) + ",2000,3000",
       [&](QSize t) { return QPoint(100, bas - t.height()); }},
      {QByteArray::number(droite - barre) + ",100,2000,2000", [&](QSize) { return QPoint(droite - barre, 100); }},
  };
  for (const auto& c : cas) {
    Banc banc;
    EcritIni(banc, "[TForm1]\nNormPos=" + c.normPos + "\n");
    TForm1& f = banc.Montre();
    // The expected place is worked out from the outer size once the window is laid out.
    EXPECT_EQ(f.pos(), c.place(f.frameGeometry().size())) << c.normPos.constData();
  }
}

// ShowCmd 3 maximises the window and saves 3, while 2, 6 and 7 minimise it and save 2. Every other
// value shows the window normally and saves 1.
TEST(Persistance, ShowCmdSetsTheStateAndTheSaveReportsIt) {
  const struct {
    const char* showCmd;
    bool maximisee;
    bool minimisee;
    const char* sauve;
  } cas[] = {
      {"1", false, false, "1"}, {"5", false, false, "1"}, {"9", false, false, "1"},
      {"3", true, false, "3"},  {"2", false, true, "2"},  {"6", false, true, "2"},
      {"7", false, true, "2"},  {"0", false, false, "1"}, {"4", false, false, "1"},
      {"x", false, false, "1"},
  };
  for (const auto& c : cas) {
    Banc banc;
    EcritIni(banc, QByteArray("[TForm1]\nNormPos=40,30,360,370\nShowCmd=") + c.showCmd + "\n");
    TForm1& f = banc.Montre();
    EXPECT_FALSE(f.isMinimized()) << "minimised only after the show, " << c.showCmd;
    // The minimising takes effect once pending events are processed.
    QCoreApplication::processEvents();
    EXPECT_EQ(f.isMaximized(), c.maximisee) << c.showCmd;
    EXPECT_EQ(f.isMinimized(), c.minimisee) << c.showCmd;
    f.hide();  // as the quit does: the state stays
    banc.form.reset();
    EXPECT_EQ(Valeur(banc, "ShowCmd"), c.sauve) << c.showCmd;
    // NormPos keeps the normal place even when the window is maximised or minimised.
    EXPECT_EQ(Valeur(banc, "NormPos").substr(0, 6), "40,30,") << "the normal place, " << c.showCmd;
  }
}

// The real steps, one of which fails: a half-written temporary file at the
// write step, a complete one at the rename. A full disk is the real write
// refused by the system half-way, past a file size limit.
enum class Etape { Ouverture, Ecriture, Remplacement, DisquePlein };

// Files may not grow past `octets` while it lives; the signal that would
// end the process is ignored, so that the write fails instead.
class LimiteDeTaille {
public:
  // The old limit is kept for the destructor. SIGXFSZ is ignored before the limit is lowered, so
  // going past the limit makes the write fail instead of ending the process.
  explicit LimiteDeTaille(rlim_t octets) {
    getrlimit(RLIMIT_FSIZE, &avant_);
    signal_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limite = avant_;
    limite.rlim_cur = octets;
    setrlimit(RLIMIT_FSIZE, &limite);
  }
  ~LimiteDeTaille() {
    // Restores the limit first, then the earlier signal handler.
    setrlimit(RLIMIT_FSIZE, &avant_);
    std::signal(SIGXFSZ, signal_);
  }
  // The class is not copyable, so the limits are restored exactly once.
  LimiteDeTaille(const LimiteDeTaille&) = delete;
  LimiteDeTaille& operator=(const LimiteDeTaille&) = delete;

private:
  rlimit avant_{};
  void (*signal_)(int);
};

// Wraps the real atomic write and makes it fail at the chosen step.
class EcritureQuiEchoue final : public EcritureFichier {
public:
  explicit EcritureQuiEchoue(Etape etape) : etape_(etape) {}
  bool Ouvre(const QString& chemin) override {
    // The 64-byte limit is set at open time, so the real write runs into it.
    if (etape_ == Etape::DisquePlein) limite_.emplace(PlaceLibre);
    // A failing open also skips the real open.
    return etape_ != Etape::Ouverture && vraie_.Ouvre(chemin);
  }
  bool Ecrit(const QByteArray& octets) override {
    if (etape_ != Etape::Ecriture) return vraie_.Ecrit(octets);
    // Half the bytes are really written, so a partial temporary file exists and must be cleaned
    // up.
    vraie_.Ecrit(octets.left(octets.size() / 2));
    return false;
  }
  // For Remplacement, the real rename is never attempted, leaving the complete temporary file
  // behind.
  bool Remplace() override { return etape_ != Etape::Remplacement && vraie_.Remplace(); }
  void Abandonne() override {
    // Abandonne goes to the real writer first, then lifts the size limit.
    vraie_.Abandonne();
    limite_.reset();
  }

private:
  static constexpr rlim_t PlaceLibre = 64;  // less than a save writes
  Etape etape_;
  EcritureAtomique vraie_;
  std::optional<LimiteDeTaille> limite_;
};

TEST(Persistance, AFailedStepKeepsTheOldFileAndIsToldOnce) {
  for (const Etape etape :
       {Etape::Ouverture, Etape::Ecriture, Etape::Remplacement, Etape::DisquePlein}) {
    Banc banc;
    EcritIni(banc, "[TForm1]\r\nRadioGroup1_Tag=6\r\n; ancien\r\n");
    // The failing writer is installed before the show.
    banc.form->FormStorage1->UtiliseEcriture(std::make_unique<EcritureQuiEchoue>(etape));
    banc.Montre().RadioGroup1->Tag = 8;
    // This first save fails, and the destruction that follows must neither save nor tell the
    // player again.
    banc.form->FormStorage1->FormDestroy();
    const int numero = static_cast<int>(etape);
    EXPECT_EQ(Fichiers(banc), QStringList{"vrillonet.ini"}) << "no temporary file left, " << numero;
    banc.form.reset();
    // Only one error message appears, covering both the direct save and the destruction.
    EXPECT_EQ(banc.dialogues.erreurs, QStringList{MessageErreur(banc)}) << numero;
    EXPECT_EQ(LitIni(banc), "[TForm1]\r\nRadioGroup1_Tag=6\r\n; ancien\r\n") << numero;
  }
}

// Until a change of size stands, the group shows the board on show, and a
// quit meanwhile stores that.
TEST(Persistance, AQuitWhileTheSizeQuestionIsOpenStoresTheItemOfTheBoardOnShow) {
  Banc banc;
  TForm1& f = banc.Montre();
  // The value -2 marks that the question never came.
  int itemPendantLaQuestion = -2;
  // This runs while the size question is open.
  banc.dialogues.pendantQuestion = [&] {
    itemPendantLaQuestion = f.RadioGroup1->ItemIndex();
    f.FormStorage1->FormDestroy();  // what the exit sequence does
  };
  // Clicking item 2 asks whether to erase the game. The group still shows item 0 while the
  // question is open, and that is what the save writes.
  f.RadioGroup1->Item(2)->click();
  EXPECT_EQ(itemPendantLaQuestion, 0);
  EXPECT_EQ(Valeur(banc, "RadioGroup1_ItemIndex"), "0");
  EXPECT_EQ(Valeur(banc, "RadioGroup1_Tag"), "4");
}

// What a settings file that cannot be read whole is put in place of.
struct Illisible {
  const char* nom;
  std::function<void(const QByteArray& chemin)> prepare;
};

// Which file stands at a path, and as it was last written.
std::string Empreinte(const QByteArray& chemin) {
  // lstat fingerprints a link itself, not its target. The inode, mode, size and modification time
  // change when the file is replaced or written.
  struct stat etat;
  if (lstat(chemin.constData(), &etat) != 0) return "absent";
  return std::to_string(etat.st_ino) + " " + std::to_string(etat.st_mode) + " " +
         std::to_string(etat.st_size) + " " + std::to_string(etat.st_mtim.tv_sec) + "." +
         std::to_string(etat.st_mtim.tv_nsec);
}

// The design values stand, the file is neither replaced nor written, and
// the quit tells the player.
void VerifieIllisible(const Illisible& cas) {
  SCOPED_TRACE(cas.nom);
  Banc banc;
  const QByteArray chemin = QFile::encodeName(CheminIni(banc));
  cas.prepare(chemin);
  // The fingerprint is taken before the show, so any write by the restore or the save is caught.
  const std::string avant = Empreinte(chemin);
  TForm1& f = banc.Montre();
  EXPECT_EQ(f.damier.Cote, 4);
  EXPECT_EQ(f.RadioGroup1->ItemIndex(), 0);
  EXPECT_EQ(f.vtemps->Value(), 3);
  // A changed limit gives the save something to write.
  f.vtemps->setValue(20);
  banc.form.reset();
  EXPECT_EQ(banc.dialogues.erreurs, QStringList{MessageErreur(banc)});
  EXPECT_EQ(Empreinte(chemin), avant);
  // Any entry besides the settings path, such as a temporary file, fails the check.
  QStringList autres = QDir(banc.dossier.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
  autres.removeAll(QStringLiteral("vrillonet.ini"));
  EXPECT_TRUE(autres.isEmpty()) << autres.join(' ').toStdString();
}

const QByteArray Reglages = "[TForm1]\nRadioGroup1_Tag=8\nvtemps_Value=12\n";

// Settings followed by comment lines, `taille` bytes in all.
void EcritGrosFichier(const QByteArray& chemin, std::size_t taille) {
  // Comment lines are added until the size is reached, and the last one is cut to fit. The file is
  // then exactly taille bytes, with the settings first.
  QByteArray octets = Reglages;
  while (static_cast<std::size_t>(octets.size()) < taille) octets += "; commentaire\n";
  octets.truncate(static_cast<qsizetype>(taille));
  QFile fichier(QFile::decodeName(chemin));
  ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
  ASSERT_EQ(fichier.write(octets), octets.size());
}

const Illisible FifoALaPlace{"a FIFO", [](const QByteArray& chemin) {
                               ASSERT_EQ(mkfifo(chemin.constData(), 0644), 0);
                             }};

// A FIFO, a folder, a link to /dev/zero and a file one byte over the limit each leave the design
// values in place and bring the error message at quit.
TEST(Persistance, AnythingButARegularFileOfSensibleSizeIsNeitherUsedNorReplaced) {
  const Illisible cas[] = {
      FifoALaPlace,
      {"a folder", [](const QByteArray& chemin) { ASSERT_EQ(mkdir(chemin.constData(), 0755), 0); }},
      {"a link to a device",
       [](const QByteArray& chemin) { ASSERT_EQ(symlink("/dev/zero", chemin.constData()), 0); }},
      {"a file past the size limit",
       [](const QByteArray& chemin) { EcritGrosFichier(chemin, TailleMaximaleIni + 1); }},
  };
  for (const Illisible& c : cas) VerifieIllisible(c);
}

// A file up to the limit is read; it is saved only when the saved file stays
// within the limit, since a larger one would be refused at every start.
TEST(Persistance, AFileUpToTheSizeLimitIsReadAndNeverSavedPastIt) {
  // At the limit, and 100 bytes under it, the save would grow the file past the limit, so the file
  // stays as it was and the player is told. At 1000 bytes under, the save fits and is written.
  const struct {
    std::size_t taille;
    bool sauve;
  } cas[] = {{TailleMaximaleIni, false}, {TailleMaximaleIni - 100, false}, {TailleMaximaleIni - 1000, true}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.taille);
    Banc banc;
    EcritGrosFichier(QFile::encodeName(CheminIni(banc)), c.taille);
    const QByteArray avant = LitIni(banc);
    EXPECT_EQ(banc.Montre().vtemps->Value(), 12);
    banc.form.reset();
    const QByteArray apres = LitIni(banc);
    EXPECT_LE(static_cast<std::size_t>(apres.size()), TailleMaximaleIni);
    if (c.sauve) {
      EXPECT_TRUE(banc.dialogues.erreurs.isEmpty());
      // The saved file grows by the keys that were added.
      EXPECT_GT(apres.size(), avant.size());
    } else {
      EXPECT_EQ(banc.dialogues.erreurs, QStringList{MessageErreur(banc)});
      EXPECT_EQ(apres, avant);
    }
    EXPECT_EQ(Fichiers(banc), QStringList{"vrillonet.ini"});
  }
}

// Another user's link at the file's place, to a file of this user's: the
// save writes nothing through it, and the quit says so.
TEST(Persistance, AnotherUsersLinkIsNotWrittenThrough) {
  // Making the link another user's needs lchown, which takes root.
  if (geteuid() != 0) GTEST_SKIP() << "giving a link to another user takes root";
  Banc banc;
  const QByteArray chemin = QFile::encodeName(CheminIni(banc));
  const QByteArray cible = QFile::encodeName(banc.dossier.filePath(QStringLiteral("a_moi")));
  // The target is this user's own file and holds only the settings.
  EcritGrosFichier(cible, Reglages.size());
  ASSERT_EQ(symlink(cible.constData(), chemin.constData()), 0);
  ASSERT_EQ(lchown(chemin.constData(), 65534, 65534), 0);
  banc.Montre();
  banc.form.reset();
  EXPECT_EQ(banc.dialogues.erreurs, QStringList{MessageErreur(banc)});
  QFile fichier(QFile::decodeName(cible));
  ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
  // The target still holds only the settings.
  EXPECT_EQ(fichier.readAll(), Reglages);
}

// Root writes anywhere: ctest runs these as an unprivileged user
// (ui_sans_privilege), the way a player meets a read-only file or folder.
class SansPrivilege : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_NE(geteuid(), 0u) << "run through ctest's ui_sans_privilege";
  }
};

TEST_F(SansPrivilege, AReadOnlyFileIsNotReplaced) {
  Banc banc;
  EcritIni(banc, "[TForm1]\nvtemps_Value=12\n");
  // Sets the mode to 0404, readable but not writable by anyone.
  ASSERT_TRUE(QFile::setPermissions(CheminIni(banc), QFile::ReadOwner | QFile::ReadOther));
  banc.Montre().vtemps->setValue(20);
  banc.form.reset();
  EXPECT_EQ(banc.dialogues.erreurs, QStringList{MessageErreur(banc)});
  EXPECT_EQ(LitIni(banc), "[TForm1]\nvtemps_Value=12\n");
  // The failed save leaves the mode as it was.
  EXPECT_EQ(Mode(CheminIni(banc)), 0404u);
  EXPECT_EQ(Fichiers(banc), QStringList{"vrillonet.ini"});
}

TEST_F(SansPrivilege, AReadOnlyFolderTakesNoFile) {
  // Runs the check on a read-only folder, first without a file and then with one.
  for (const bool existant : {false, true}) {
    Banc banc;
    if (existant) EcritIni(banc, "[TForm1]\nvtemps_Value=12\n");
    const QFile::Permissions lectureSeule = QFile::ReadOwner | QFile::ExeOwner;
    ASSERT_TRUE(QFile::setPermissions(banc.dossier.path(), lectureSeule));
    banc.Montre();
    banc.form.reset();
    EXPECT_EQ(banc.dialogues.erreurs, QStringList{MessageErreur(banc)}) << existant;
    EXPECT_EQ(LitIni(banc), existant ? "[TForm1]\nvtemps_Value=12\n" : "") << existant;
    EXPECT_EQ(Fichiers(banc), existant ? QStringList{"vrillonet.ini"} : QStringList()) << existant;
    // Write permission is given back to the owner before the next round.
    QFile::setPermissions(banc.dossier.path(), lectureSeule | QFile::WriteOwner);
  }
}

TEST_F(SansPrivilege, AFileThatCannotBeReadIsNeitherUsedNorReplaced) {
  const Illisible cas[] = {
      {"a file that may be written but not read",
       [](const QByteArray& chemin) {
         EcritGrosFichier(chemin, static_cast<std::size_t>(Reglages.size()));
         // Mode 0200 lets the owner write the file but not read it.
         ASSERT_EQ(chmod(chemin.constData(), 0200), 0);
       }},
      FifoALaPlace,
  };
  for (const Illisible& c : cas) VerifieIllisible(c);
}

// Qt's offscreen platform with a screen configuration of two monitors side
// by side: ctest runs these as ui_deux_ecrans.
class DeuxEcrans : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(QGuiApplication::screens().size(), 2) << "run through ctest's ui_deux_ecrans";
  }
};

// The place of a window moved to the second monitor is stored under the
// primary screen's size, which the next run reads.
TEST_F(DeuxEcrans, APlaceOnTheSecondScreenComesBackAtTheNextRun) {
  QScreen* second = QGuiApplication::screens().at(1);
  ASSERT_NE(second, QGuiApplication::primaryScreen());
  Banc premier;
  // The key carries the primary screen's size, which the first show reads.
  EcritIni(premier, "[TForm1]\nNormPos" + TailleEcran() + "=100,100,430,460\n");
  TForm1& f = premier.Montre();
  ASSERT_EQ(f.pos(), QPoint(100, 100));
  const QPoint ailleurs = second->geometry().topLeft() + QPoint(120, 60);
  f.move(ailleurs);
  // Waits up to 10 seconds for the window to land on the second screen.
  ASSERT_TRUE(QTest::qWaitFor([&] { return f.screen() == second; }, 10000)) << "the window is not on B";
  premier.form.reset();
  const std::string place = std::to_string(ailleurs.x()) + "," + std::to_string(ailleurs.y()) + ",";
  // The place is saved under the primary screen's size and starts with the new coordinates.
  EXPECT_EQ(Valeur(premier, ("NormPos" + TailleEcran()).constData()).substr(0, place.size()), place);
  const QSize taille = second->geometry().size();
  const QByteArray cleDuSecond = "NormPos(" + QByteArray::number(taille.width()) + "x" +
                                 QByteArray::number(taille.height()) + ")";
  // No key is written for the second screen's size.
  EXPECT_EQ(Valeur(premier, cleDuSecond.constData()), "absente");

  Banc suivant;
  // A new bench gets the saved file, as the next run would.
  EcritIni(suivant, LitIni(premier));
  EXPECT_EQ(suivant.Montre().pos(), ailleurs);
}

}  // namespace
