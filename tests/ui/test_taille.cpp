// Changing the board size, and quitting.
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "Doublures.h"
#include "Plateau.h"

namespace {

const QString Question = QStringLiteral("Le plateau actuel va être effacé, Voulez-vous continuer ?");

// A game on 4 x 4 with some time and score on show.
void PartieEnCours(Banc& banc) {
  TForm1& f = banc.Montre();
  f.melangerClick();
  banc.seconde = 5;
  f.Timer1Timer();
  f.Lscore->SetCaption("12");
}

}  // namespace

TEST(Taille, ConfirmedChangeBuildsASolvedBoardAndEndsTheGame) {
  Banc banc;
  PartieEnCours(banc);
  TForm1& f = *banc.form;
  f.etat.Temps_Ecoule = Vrai;  // a timed-out game is cleared too
  banc.dialogues.reponses = {true};
  f.RadioGroup1->Item(2)->click();

  EXPECT_EQ(banc.dialogues.questions, QStringList{Question});
  EXPECT_EQ(f.damier.Cote, 8);
  EXPECT_EQ(f.RadioGroup1->Tag, 8);
  EXPECT_EQ(f.RadioGroup1->ItemIndex(), 2);
  EXPECT_EQ(f.NbCrees, 64);
  EXPECT_EQ(f.Vue(65), nullptr);
  EXPECT_EQ(TexteDuPlateau(f).split(' ').first(), "1");
  EXPECT_EQ(f.Vue(64)->Caption(), "");
  EXPECT_EQ(f.size(), QSize(444, 340));
  EXPECT_FALSE(f.etat.Partie_En_Cours);
  EXPECT_FALSE(f.etat.Temps_Ecoule);
  EXPECT_FALSE(f.Timer1->isActive());
  EXPECT_TRUE(f.vtemps->isEnabled());
  EXPECT_EQ(f.vtemps->Value(), 3);
  VerifieCompteursAZero(f);
  EXPECT_TRUE(banc.dialogues.messages.isEmpty()) << "no message says the game ended";

  QTest::mouseClick(f.Vue(1), Qt::LeftButton);
  EXPECT_EQ(banc.dialogues.messages, QStringList{"Il faut mélanger avant de commencer."});
}

// The layout runs before the score is reset: a two-digit score widens the
// label the help button is placed from.
TEST(Taille, LayoutUsesTheScoreOnShowBeforeItsReset) {
  Banc banc;
  PartieEnCours(banc);
  TForm1& f = *banc.form;
  const int large = f.Lscore->width();
  banc.dialogues.reponses = {true};
  f.RadioGroup1->SetItemIndex(1);
  EXPECT_EQ(f.Btnaide->x(), 248 + large + 60);
  EXPECT_EQ(f.Lscore->Caption(), "0");
}

// "&Non", Escape and closing the box all answer no (see the real box's test).
TEST(Taille, DeclinedChangeKeepsEverythingAndPutsTheItemBack) {
  const struct {
    const char* nom;
    std::function<void(TForm1&)> choix;
  } cas[] = {
      {"a click", [](TForm1& f) { f.RadioGroup1->Item(3)->click(); }},
      {"an arrow key", [](TForm1& f) {
         f.RadioGroup1->Item(0)->setFocus();
         QTest::keyClick(f.RadioGroup1->Item(0), Qt::Key_Down);
       }},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    Banc banc;
    PartieEnCours(banc);
    TForm1& f = *banc.form;
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    const QString plateau = TexteDuPlateau(f);
    banc.dialogues.reponses = {false};
    c.choix(f);

    EXPECT_EQ(banc.dialogues.questions.size(), 1) << "putting the item back asks nothing";
    EXPECT_EQ(f.RadioGroup1->ItemIndex(), 0);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(f.RadioGroup1->Item(i)->isChecked(), i == 0) << i;
    EXPECT_EQ(f.RadioGroup1->Tag, 4);
    EXPECT_EQ(f.damier.Cote, 4);
    EXPECT_EQ(TexteDuPlateau(f), plateau);
    EXPECT_TRUE(f.etat.Partie_En_Cours);
    EXPECT_TRUE(f.Timer1->isActive());
    EXPECT_FALSE(f.vtemps->isEnabled());
    EXPECT_EQ(f.Lscore->Caption(), "12");
    banc.seconde = 6;
    f.Timer1Timer();
    EXPECT_EQ(f.Ltemps->Caption(), "00:02") << "the clock went on";

    // The item of the board asks nothing; another asks again and, on "&Oui", rebuilds.
    f.RadioGroup1->SetItemIndex(0);
    EXPECT_EQ(banc.dialogues.questions.size(), 1);
    banc.dialogues.reponses = {true};
    f.RadioGroup1->SetItemIndex(1);
    EXPECT_EQ(banc.dialogues.questions.size(), 2);
    EXPECT_EQ(f.damier.Cote, 6);
    EXPECT_EQ(f.RadioGroup1->ItemIndex(), 1);
  }
}

TEST(Taille, KeyboardSelectionAsksToo) {
  Banc banc;
  TForm1& f = banc.Montre();
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  f.RadioGroup1->Item(0)->setFocus();
  banc.dialogues.reponses = {true};
  QTest::keyClick(f.RadioGroup1->Item(0), Qt::Key_Down);
  EXPECT_EQ(f.RadioGroup1->ItemIndex(), 1);
  EXPECT_EQ(f.damier.Cote, 6);
}

TEST(Taille, StartUpSelectionAsksNothing) {
  Banc banc;
  TForm1& f = *banc.form;
  f.RadioGroup1->SetItemIndex(3);  // as the settings restore does
  f.RadioGroup1->SetItemIndex(-1);
  EXPECT_TRUE(banc.dialogues.questions.isEmpty());
  banc.Montre();
  EXPECT_EQ(f.damier.Cote, 4) << "the board follows the tag";
  EXPECT_EQ(f.RadioGroup1->ItemIndex(), -1);
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(f.RadioGroup1->Item(i)->isChecked());
}

// Every close request goes through the close query: hide, erase, exit 0.
TEST(Quitter, EveryCloseRequestRunsTheExitSequence) {
  const struct {
    const char* nom;
    std::function<void(TForm1&)> demande;
  } cas[] = {
      {"the button", [](TForm1& f) { f.Quitter->click(); }},
      {"Alt+Q", [](TForm1& f) { QTest::keyClick(f.windowHandle(), Qt::Key_Q, Qt::AltModifier); }},
      {"a close request", [](TForm1& f) { f.close(); }},
      {"during a game", [](TForm1& f) { f.melangerClick(); f.close(); }},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    Banc banc;
    TForm1& f = banc.Montre();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    c.demande(f);
    // An access key presses its button the way a click is animated: later.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !banc.sortie.codes.isEmpty(); }, 10000));
    EXPECT_EQ(banc.sortie.codes.first(), 0);
    EXPECT_FALSE(f.isVisible());
    EXPECT_FALSE(f.Shape1->isVisibleTo(&f));
    EXPECT_EQ(f.Vue(1), nullptr);
    EXPECT_TRUE(banc.dialogues.questions.isEmpty()) << "a quit asks nothing";
  }
}

// A session manager ending the session makes Qt close every window. That
// leaves the application closing down, so it runs in a child process.
TEST(QuitterDeathTest, TheSessionEndingRunsTheExitSequence) {
  EXPECT_EXIT(
      {
        Banc banc;
        TForm1& f = banc.Montre();
        QEvent fin(QEvent::Quit);
        QCoreApplication::sendEvent(qApp, &fin);
        const bool sortie = banc.sortie.codes == QList<int>{0} && !f.isVisible() && !f.Vue(1);
        std::_Exit(sortie ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

// A box shown on the way out keeps the event loop going: a second close
// request can come in then.
TEST(Quitter, ASecondRequestWhileLeavingIsHarmless) {
  Banc banc;
  TForm1& f = banc.Montre();
  f.close();
  f.close();
  EXPECT_EQ(banc.sortie.codes, (QList<int>{0, 0}));
}
