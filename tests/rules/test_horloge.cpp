/*
 * Checks the game clock. Tic_Horloge counts one second whenever the seconds field differs from the
 * last one read, and Texte_Temps formats the display. Reaching the limit raises Temps_Ecoule and
 * makes Tic_Horloge report a stop. The Horloge helper keeps the state, the limit and the last
 * display. It refuses any tick after a stop, and Avance feeds successive field values that wrap at
 * 60.
 */
#include <gtest/gtest.h>

#include "Horloge.h"

namespace {

struct Horloge {
  EtatPartie etat;
  int limite = 3;
  bool arretee = false;
  std::string affiche = "00:00";
  // One tick reading the seconds field s.
  void Tic(int s) {
    ASSERT_FALSE(arretee) << "a stopped clock gets no ticks";
    arretee = Tic_Horloge(etat, s, limite);
    affiche = Texte_Temps(etat.Minutes, etat.Secondes);
  }
  // Ticks through n changes of the wall clock, starting at second s.
  void Avance(int n, int s = 1) {
    // With s = 1 and n = 59 the field reads 1 to 59. A later Avance(1, 0) reads 0, which completes
    // the minute.
    for (int i = 0; i < n && !arretee; ++i) Tic((s + i) % 60);
  }
};

}  // namespace

TEST(Horloge, FirstTickCountsAtOnceUnlessTheFieldReadsZero) {
  Horloge h;
  // A fresh state's last second reads as 0 here, so 37 counts at once while a first 0 does not.
  h.Tic(37);
  EXPECT_EQ(h.affiche, "00:01");
  Horloge zero;
  zero.Tic(0);
  EXPECT_EQ(zero.affiche, "00:00");
  zero.Tic(1);
  EXPECT_EQ(zero.affiche, "00:01");
}

TEST(Horloge, TicksWithinOneSecondCountOnce) {
  Horloge h;
  for (int i = 0; i < 4; ++i) h.Tic(12);
  EXPECT_EQ(h.affiche, "00:01");
  h.Tic(13);
  EXPECT_EQ(h.affiche, "00:02");
}

TEST(Horloge, APauseOfSeveralSecondsCountsOne) {
  Horloge h;
  h.Tic(10);
  // A jump from 10 to 17 counts one second, not seven, and 17 becomes the last second.
  h.Tic(17);
  EXPECT_EQ(h.etat.Secondes, 2);
  EXPECT_EQ(h.etat.Derniere_Seconde, 17);
}

TEST(Horloge, MinutesRollOverAndShowTwoDigits) {
  Horloge h;
  h.limite = 60;
  h.Avance(59);
  EXPECT_EQ(h.affiche, "00:59");
  h.Avance(1, 0);
  EXPECT_EQ(h.affiche, "01:00");
  h.Avance(11 * 60 + 7, 1);
  EXPECT_EQ(h.affiche, "12:07");
  EXPECT_FALSE(h.arretee);
}

TEST(Horloge, LimitStopsAtTheMinuteAndRaisesTheFlagOnly) {
  Horloge h;
  h.etat.Partie_En_Cours = Vrai;
  // 179 changes show 02:59, and the 180th reaches the 3-minute limit. The game flag stays Vrai
  // because the clock only raises Temps_Ecoule. Ending the game is left to Clic_Case, as in
  // StateTable's "ran out, not yet told".
  h.Avance(179);
  EXPECT_FALSE(h.arretee);
  EXPECT_EQ(h.affiche, "02:59");
  h.Avance(1, 0);
  EXPECT_TRUE(h.arretee);
  EXPECT_EQ(h.affiche, "03:00");
  EXPECT_EQ(h.etat.Temps_Ecoule, Vrai);
  EXPECT_EQ(h.etat.Partie_En_Cours, Vrai);
}

TEST(Horloge, LimitIsReadAtEveryTick) {
  Horloge h;
  h.limite = 10;
  h.Avance(120);
  EXPECT_FALSE(h.arretee);
  // 120 ticks reach 02:00 under a limit of 10. With the limit now 2, the very next tick stops the
  // clock.
  h.limite = 2;  // lowered under the running minutes
  h.Tic(59);
  EXPECT_TRUE(h.arretee);
  EXPECT_EQ(h.etat.Temps_Ecoule, Vrai);
}

TEST(Horloge, SixtyMinutesShowZeroAndStop) {
  Horloge h;
  h.limite = 60;
  h.Avance(3599);
  EXPECT_EQ(h.affiche, "59:59");
  EXPECT_FALSE(h.arretee);
  // The 3600th tick stops the clock, and the display and Minutes both wrap to zero.
  h.Avance(1, 0);
  EXPECT_TRUE(h.arretee);
  EXPECT_EQ(h.affiche, "00:00");
  EXPECT_EQ(h.etat.Temps_Ecoule, Vrai);
  EXPECT_EQ(h.etat.Minutes, 0);
}

TEST(Horloge, ZeroSetsTheLastSecondToZeroNotToTheClock) {
  EtatPartie e;
  e.Minutes = 4;
  e.Secondes = 30;
  e.Derniere_Seconde = 42;
  // The last second is set to 0, not to the current field, so the next tick counts unless the
  // field also reads 0.
  Zero_Horloge(e);
  EXPECT_EQ(e.Minutes, 0);
  EXPECT_EQ(e.Secondes, 0);
  EXPECT_EQ(e.Derniere_Seconde, 0);
}
