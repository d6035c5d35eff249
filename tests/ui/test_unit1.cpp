// The main window: start-up, layout and the tile views.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <vector>

#include "Doublures.h"
#include "FormStorage.h"
#include "Vus.h"

namespace {

// Rebuilds the board for a side the way a confirmed change of size does.
void Reconstruit(TForm1& f, int cote) {
  // The steps follow the order of a confirmed change of size: erase the current board, set the new
  // side, then fit the window and draw. The tests below count on the previous side's views being
  // gone once this returns.
  f.Efface_Cadre();
  f.damier.Fixe_Dimensions(cote);
  f.limites_cadre();
  Ajuste_Fenetre(f);
  f.Trace_Cadre();
}

// A tile view looks like a tile when it has a yellow face, dark red text, a raised outer bevel and
// a sunken inner bevel.
bool AspectPiece(const TPanel* v) {
  return v->Color() == QColor(255, 255, 0) && v->FontColor() == QColor(128, 0, 0) &&
         v->BevelOuter() == TPanel::Biseau::Relief && v->BevelInner() == TPanel::Biseau::Creux;
}

// The empty cell has no caption, black text on a black face and no bevels at all.
bool AspectVide(const TPanel* v) {
  return v->Caption().isEmpty() && v->Color() == QColor(0, 0, 0) &&
         v->FontColor() == QColor(0, 0, 0) && v->BevelOuter() == TPanel::Biseau::Aucun &&
         v->BevelInner() == TPanel::Biseau::Aucun;
}

// Only direct children are counted, so panels nested inside other controls are left out. The
// hidden template Image_0 is skipped, which gives 0 before any board is built.
int NombreDeVues(const TForm1& f) {
  int n = 0;
  for (auto* v : f.findChildren<TPanel*>(QString(), Qt::FindDirectChildrenOnly))
    if (v != f.Image_0) ++n;
  return n;
}

// Each row says which of the four services the window gets; `manque` names the one left out, for
// the failure message.
struct ServicesPresents {
  const char* manque;
  bool dialogues, sortie, seconde, graine;
};

// Creates a main window with only the services the row names. Unused where
// assertions are off.
[[maybe_unused]] void CreeAvec(const ServicesPresents& c) {
  // The settings file goes into a fresh temporary folder, which is removed when this function
  // returns.
  QTemporaryDir dossier;
  DialoguesEnregistres d;
  SortieEnregistree s;
  // The fields are, in order: dialogues, sortie, seconde, graine and the settings path. The two
  // callables start empty and are filled in below only when the row asks for them.
  Environnement env{c.dialogues ? &d : nullptr, c.sortie ? &s : nullptr, nullptr, nullptr,
                    dossier.filePath(QStringLiteral("vrillonet.ini"))};
  if (c.seconde) env.seconde = [] { return 0; };
  if (c.graine) env.graine = [] { return 1u; };
  // The assertion is expected to fire inside the constructor. If it does not, the window is simply
  // destroyed at the end of the scope.
  TForm1 f(env);
}

}  // namespace

TEST(Demarrage, FirstShowBuildsASolvedFourByFourOnTheDesignValues) {
  Banc banc;
  // Before the first show the window is still starting up and has created no tile view.
  EXPECT_TRUE(banc.form->etat.Demarrage);
  EXPECT_EQ(NombreDeVues(*banc.form), 0);
  TForm1& f = banc.Montre();

  EXPECT_EQ(f.windowTitle(), "Vrillonet");
  EXPECT_EQ(f.damier.Cote, 4);
  EXPECT_EQ(f.RadioGroup1->ItemIndex(), 0);
  EXPECT_EQ(f.vtemps->Value(), 3);
  EXPECT_TRUE(f.vtemps->isEnabled());
  EXPECT_FALSE(f.etat.Demarrage);
  EXPECT_FALSE(f.etat.Partie_En_Cours);
  EXPECT_FALSE(f.etat.Temps_Ecoule);
  EXPECT_FALSE(f.Timer1->isActive());
  EXPECT_EQ(f.Timer1->interval(), 300);
  EXPECT_EQ(f.Lscore->Caption(), "0");
  EXPECT_EQ(f.Ltemps->Caption(), "00:00");
  // The seed service has been asked exactly once, during the first show.
  EXPECT_EQ(banc.graines, 1);
  EXPECT_TRUE(f.Shape1->isVisible());
  // For side 4 this is the same size the layout table in Disposition expects.
  EXPECT_EQ(f.size(), QSize(320, 340));
  EXPECT_EQ(f.pos(), QPoint(0, 0));
  // On the solved board each cell holds its own number; cell 16 is the empty one.
  for (int c = 1; c <= 16; ++c) EXPECT_EQ(f.damier.Plateau[c], c);
  // Cell 16's first neighbour is 12, the cell above it: 16 - 4 on a board four cells wide.
  EXPECT_EQ(f.damier.Voisins[16][0], 12);

  // Hiding and showing the window again must not rerun the restore.
  f.hide();
  f.show();
  EXPECT_EQ(banc.graines, 1) << "the restore runs once per run";
}

// Where the file lies is the entry's choice, from the build: the window
// takes the path it is given.
TEST(Demarrage, SettingsFileIsThePathTheWindowIsGiven) {
  DialoguesEnregistres d;
  SortieEnregistree s;
  // The fields are dialogues, sortie, a clock that returns 0, a seed of 1 and the settings path.
  TForm1 f({&d, &s, [] { return 0; }, [] { return 1u; }, QStringLiteral("/opt/jeux/reglages.ini")});
  EXPECT_EQ(f.FormStorage1->IniFileName, "/opt/jeux/reglages.ini");
}

// Death tests re-run the program for the failing call: the window suite has
// threads, which only the "threadsafe" style allows for.
TEST(Demarrage, AMissingServiceStopsTheWindowAtCreation) {
#ifdef NDEBUG
  GTEST_SKIP() << "assertions are off in this build";
#else
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const ServicesPresents cas[] = {
      {"dialogues", false, true, true, true},
      {"sortie", true, false, true, true},
      {"seconde", true, true, false, true},
      {"graine", true, true, true, false},
  };
  // EXPECT_DEATH runs each row in a child process and looks for "Assertion" in what it writes to
  // stderr.
  for (const auto& c : cas) EXPECT_DEATH(CreeAvec(c), "Assertion") << "without " << c.manque;
#endif
}

TEST(Demarrage, RestoreClampsTheStoredSide) {
  // The stored tag is kept within 4..10: 12 becomes 10, 0 becomes 4, and 7 stays 7 even though no
  // item offers it.
  const struct { int tag, cote; } cas[] = {{12, 10}, {0, 4}, {7, 7}, {10, 10}, {4, 4}};
  for (const auto& c : cas) {
    Banc banc;
    banc.form->RadioGroup1->Tag = c.tag;
    TForm1& f = banc.Montre();
    EXPECT_EQ(f.damier.Cote, c.cote) << "tag " << c.tag;
    EXPECT_EQ(NombreDeVues(f), c.cote * c.cote);
    EXPECT_EQ(f.RadioGroup1->Tag, c.tag) << "the clamped side is not written back";
    // The radio group still shows its first item, whatever side was restored.
    EXPECT_EQ(f.RadioGroup1->ItemIndex(), 0);
  }
}

// Notes, at each child a board build adds to the window, whether the
// hourglass is up.
class TemoinSablier : public QObject {
public:
  // The filter sees every child the window gains, including each tile view of a board build.
  explicit TemoinSablier(QWidget* fenetre) { fenetre->installEventFilter(this); }
  std::vector<bool> sablier;

protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::ChildAdded) sablier.push_back(QApplication::overrideCursor() != nullptr);
    // Returning false lets every event reach the window as before.
    return false;
  }
};

TEST(Demarrage, HourglassOnlyOnceTheWindowIsOnTheScreen) {
  Banc banc;
  TemoinSablier temoin(banc.form.get());
  TForm1& f = banc.Montre();
  // A 4 x 4 board adds at least 16 children, one for each view.
  ASSERT_GE(temoin.sablier.size(), 16u);
  EXPECT_EQ(std::count(temoin.sablier.begin(), temoin.sablier.end(), true), 0)
      << "hourglass up while the first board was built, before the window was shown";

  temoin.sablier.clear();
  // The queued "yes" answers the confirmation that a change of size asks for, so selecting item 1
  // rebuilds the board at 6 x 6, which adds at least 36 views.
  banc.dialogues.reponses = {true};
  f.RadioGroup1->SetItemIndex(1);
  ASSERT_GE(temoin.sablier.size(), 36u);
  EXPECT_EQ(std::count(temoin.sablier.begin(), temoin.sablier.end(), false), 0)
      << "no hourglass while a board was rebuilt in the window on the screen";
  // The cursor is back to normal once the rebuild is over.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(Disposition, LayoutForEveryOfferedSide) {
  Banc banc;
  TForm1& f = banc.Montre();
  // x is 31 x (side + 2), so side 4 gives 186. The help button sits at x + 76, vtemps at x + 78
  // and the width is x + 134. The height stays at 340 until side 10, where it becomes 356.
  const struct { int cote, x, aide, vtemps, largeur, hauteur; } cas[] = {
      {4, 186, 262, 264, 320, 340},
      {6, 248, 324, 326, 382, 340},
      {8, 310, 386, 388, 444, 340},
      {10, 372, 448, 450, 506, 356},
  };
  for (const auto& c : cas) {
    f.damier.Fixe_Dimensions(c.cote);
    // The labels get fixed sizes so that the expected positions do not depend on the width of
    // their captions.
    f.Lscore->resize(16, 32);
    f.Ltemps->resize(68, 32);
    Ajuste_Fenetre(f);
    EXPECT_EQ(f.Label1->x(), c.x);
    EXPECT_EQ(f.Lscore->x(), c.x);
    EXPECT_EQ(f.Label2->x(), c.x);
    EXPECT_EQ(f.Ltemps->x(), c.x);
    EXPECT_EQ(f.RadioGroup1->x(), c.x);
    EXPECT_EQ(f.melanger->x(), c.x);
    EXPECT_EQ(f.Quitter->x(), c.x);
    EXPECT_EQ(f.Btnaide->x(), c.aide);
    // vtemps is 32 high, the same height Ltemps was given above.
    EXPECT_EQ(f.vtemps->geometry(), QRect(c.vtemps, 92, 41, 32));
    EXPECT_EQ(f.size(), QSize(c.largeur, c.hauteur)) << "side " << c.cote;
  }
}

// On the first 4 x 4 board the side column starts at 31 x (4 + 2).
TEST(Disposition, WhatThePlayerSeesOfEachControl) {
  Banc banc;
  TForm1& f = banc.Montre();
  const int colonne = 186;
  const QColor marine(0, 0, 128);
  VerifieVus({
      {"the window", &f, {0, 0, 320, 340}, "Vrillonet", "", {{QPalette::Window, QColor(0, 128, 0)}}},
      {"title picture", f.Image1, {31, 0, 124, 31}, "", "", {}},
      {"tile template", f.Image_0, {47, 341, 31, 31}, "0", "", {}},
      {"Label1", f.Label1, {colonne, 17, 0, 0}, "Score", "", {}},
      {"Lscore", f.Lscore, {colonne, 37, 0, 0}, "0",
       "Nombre de cases en ordre,\r\n(à partir de la case 1).", {}},
      {"Label2", f.Label2, {colonne, 71, 0, 0}, "Temps", "", {}},
      {"Ltemps", f.Ltemps, {colonne, 92, 0, 0}, "00:00", "Temps écoulé.", {}},
      {"Btnaide", f.Btnaide, {262, 43, 16, 13}, "", "Affiche l'aide", {}},
      {"vtemps", f.vtemps, {264, 92, 41, 0}, "3",  // as high as Ltemps, whose font sets it
       "Temps imparti pour jouer.\r\nParamètre non modifiable\r\nen cours de partie.",
       {{QPalette::Text, marine}}},
      {"RadioGroup1", f.RadioGroup1, {colonne, 132, 103, 105}, "Taille : ", "Taille du plateau",
       {{QPalette::WindowText, QColor(255, 255, 0)}}},
      {"melanger", f.melanger, {colonne, 250, 89, 33}, "&Mélanger",
       "Mélange les cases,\r\net relance une partie.", {{QPalette::ButtonText, marine}}},
      {"Quitter", f.Quitter, {colonne, 292, 89, 33}, "&Quitter", "Quitter",
       {{QPalette::ButtonText, marine}}},
  });
  EXPECT_EQ(f.font().pixelSize(), 13);
  EXPECT_EQ(f.Lscore->font().pixelSize(), 27);
  EXPECT_TRUE(f.Lscore->font().bold());
  EXPECT_EQ(f.vtemps->minimum(), 1);
  EXPECT_EQ(f.vtemps->maximum(), 60);

  // The size items, where the end-to-end scripts click them (tests/e2e/lib.sh).
  const struct { const char* texte; int y; } items[] = {
      {"4 x 4", 165}, {"6 x 6", 184}, {"8 x 8", 202}, {"10 x 10", 221}};
  // A point 18 pixels into the side column, at each listed y, must land on that size item.
  for (int i = 0; i < 4; ++i) {
    QAbstractButton* item = f.RadioGroup1->Item(i);
    EXPECT_EQ(item->text(), items[i].texte);
    EXPECT_EQ(f.childAt(colonne + 18, items[i].y), item) << items[i].texte;
  }

  // Tab order: Quitter, melanger, the radio group, vtemps, the help button.
  EXPECT_EQ(f.Quitter->nextInFocusChain(), f.melanger);
  // After melanger the focus may go to the group itself or to one of its radio items, so either
  // one passes.
  QWidget* apres = f.melanger->nextInFocusChain();
  EXPECT_TRUE(apres == f.RadioGroup1 || f.RadioGroup1->isAncestorOf(apres));
}

TEST(Disposition, LabelsSizeThemselvesToTheirCaptions) {
  Banc banc;
  TForm1& f = banc.Montre();
  const int etroit = f.Lscore->width();
  // The label grows for a wider caption. Going back to "0" restores exactly the first width, so it
  // shrinks as well.
  f.Lscore->SetCaption("15");
  EXPECT_GT(f.Lscore->width(), etroit);
  f.Lscore->SetCaption("0");
  EXPECT_EQ(f.Lscore->width(), etroit);
}

TEST(VuesCases, FourByFourPositionsAndFrame) {
  Banc banc;
  TForm1& f = banc.Montre();
  // Cell c sits at (31 + 31 x ((c-1) % 4), 31 + 31 x ((c-1) / 4)); for example, cell 5 gives (31,
  // 62).
  EXPECT_EQ(f.Vue(1)->geometry(), QRect(31, 31, 31, 31));
  EXPECT_EQ(f.Vue(4)->geometry(), QRect(124, 31, 31, 31));
  EXPECT_EQ(f.Vue(5)->geometry(), QRect(31, 62, 31, 31));
  EXPECT_EQ(f.Vue(16)->geometry(), QRect(124, 124, 31, 31));
  // The frame starts 3 pixels outside the board on each side: 4 x 31 + 6 = 130.
  EXPECT_EQ(f.Shape1->geometry(), QRect(28, 28, 130, 130));
  EXPECT_EQ(f.NbCrees, 16);
}

TEST(VuesCases, SolvedBoardCaptionsLooksAndTags) {
  Banc banc;
  TForm1& f = banc.Montre();
  for (int c = 1; c <= 16; ++c) {
    const TPanel* v = f.Vue(c);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->objectName(), QString("Image_%1").arg(c));
    // Each view's tag is its cell number, counted from 1.
    EXPECT_EQ(v->Tag, c);
    EXPECT_TRUE(v->isVisible());
    EXPECT_TRUE(v->font().bold());
    if (c < 16) {
      EXPECT_EQ(v->Caption(), QString::number(c));
      EXPECT_TRUE(AspectPiece(v)) << "cell " << c;
    } else {
      EXPECT_TRUE(AspectVide(v));
    }
  }
}

TEST(VuesCases, RebuildsReplaceEveryViewAndFreeTheNames) {
  Banc banc;
  TForm1& f = banc.Montre();
  Reconstruit(f, 10);
  EXPECT_EQ(NombreDeVues(f), 100);
  // On the 10 x 10 board, cell 100 sits at 31 + 31 x 9 = 310, and the frame measures 310 + 6 =
  // 316.
  EXPECT_EQ(f.Vue(100)->geometry(), QRect(310, 310, 31, 31));
  EXPECT_EQ(f.Shape1->size(), QSize(316, 316));
  EXPECT_TRUE(AspectVide(f.Vue(100)));

  // A deleted view's address may come back for a new one: watch the object.
  QPointer<const TPanel> ancienne = f.Vue(1);
  Reconstruit(f, 4);
  EXPECT_TRUE(ancienne.isNull()) << "a smaller board deletes the views it had";
  EXPECT_EQ(NombreDeVues(f), 16);
  // Once the board shrinks, Vue has nothing to return past the last cell.
  EXPECT_EQ(f.Vue(17), nullptr);
  // NbCrees counts the views of the current board, not every view ever created.
  EXPECT_EQ(f.NbCrees, 16);
  EXPECT_TRUE(AspectVide(f.Vue(16)));

  QPointer<const TPanel> premiere = f.Vue(1);
  Reconstruit(f, 10);
  // Growing the board back replaces even the first 16 views instead of keeping them.
  EXPECT_TRUE(premiere.isNull()) << "the first views of a new board are new views";
  // The template is untouched by rebuilds: it stays hidden, 31 x 31, and the only child named
  // Image_0.
  EXPECT_FALSE(f.Image_0->isVisible());
  EXPECT_EQ(f.Image_0->size(), QSize(31, 31));
  EXPECT_EQ(f.findChild<TPanel*>("Image_0"), f.Image_0);
}

TEST(VuesCases, EraseBeforeAnyBuildOnlyHidesTheFrame) {
  Banc banc;
  // The window is never shown, so no board has been built yet.
  TForm1& f = *banc.form;
  f.Shape1->show();
  // Erasing with no board built hides the frame and creates or deletes no view.
  f.Efface_Cadre();
  EXPECT_FALSE(f.Shape1->isVisibleTo(&f));
  EXPECT_EQ(NombreDeVues(f), 0);
  EXPECT_EQ(f.NbCrees, 0);
}
