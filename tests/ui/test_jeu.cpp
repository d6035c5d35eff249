// Playing through the window: the shuffle, clicks on tiles, the clock.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <random>
#include <set>

#include "Doublures.h"
#include "Plateau.h"

namespace {

const QString TexteMelanger = QStringLiteral("Il faut mélanger avant de commencer.");
const QString TexteGagne = QStringLiteral("Bravo, vous avez gagné");
// The text keeps its \r\n, as the window hands it to the dialogues double.
const QString TexteTempsEcoule =
    QStringLiteral("Le temps imparti est écoulé.\r\nIl faut mélanger pour recommencer.");

// Counts the cells shown as the blank, that is, with no caption and a black background.
int VuesVides(const TForm1& f) {
  int n = 0;
  // Cells are numbered from 1 to NbPieces, so 1 to 16 on the 4 by 4 board.
  for (int c = 1; c <= f.damier.NbPieces; ++c) {
    const TPanel* v = f.Vue(c);
    if (v->Caption().isEmpty() && v->Color() == QColor(0, 0, 0)) ++n;
  }
  return n;
}

// The board is a shuffled arrangement of the current size, shown as Plateau says.
void VerifiePlateauCoherent(const TForm1& f) {
  std::set<int> pieces;
  for (int c = 1; c <= f.damier.NbPieces; ++c) {
    const QString legende = f.Vue(c)->Caption();
    // The blank is stored as the value NbPieces, so that cell alone has an empty caption (16 on a
    // 4 by 4 board).
    ASSERT_EQ(legende.isEmpty(), f.damier.Plateau[c] == f.damier.NbPieces) << "cell " << c;
    if (legende.isEmpty()) continue;
    ASSERT_EQ(legende.toInt(), f.damier.Plateau[c]) << "cell " << c;
    pieces.insert(legende.toInt());
  }
  ASSERT_EQ(VuesVides(f), 1);
  // On a 4 by 4 board, fifteen distinct tiles whose smallest is 1 and largest is 15 can only be 1
  // to 15, each once; the same holds for any size.
  ASSERT_EQ(static_cast<int>(pieces.size()), f.damier.NbPieces - 1);
  ASSERT_EQ(*pieces.begin(), 1);
  ASSERT_EQ(*pieces.rbegin(), f.damier.NbPieces - 1);
}

void VerifieNouvellePartie(const TForm1& f) {
  VerifiePlateauCoherent(f);
  EXPECT_TRUE(f.etat.Partie_En_Cours);
  EXPECT_FALSE(f.etat.Temps_Ecoule);
  // A game in progress runs the clock and locks the time limit.
  EXPECT_FALSE(f.vtemps->isEnabled());
  EXPECT_TRUE(f.Timer1->isActive());
  EXPECT_TRUE(f.melanger->isEnabled());
  VerifieCompteursAZero(f);
}

// Runs f while the next shuffle's walk pumps messages.
void PendantLeMelange(TForm1& form, std::function<void()> intrusion) {
  bool fait = false;
  QTimer::singleShot(0, &form, [&] {
    EXPECT_TRUE(form.MelangeEnCours());
    intrusion();
    fait = true;
  });
  form.melangerClick();
  EXPECT_TRUE(fait) << "the walk must pump messages";
}

// The score worked out again from the captions, apart from the window's own.
int Recompte(const TForm1& f) {
  int compte = 0;
  for (int c = 1; c <= f.damier.NbPieces; ++c) {
    const QString legende = f.Vue(c)->Caption();
    if (legende.isEmpty()) continue;
    // The first tile out of sequence ends the count; later tiles are not looked at.
    if (legende.toInt() != compte + 1) break;
    ++compte;
  }
  return compte;
}

}  // namespace

TEST(Melanger, StartsAGameOnAShuffledBoard) {
  Banc banc;
  TForm1& f = banc.Montre();
  // These are leftovers of an earlier game that the shuffle must clear.
  f.etat.Temps_Ecoule = Vrai;
  f.Ltemps->SetCaption("02:13");
  f.Lscore->SetCaption("7");
  f.melangerClick();
  VerifieNouvellePartie(f);
  // A shuffle keeps the design values: tag 4 and a limit of 3 minutes.
  EXPECT_EQ(f.RadioGroup1->Tag, 4);
  EXPECT_EQ(f.vtemps->Value(), 3);
}

TEST(Melanger, LocksTheControlsBeforeTheWalk) {
  Banc banc;
  TForm1& f = banc.Montre();
  PendantLeMelange(f, [&] {
    EXPECT_FALSE(f.melanger->isEnabled());
    EXPECT_FALSE(f.vtemps->isEnabled());
    // The wait cursor is set for the walk; if no cursor is set, the check fails rather than
    // crashing.
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    EXPECT_TRUE(f.etat.Partie_En_Cours);
    EXPECT_FALSE(f.etat.Temps_Ecoule);
  });
}

// Disabling the focused button during the walk moves the focus on; it must
// not stay on the size group, where an arrow key asks to erase the game.
TEST(Melanger, AClickWithTheMouseLeavesTheFocusOnTheButton) {
  Banc banc;
  TForm1& f = banc.Montre();
  f.activateWindow();
  // The window must be active for a mouse click to give focus to the button.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  // The click is made twice, so the second shuffle starts with the focus already on the button.
  for (int fois = 0; fois < 2; ++fois) {
    QTest::mouseClick(f.melanger, Qt::LeftButton);
    EXPECT_TRUE(f.etat.Partie_En_Cours) << fois;
    ASSERT_EQ(QApplication::focusWidget(), f.melanger) << fois;
  }
  // If the focus were on the size group, Down would change the item and ask to erase the game,
  // leaving a question and a new item.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  EXPECT_TRUE(banc.dialogues.questions.isEmpty());
  EXPECT_EQ(f.RadioGroup1->ItemIndex(), 0);

  // A shuffle started while another control has the focus leaves it there.
  f.Quitter->setFocus();
  f.melangerClick();
  EXPECT_EQ(QApplication::focusWidget(), f.Quitter);
}

// Without a window manager a click does not activate the window: the button
// takes the window's focus all the same, and must have it once the window
// comes to the front.
TEST(Melanger, AClickOnAnInactiveWindowLeavesTheFocusOnTheButton) {
  Banc banc;
  TForm1& f = banc.Montre();
  QWidget autre;
  autre.show();
  autre.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&autre));
  QTest::mouseClick(f.melanger, Qt::LeftButton);
  ASSERT_TRUE(f.etat.Partie_En_Cours);
  // This is the window's own focus widget, which it keeps while another window is active.
  EXPECT_EQ(f.focusWidget(), f.melanger);
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  ASSERT_EQ(QApplication::focusWidget(), f.melanger);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  EXPECT_TRUE(banc.dialogues.questions.isEmpty());
  EXPECT_EQ(f.RadioGroup1->ItemIndex(), 0);
}

TEST(Melanger, ARunningClockKeepsItsPhase) {
  Banc banc;
  TForm1& f = banc.Montre();
  f.melangerClick();
  // A second shuffle must not restart a running clock, so the time left before the next tick can
  // only have gone down.
  const int restant = f.Timer1->remainingTime();
  f.melangerClick();
  EXPECT_TRUE(f.Timer1->isActive());
  EXPECT_LE(f.Timer1->remainingTime(), restant) << "a restart would have reset the period";
}

// Whatever arrives while the walk runs, the new game starts consistent.
TEST(Melanger, InputDuringTheWalkLeavesTheNewGameConsistent) {
  const struct {
    const char* nom;
    std::function<void(Banc&)> avant;
    std::function<void(Banc&)> intrusion;
  } cas[] = {
      {"a winning click on the old board", [](Banc&) {},
       [](Banc& b) { b.form->Image_0Click(b.form->Vue(15)); }},
      {"a click after the old game's time ran out",
       [](Banc& b) { b.form->etat.Minutes = 5; },
       [](Banc& b) { QTest::mouseClick(b.form->Vue(12), Qt::LeftButton); }},
      {"a confirmed change of board size",
       [](Banc& b) { b.dialogues.reponses = {true}; },
       [](Banc& b) { b.form->RadioGroup1->SetItemIndex(2); }},
      {"a tick that reaches the limit",
       [](Banc& b) {
         b.form->melangerClick();
         b.form->etat.Minutes = 2;
         b.form->etat.Secondes = 59;
         // The double's second changes, so the next tick counts one second: 2:59 becomes 3:00,
         // which is the 3-minute limit.
         b.seconde = 30;
       },
       [](Banc& b) { b.form->Timer1Timer(); }},
  };
  // Each case starts from a fresh bench; avant sets up the old game, and intrusion runs in the
  // middle of the next walk.
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    Banc banc;
    TForm1& f = banc.Montre();
    c.avant(banc);
    PendantLeMelange(f, [&] { c.intrusion(banc); });
    VerifieNouvellePartie(f);
    EXPECT_EQ(f.damier.NbPieces, 16);
    EXPECT_EQ(f.RadioGroup1->Tag, 4);
    // A size change confirmed during the walk is not applied, and no question reaches the player.
    EXPECT_EQ(f.RadioGroup1->ItemIndex(), 0) << "the item of the board on show";
    EXPECT_TRUE(banc.dialogues.messages.isEmpty());
    EXPECT_TRUE(banc.dialogues.questions.isEmpty());
  }
}

TEST(ClicFenetre, BeforeAnyShuffleAsksToShuffle) {
  Banc banc;
  TForm1& f = banc.Montre();
  // Takes a snapshot of the board, which the refused click must leave as it was.
  const QString avant = TexteDuPlateau(f);
  QTest::mouseClick(f.Vue(15), Qt::LeftButton);
  EXPECT_EQ(banc.dialogues.messages, QStringList{TexteMelanger});
  EXPECT_EQ(TexteDuPlateau(f), avant);
}

TEST(ClicFenetre, MovesRunsAndFollowsTheScore) {
  Banc banc;
  TForm1& f = banc.Montre();
  f.melangerClick();
  // Rows are separated by slashes, and the dot is the blank.
  PeintPlateau(f, "5 1 2 4 / 9 6 3 8 / 13 10 7 11 / 14 15 12 .");
  // Cell 4 is in the blank's column, so 4, 8 and 11 each slide down one cell and the blank ends on
  // cell 4.
  QTest::mouseClick(f.Vue(4), Qt::LeftButton);
  EXPECT_EQ(TexteDuPlateau(f), "5 1 2 . / 9 6 3 4 / 13 10 7 8 / 14 15 12 11");
  EXPECT_TRUE(f.Vue(4)->Color() == QColor(0, 0, 0));
  EXPECT_TRUE(f.Vue(16)->Color() == QColor(255, 255, 0));
  // Cell 1 holds 5, so no tile counts from the start and the score is 0.
  EXPECT_EQ(f.Lscore->Caption(), "0");

  PeintPlateau(f, "1 2 3 4 / 5 . 7 6 / 9 10 11 12 / 13 14 15 8");
  // Cell 8 is in the blank's row, so 7 and 6 slide left to give 5 7 6 . in that row. The captions
  // then read 1 to 5 before 7, so the score is 5.
  QTest::mouseClick(f.Vue(8), Qt::LeftButton);
  EXPECT_EQ(f.Lscore->Caption(), "5");
  QTest::mouseClick(f.Vue(7), Qt::LeftButton);  // tile 6 back onto cell 7... then 7 onto 6
  EXPECT_EQ(TexteDuPlateau(f), "1 2 3 4 / 5 7 . 6 / 9 10 11 12 / 13 14 15 8");
  EXPECT_EQ(f.Lscore->Caption(), "5");

  const QString avant = TexteDuPlateau(f);
  QTest::mouseClick(f.Vue(7), Qt::LeftButton);  // the blank
  QTest::mouseClick(f.Vue(1), Qt::LeftButton);  // out of line
  // The right button is not a click at all: only the click on the blank and the out-of-line click
  // beep, two beeps in all.
  QTest::mouseClick(f.Vue(9), Qt::RightButton);  // not a click
  EXPECT_EQ(banc.dialogues.bips, 2);
  EXPECT_EQ(TexteDuPlateau(f), avant);
  EXPECT_EQ(f.Lscore->Caption(), "5");
  EXPECT_TRUE(banc.dialogues.messages.isEmpty());
}

TEST(ClicFenetre, WinIsToldOnceAndUnlocksTheLimitAfterTheMessage) {
  Banc banc;
  TForm1& f = banc.Montre();
  f.melangerClick();
  // Clicking cell 8 slides 11 down to cell 12, leaving 1 to 7, the blank, then 8 to 15. Skipping
  // the blank, the captions read 1 to 15, so the score is 15 and the game is won.
  PeintPlateau(f, "1 2 3 4 / 5 6 7 11 / 8 9 10 . / 12 13 14 15");
  f.Ltemps->SetCaption("01:42");
  // Runs while the win message is shown, to see the state between the clock stopping and the limit
  // unlocking.
  banc.dialogues.pendantMessage = [&] {
    EXPECT_FALSE(f.Timer1->isActive()) << "the clock stops before the box opens";
    EXPECT_FALSE(f.vtemps->isEnabled()) << "the limit unlocks only once the box is closed";
    EXPECT_EQ(f.Lscore->Caption(), "15");
  };
  QTest::mouseClick(f.Vue(8), Qt::LeftButton);
  banc.dialogues.pendantMessage = nullptr;
  EXPECT_EQ(banc.dialogues.messages, QStringList{TexteGagne});
  EXPECT_TRUE(f.vtemps->isEnabled());
  EXPECT_FALSE(f.etat.Partie_En_Cours);
  // The clock caption stays as it was at the win.
  EXPECT_EQ(f.Ltemps->Caption(), "01:42");

  // After a win no game is in progress, so a click asks for a shuffle.
  QTest::mouseClick(f.Vue(12), Qt::LeftButton);
  EXPECT_EQ(banc.dialogues.messages, (QStringList{TexteGagne, TexteMelanger}));

  // The time check comes first: lower the limit to the minutes on the clock.
  f.etat.Minutes = 1;
  f.vtemps->setValue(1);
  // Minutes equal to the limit count as time out, so the time-out message is shown instead of the
  // request to shuffle.
  QTest::mouseClick(f.Vue(12), Qt::LeftButton);
  EXPECT_EQ(banc.dialogues.messages.last(), TexteTempsEcoule);
  EXPECT_TRUE(f.etat.Temps_Ecoule);
  EXPECT_EQ(f.Ltemps->Caption(), "01:42");
}

TEST(Horloge, RunsToTheLimitThenTheNextClickTellsThePlayer) {
  Banc banc;
  TForm1& f = banc.Montre();
  f.melangerClick();
  banc.seconde = 20;
  // The double's second has changed, so this tick counts one second; the next tick, with the same
  // second, counts none.
  f.Timer1Timer();
  EXPECT_EQ(f.Ltemps->Caption(), "00:01");
  f.Timer1Timer();
  EXPECT_EQ(f.Ltemps->Caption(), "00:01");
  // 179 more counted seconds take the clock from 00:01 to 03:00, the 3-minute limit; the loop ends
  // early if the clock stops.
  for (int i = 0; i < 179 && f.Timer1->isActive(); ++i) {
    banc.seconde = (banc.seconde + 1) % 60;
    f.Timer1Timer();
    // At every tick, the limit is locked exactly while the clock runs.
    EXPECT_NE(f.vtemps->isEnabled(), f.Timer1->isActive());
  }
  EXPECT_EQ(f.Ltemps->Caption(), "03:00");
  EXPECT_FALSE(f.Timer1->isActive());
  EXPECT_TRUE(f.vtemps->isEnabled());
  EXPECT_TRUE(f.etat.Temps_Ecoule);
  EXPECT_TRUE(f.etat.Partie_En_Cours);
  // Reaching the limit shows nothing; the player is told at the next click.
  EXPECT_TRUE(banc.dialogues.messages.isEmpty());

  f.vtemps->setValue(10);  // the limit can be changed at once; the time stays up
  QTest::mouseClick(f.Vue(16), Qt::LeftButton);
  EXPECT_EQ(banc.dialogues.messages, QStringList{TexteTempsEcoule});
  EXPECT_FALSE(f.etat.Partie_En_Cours);
  // Time is still out, so a second click repeats that message rather than asking for a shuffle.
  QTest::mouseClick(f.Vue(1), Qt::LeftButton);
  EXPECT_EQ(banc.dialogues.messages.size(), 2);
  EXPECT_EQ(banc.dialogues.messages.last(), TexteTempsEcoule);

  f.melangerClick();
  VerifieNouvellePartie(f);
}

TEST(Horloge, LimitIsReadFromTheSpinEditAtEveryTick) {
  Banc banc;
  TForm1& f = banc.Montre();
  f.melangerClick();
  f.etat.Minutes = 4;
  f.vtemps->setValue(4);  // as if lowered; a real player cannot while it is locked
  banc.seconde = 9;
  // The tick takes the clock to 04:01, finds the minutes at the new limit of 4 and stops the
  // clock.
  f.Timer1Timer();
  EXPECT_FALSE(f.Timer1->isActive());
  EXPECT_EQ(f.Ltemps->Caption(), "04:01");
}

// Random play with every invariant checked after every action.
TEST(Endurance, TenThousandRandomActions) {
  Banc banc;
  TForm1& f = banc.Montre();
  // A fixed seed makes every run play the same actions.
  std::mt19937 hasard(2026);
  auto tirage = [&](int n) { return static_cast<int>(hasard() % static_cast<unsigned>(n)); };
  QString scoreAttendu = "0";
  int messages = 0;

  for (int action = 0; action < 10000; ++action) {
    // Out of every 1000 draws: 2 shuffles, 398 ticks, 30 limit changes and 570 clicks.
    const int genre = tirage(1000);
    // Records the state before the action, since a click can end the game.
    const bool partie = f.etat.Partie_En_Cours, ecoule = f.etat.Temps_Ecoule;
    if (genre < 2) {  // rare enough for games to reach their limit
      f.melangerClick();
      scoreAttendu = "0";
    } else if (genre < 400) {
      // Each tick moves the double's second on by 1 to 3, wrapping at 60, so the tick always
      // counts.
      banc.seconde = (banc.seconde + 1 + tirage(3)) % 60;
      f.Timer1Timer();
    } else if (genre < 430) {
      // The limit is changed only when the spin box is enabled, as a player could.
      if (f.vtemps->isEnabled()) f.vtemps->setValue(1 + tirage(60));
    } else {
      const QString avant = TexteDuPlateau(f);
      const int bips = banc.dialogues.bips;
      f.Image_0Click(f.Vue(1 + tirage(f.damier.NbPieces)));
      // Records whether this click added a message.
      const bool message = banc.dialogues.messages.size() > messages;
      if (TexteDuPlateau(f) != avant) {
        ASSERT_TRUE(partie && !ecoule) << "a move needs a game in progress";
        ASSERT_EQ(banc.dialogues.bips, bips);
        // A move may change the score, so the expected value is worked out again from the
        // captions.
        scoreAttendu = QString::number(Recompte(f));
      } else if (!message) {
        // A click that changed nothing and told nothing must have beeped exactly once.
        ASSERT_EQ(banc.dialogues.bips, bips + 1) << "an unplayable click beeps";
      }
    }
    // The count is remembered so the next click can tell whether it added a message.
    messages = banc.dialogues.messages.size();

    ASSERT_EQ(VuesVides(f), 1) << "action " << action;
    std::set<int> pieces;
    for (int c = 1; c <= f.damier.NbPieces; ++c)
      if (!f.Vue(c)->Caption().isEmpty()) pieces.insert(f.Vue(c)->Caption().toInt());
    // NbPieces - 1 distinct captions on the NbPieces - 1 non-blank cells means no tile is shown
    // twice.
    ASSERT_EQ(static_cast<int>(pieces.size()), f.damier.NbPieces - 1);
    ASSERT_EQ(*pieces.rbegin(), f.damier.NbPieces - 1);
    ASSERT_EQ(f.Lscore->Caption(), scoreAttendu) << "action " << action;
    // The flags agree with the state table: only a game whose time is left
    // runs the clock and locks the limit.
    const bool enJeu = f.etat.Partie_En_Cours && !f.etat.Temps_Ecoule;
    ASSERT_EQ(f.Timer1->isActive(), enJeu) << "action " << action;
    ASSERT_EQ(f.vtemps->isEnabled(), !enJeu) << "action " << action;
    // Minutes stay within 0 to 59, and seconds stay below 60.
    ASSERT_GE(f.etat.Minutes, 0);
    ASSERT_LE(f.etat.Minutes, 59);
    ASSERT_LE(f.etat.Secondes, 59);
  }
  // The run went through every kind of answer.
  EXPECT_GT(banc.dialogues.bips, 0);
  // Both messages must have come up at least once over the run.
  EXPECT_TRUE(banc.dialogues.messages.contains(TexteTempsEcoule));
  EXPECT_TRUE(banc.dialogues.messages.contains(TexteMelanger));
}
