/*
 * Checks the neighbour table that limites_cadre builds. Each cell gets eight entries, clockwise
 * from up, with 0 for positions off the board. The first test pins a few 4x4 rows by hand. The
 * second compares every side from 4 to 10 with VoisinsAttendus. The third shows that shrinking a
 * board rebuilds only the new board's cells.
 */
#include <gtest/gtest.h>

#include <array>

#include "PlateauTexte.h"

namespace {

// The eight-neighbourhood worked out from rows and columns alone.
std::array<int, 8> VoisinsAttendus(int cote, int c) {
  // Cells count from 1, row by row. With side 4, cell 6 gives r = 1 and k = 1, and its up
  // neighbour is 0*4 + 1 + 1 = 2.
  const int r = (c - 1) / cote, k = (c - 1) % cote;
  // The eight directions in order are up, up-right, right, down-right, down, down-left, left and
  // up-left.
  static constexpr int dr[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
  static constexpr int dk[8] = {0, 1, 1, 1, 0, -1, -1, -1};
  std::array<int, 8> v{};
  for (int d = 0; d < 8; ++d) {
    const int rr = r + dr[d], kk = k + dk[d];
    v[d] = (rr < 0 || rr >= cote || kk < 0 || kk >= cote) ? 0 : rr * cote + kk + 1;
  }
  return v;
}

}  // namespace

TEST(Damier, FourByFourRows) {
  const Damier d = DamierDeCote(4);
  const struct { int cellule; std::array<int, 8> voisins; } lignes[] = {
      {1, {0, 0, 2, 6, 5, 0, 0, 0}},     {2, {0, 0, 3, 7, 6, 5, 1, 0}},
      {4, {0, 0, 0, 0, 8, 7, 3, 0}},     {6, {2, 3, 7, 11, 10, 9, 5, 1}},
      {13, {9, 10, 14, 0, 0, 0, 0, 0}},  {16, {12, 0, 0, 0, 0, 0, 15, 11}},
  };
  for (const auto& l : lignes)
    EXPECT_EQ(d.Voisins[l.cellule], l.voisins) << "cell " << l.cellule;
}

TEST(Damier, EverySideGivesTheGridNeighbourhood) {
  for (int cote = 4; cote <= 10; ++cote) {
    const Damier d = DamierDeCote(cote);
    ASSERT_EQ(d.NbPieces, cote * cote);
    for (int c = 1; c <= d.NbPieces; ++c)
      ASSERT_EQ(d.Voisins[c], VoisinsAttendus(cote, c)) << "side " << cote << ", cell " << c;
  }
}

TEST(Damier, SmallerBoardLeavesTheRowsAboveItAlone) {
  Damier d = DamierDeCote(10);
  const auto avant = d.Voisins;
  d.Fixe_Dimensions(4);
  d.limites_cadre();
  for (int c = 1; c <= 16; ++c) EXPECT_EQ(d.Voisins[c], VoisinsAttendus(4, c)) << "cell " << c;
  // Cells above 16 keep their 10x10 entries, so cell 100 still lists its old neighbours rather
  // than zeros.
  for (int c = 17; c <= Capacite; ++c) EXPECT_EQ(d.Voisins[c], avant[c]) << "cell " << c;
  EXPECT_EQ(d.Voisins[100], VoisinsAttendus(10, 100));
}
