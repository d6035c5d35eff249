// Playing with the keyboard: the board's place in the tab order, the cursor,
// its mark, and keys that play exactly as clicks do.
#include <gtest/gtest.h>

#include <QImage>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "Doublures.h"
#include "Jumeaux.h"
#include "Plateau.h"

namespace {

// Shows the window, makes it the active one and gives the focus to `controle`.
TForm1& Active(Banc& banc, QWidget* (*controle)(TForm1&)) {
  TForm1& f = banc.Montre();
  f.activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
  controle(f)->setFocus(Qt::OtherFocusReason);
  return f;
}

QWidget* BoutonAide(TForm1& f) {
  return f.Btnaide;
}

// Presses a key where the focus is, as the player's keyboard does.
void Touche(Qt::Key cle, Qt::KeyboardModifiers modificateurs = Qt::NoModifier) {
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  QTest::keyClick(QApplication::focusWidget(), cle, modificateurs);
}

// Tabs from the help button onto the board of an active window.
void VaSurLePlateau(TForm1& f) {
  f.Btnaide->setFocus(Qt::OtherFocusReason);
  Touche(Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), f.Shape1);
}

// Moves the cursor onto `cellule` with the arrows.
void VaSurLaCase(TForm1& f, int cellule) {
  const int cote = f.damier.Cote;
  while (f.CaseDuCurseur() != cellule) {
    const int ici = f.CaseDuCurseur() - 1, la = cellule - 1;
    const Qt::Key cle = la / cote < ici / cote   ? Qt::Key_Up
                        : la / cote > ici / cote ? Qt::Key_Down
                        : la % cote < ici % cote ? Qt::Key_Left
                                                 : Qt::Key_Right;
    const int avant = f.CaseDuCurseur();
    Touche(cle);
    ASSERT_NE(f.CaseDuCurseur(), avant) << "the cursor did not move toward " << cellule;
  }
}

// Makes the shown window active and tabs onto its board, the cursor on `cellule`.
void CurseurSur(TForm1& f, int cellule) {
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  VaSurLePlateau(f);
  VaSurLaCase(f, cellule);
}

// The control holding the focus, or the one whose part holds it.
bool AuFocus(const QWidget* controle) {
  const QWidget* focus = QApplication::focusWidget();
  return focus && (focus == controle || controle->isAncestorOf(focus));
}

}  // namespace

TEST(Clavier, TheBoardIsOneTabStopAfterTheHelpButton) {
  Banc banc;
  TForm1& f = Active(banc, [](TForm1& w) -> QWidget* { return w.Quitter; });
  const QWidget* ordre[] = {f.melanger, f.RadioGroup1, f.vtemps, f.Btnaide, f.Shape1, f.Quitter};
  for (const QWidget* suivant : ordre) {
    Touche(Qt::Key_Tab);
    EXPECT_TRUE(AuFocus(suivant)) << suivant->metaObject()->className();
  }
  Touche(Qt::Key_Backtab);
  EXPECT_EQ(QApplication::focusWidget(), f.Shape1);
  Touche(Qt::Key_Backtab);
  EXPECT_EQ(QApplication::focusWidget(), f.Btnaide);
}

// The window comes up with the focus on Quitter, as it did before the board
// joined the tab order: no cursor, no mark.
TEST(Clavier, TheFirstFocusIsOnQuitterNotOnTheBoard) {
  Banc banc;
  TForm1& f = banc.Montre();
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  EXPECT_EQ(QApplication::focusWidget(), f.Quitter);
  EXPECT_EQ(f.CaseDuCurseur(), 0);
}

TEST(Clavier, AClickOnATileLeavesTheFocusWhereItWas) {
  Banc banc;
  TForm1& f = Active(banc, [](TForm1& w) -> QWidget* { return w.Quitter; });
  QTest::mouseClick(f.Vue(15), Qt::LeftButton);
  EXPECT_EQ(QApplication::focusWidget(), f.Quitter);
  CurseurSur(f, 11);
  QTest::mouseClick(f.Vue(3), Qt::LeftButton);
  EXPECT_EQ(QApplication::focusWidget(), f.Shape1);
  EXPECT_EQ(f.CaseDuCurseur(), 11);
}

TEST(Clavier, ArrowsMoveTheCursorOneCellAndStopAtTheEdges) {
  const struct {
    int cote;
    std::vector<Qt::Key> touches;
    int arrivee;
  } cas[] = {
      {4, {}, 16},
      {4, {Qt::Key_Up}, 12},
      {4, {Qt::Key_Left, Qt::Key_Up}, 11},
      {4, {Qt::Key_Right, Qt::Key_Down}, 16},
      {4, {Qt::Key_Left, Qt::Key_Left, Qt::Key_Left, Qt::Key_Left, Qt::Key_Left}, 13},
      {4, {Qt::Key_Up, Qt::Key_Up, Qt::Key_Up, Qt::Key_Up, Qt::Key_Left, Qt::Key_Left,
           Qt::Key_Left, Qt::Key_Left}, 1},
      {6, {Qt::Key_Up, Qt::Key_Up, Qt::Key_Up, Qt::Key_Up, Qt::Key_Up, Qt::Key_Up}, 6},
      {6, {Qt::Key_Left, Qt::Key_Up, Qt::Key_Right}, 30},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(testing::Message() << c.cote << " x " << c.cote << ", " << c.touches.size()
                                    << " keys");
    Banc banc;
    banc.form->RadioGroup1->Tag = c.cote;
    TForm1& f = Active(banc, BoutonAide);
    VaSurLePlateau(f);
    EXPECT_EQ(f.CaseDuCurseur(), c.cote * c.cote) << "the cursor starts on the blank";
    for (const Qt::Key cle : c.touches) Touche(cle);
    EXPECT_EQ(f.CaseDuCurseur(), c.arrivee);
    EXPECT_EQ(QApplication::focusWidget(), f.Shape1) << "arrows stay on the board";
  }
}

// Enter or Space on one window and a mouse click on its twin.
TEST(Clavier, EnterAndSpacePlayTheCellAsAClickDoes) {
  for (const Qt::Key cle : {Qt::Key_Return, Qt::Key_Space}) {
    for (const CoupJumeau& c : CoupsJumeaux()) {
      SCOPED_TRACE(testing::Message() << c.nom << ", key " << std::hex << cle);
      Banc parClavier, parSouris;
      Prepare(parSouris, c);
      TForm1& f = Prepare(parClavier, c);
      CurseurSur(f, c.cellule);
      Touche(cle);
      QTest::mouseClick(parSouris.form->Vue(c.cellule), Qt::LeftButton);
      VerifieMemeIssue(parClavier, parSouris);
      EXPECT_EQ(f.CaseDuCurseur(), c.cellule) << "the cursor stays on its cell";
    }
  }
}

// A one-tile move costs two keys: an arrow onto the tile, then Enter; the
// cursor then stands on the blank, ready for the next tile.
TEST(Clavier, TheCursorStaysOnItsCellWhichNowHoldsTheBlank) {
  Banc banc;
  TForm1& f = Active(banc, BoutonAide);
  f.melangerClick();
  PeintPlateau(f, "1 2 3 4 / 5 6 7 8 / 9 10 11 12 / 13 15 14 .");
  VaSurLePlateau(f);
  for (const Qt::Key cle : {Qt::Key_Left, Qt::Key_Return, Qt::Key_Up, Qt::Key_Return}) Touche(cle);
  EXPECT_EQ(TexteDuPlateau(f), "1 2 3 4 / 5 6 7 8 / 9 10 . 12 / 13 15 11 14");
  EXPECT_EQ(f.CaseDuCurseur(), 11);
  EXPECT_EQ(f.Lscore->Caption(), "10");

  // Leaving and coming back by Tab finds the blank again.
  Touche(Qt::Key_Left);
  Touche(Qt::Key_Backtab);
  EXPECT_EQ(f.CaseDuCurseur(), 0) << "no cursor while the board has not the focus";
  Touche(Qt::Key_Tab);
  EXPECT_EQ(f.CaseDuCurseur(), 11);
}

// The keypad's Enter is a screen reader's own key: leaked to the window, it
// must not play the tile under the cursor.
TEST(Clavier, TheKeypadEnterPlaysNothing) {
  Banc banc;
  TForm1& f = Active(banc, BoutonAide);
  f.melangerClick();
  const char* plateau = "1 2 3 4 / 5 6 7 8 / 9 10 11 12 / 13 15 14 .";
  PeintPlateau(f, plateau);
  VaSurLePlateau(f);
  Touche(Qt::Key_Left);
  Touche(Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(TexteDuPlateau(f), plateau);
  EXPECT_EQ(f.CaseDuCurseur(), 15);
}

// A message box that the key opens takes the window's activity; once it is
// closed, the cursor is where it was, not back on the blank.
TEST(Clavier, TheCursorWaitsWhereItWasWhileTheWindowIsInactive) {
  Banc banc;
  TForm1& f = banc.Montre();
  CurseurSur(f, 6);
  QWidget autre;
  autre.show();
  autre.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&autre));
  EXPECT_EQ(f.CaseDuCurseur(), 0);
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  EXPECT_EQ(f.CaseDuCurseur(), 6);
}

TEST(Clavier, BoardKeysDuringTheWalkAreDropped) {
  Banc banc;
  TForm1& f = banc.Montre();
  CurseurSur(f, 12);
  bool fait = false;
  QTimer::singleShot(0, &f, [&] {
    ASSERT_TRUE(f.MelangeEnCours());
    for (const Qt::Key cle : {Qt::Key_Up, Qt::Key_Return, Qt::Key_Space, Qt::Key_Left})
      Touche(cle);
    fait = true;
  });
  f.melangerClick();
  ASSERT_TRUE(fait);
  EXPECT_EQ(f.CaseDuCurseur(), 12);
  EXPECT_TRUE(banc.dialogues.messages.isEmpty());
  EXPECT_EQ(banc.dialogues.bips, 0);
}

TEST(Clavier, AltMAndAltQWorkFromTheBoard) {
  Banc banc;
  TForm1& f = Active(banc, BoutonAide);
  VaSurLePlateau(f);
  QTest::keyClick(f.windowHandle(), Qt::Key_M, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return f.etat.Partie_En_Cours != Faux; }, 10000));
  EXPECT_EQ(QApplication::focusWidget(), f.Shape1) << "the board keeps the focus";
  QTest::keyClick(f.windowHandle(), Qt::Key_Q, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !banc.sortie.codes.isEmpty(); }, 10000));
}

// The window's pixels: the board focused differs only inside the cursor's
// cell, a tile or the blank, and the number stays (the help button then
// loses its focus frame, as any control does); the focus gone, every pixel
// is that of a window whose board never had it.
TEST(Clavier, TheCursorIsMarkedOnlyWhileTheBoardHasTheFocus) {
  // The help button reached by Tab, as it is after Shift+Tab off the board:
  // once the keyboard has moved the focus, Qt draws the focus frame.
  const auto surAide = [](Banc& banc) -> TForm1& {
    TForm1& f = Active(banc, [](TForm1& w) -> QWidget* { return w.vtemps; });
    Touche(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f.Btnaide);
    return f;
  };
  QImage jamais;
  {
    Banc banc;
    jamais = surAide(banc).grab().toImage();
  }
  Banc banc;
  TForm1& f = surAide(banc);
  ASSERT_EQ(f.grab().toImage(), jamais);
  Touche(Qt::Key_Tab);
  for (const int cellule : {16, 15}) {  // the blank, then tile 15
    SCOPED_TRACE(cellule);
    VaSurLaCase(f, cellule);
    const QImage marquee = f.grab().toImage();
    ASSERT_EQ(marquee.size(), jamais.size());
    const QRect cadre = f.Vue(cellule)->geometry();
    const QRect centre = cadre.adjusted(8, 8, -8, -8);  // where the number is drawn
    const QRect plateau = f.Shape1->geometry();
    int changes = 0;
    for (int y = plateau.top(); y <= plateau.bottom(); ++y)
      for (int x = plateau.left(); x <= plateau.right(); ++x) {
        if (marquee.pixel(x, y) == jamais.pixel(x, y)) continue;
        ++changes;
        ASSERT_TRUE(cadre.contains(x, y)) << "changed outside the cell at " << x << "," << y;
        ASSERT_FALSE(centre.contains(x, y)) << "the mark covers the number at " << x << "," << y;
      }
    EXPECT_GT(changes, 4 * (cadre.width() - 8)) << "a ring all round the cell";
  }
  Touche(Qt::Key_Backtab);
  EXPECT_EQ(QApplication::focusWidget(), f.Btnaide);
  EXPECT_EQ(f.grab().toImage(), jamais);
}
