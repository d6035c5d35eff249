/*
 * Checks Melange, which shuffles a solved board by walking the blank one step per draw, with each
 * draw from 1 to 4. Draws come from a function passed in, and a pump callback runs before each
 * draw. The tests script draws, count the accepted steps and check several things over many
 * Generateur seeds: that each result is a permutation, that the blank ends on a cell of cell 16's
 * colour, and that the boards differ.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>

#include "Melange.h"
#include "PlateauTexte.h"

namespace {

Damier Resolu(int cote) {
  Damier d = DamierDeCote(cote);
  d.Range_Plateau();
  return d;
}

// The blank holds the number NbPieces. The function returns 0 if no cell holds it.
int CaseDuVide(const Damier& d) {
  for (int c = 1; c <= d.NbPieces; ++c)
    if (d.Plateau[c] == d.NbPieces) return c;
  return 0;
}

}  // namespace

TEST(Melange, ScriptedDrawsFromTheRulesExample) {
  Damier d = Resolu(4);
  // From corner cell 16, draws 2 (right) and 3 (down) lead off the board and are refused. Draw 1
  // then moves the blank up to 12 and draw 4 moves it left to 11.
  const int scripte[] = {2, 3, 1, 4};
  int appels = 0, pompes = 0;
  bool exemple_verifie = false;
  Generateur suite;
  suite.Initialise(1);
  Melange(d,
          [&](int n) {
            EXPECT_EQ(n, 4);
            // The pump runs before each draw, so at each draw its count is one ahead of the draws
            // already made.
            EXPECT_EQ(pompes, appels + 1) << "the pump runs before every draw";
            if (appels == 4) {  // draws 2 and 3 rejected, then up and left
              EXPECT_EQ(d.Plateau[16], 12);
              EXPECT_EQ(d.Plateau[12], 11);
              EXPECT_EQ(d.Plateau[11], 16);
              EXPECT_EQ(CaseDuVide(d), 11);
              exemple_verifie = true;
            }
            // After the four scripted draws, the seeded generator supplies the rest so the walk
            // can finish.
            return appels < 4 ? scripte[appels++] : (++appels, suite.Hasard(n));
          },
          [&] { ++pompes; });
  EXPECT_TRUE(exemple_verifie);
  EXPECT_EQ(pompes, appels);
}

TEST(Melange, CountsOnlyAcceptedStepsOnEverySide) {
  for (int cote : {4, 6, 8, 10}) {
    Damier d = Resolu(cote);
    Generateur g;
    g.Initialise(7);
    int tirages = 0, refus = 0;
    int vide = d.NbPieces;
    Melange(d,
            [&](int n) {
              ++tirages;
              const int t = g.Hasard(n);
              static constexpr int sens[4] = {Haut, Droite, Bas, Gauche};
              // This shadows the walk. A draw pointing off the board is counted as refused and
              // leaves the blank in place. So draws minus refusals gives the accepted steps,
              // cote*cote*150, for example 2400 on a 4x4 board.
              if (d.Voisins[vide][sens[t - 1]] == 0) ++refus;
              else vide = d.Voisins[vide][sens[t - 1]];
              return t;
            },
            [] {});
    EXPECT_EQ(tirages - refus, cote * cote * 150) << "side " << cote;
    EXPECT_EQ(CaseDuVide(d), vide);
  }
}

TEST(Melange, ResultIsAPermutationWithTheBlankOnAnEvenCell) {
  Generateur g;
  for (unsigned graine = 1; graine <= 50; ++graine) {
    g.Initialise(graine);
    Damier d = Resolu(4);
    Melange(d, [&](int n) { return g.Hasard(n); }, [] {});
    std::map<int, int> vus;
    for (int c = 1; c <= 16; ++c) ++vus[d.Plateau[c]];
    ASSERT_EQ(vus.size(), 16u);
    ASSERT_EQ(vus.begin()->first, 1);
    ASSERT_EQ(vus.rbegin()->first, 16);
    const int vide = CaseDuVide(d) - 1;
    // vide counts from 0, and cell 16 has row 3 plus column 3, which is even. Each step changes
    // row plus column by one, and the 150*cote*cote steps are an even number. So the blank ends
    // where that sum is even.
    EXPECT_EQ((vide / 4 + vide % 4) % 2, 0) << "seed " << graine;
  }
}

// What a player sees of the generator: another run (another seed) gives
// another board, and the walk's draws take the blank everywhere it can end.
TEST(Melange, SeedsGiveDifferentBoardsAndTheBlankEndsOnEveryCellOfItsColour) {
  Generateur g;
  std::set<std::array<int, Capacite + 1>> plateaux;
  std::set<int> vides;
  for (unsigned graine = 1; graine <= 100; ++graine) {
    g.Initialise(graine);
    Damier d = Resolu(4);
    Melange(d, [&](int n) { return g.Hasard(n); }, [] {});
    plateaux.insert(d.Plateau);
    vides.insert(CaseDuVide(d));
  }
  // 100 seeds give 100 distinct boards.
  EXPECT_EQ(plateaux.size(), 100u);
  // These are the eight 4x4 cells whose row plus column is even, which is cell 16's colour.
  EXPECT_EQ(vides, (std::set<int>{1, 3, 6, 8, 9, 11, 14, 16}));
}
