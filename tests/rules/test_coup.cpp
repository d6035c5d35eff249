/*
 * Checks the move rule, Clic_Case, and the scoring, Compte_Score, on boards written as text. Each
 * case paints a board into VuesTexte and clicks one cell. It then compares the answer, the board
 * read back, the score and the game flags. StateTable runs the combinations of game, time-out
 * flag, minutes and limit on one fixed board. The last test shows that the time check comes before
 * the blank check.
 */
#include <gtest/gtest.h>

#include "Coup.h"
#include "PlateauTexte.h"

namespace {

// Only Partie_En_Cours is set; every other field keeps EtatPartie's default.
EtatPartie EnCours() {
  EtatPartie e;
  e.Partie_En_Cours = Vrai;
  return e;
}

// The blank is on cell 16. Cells 4 and 12 share its column and cells 13 to 15 share its row, so
// clicks there move tiles; cell 6 is in neither and beeps.
const char* const Melange4 = "5 1 2 4 / 9 6 3 8 / 13 10 7 11 / 14 15 12 .";

struct Cas {
  const char* nom;
  const char* avant;
  int cellule;
  Reponse reponse;
  const char* apres;  // the same board when nothing moves
  int score;          // checked after a move
};

}  // namespace

class ClicCase : public testing::TestWithParam<Cas> {};

TEST_P(ClicCase, DuringAGame) {
  const Cas& c = GetParam();
  const Damier d = DamierDeCote(4);
  VuesTexte vues(c.avant);
  EtatPartie e = EnCours();
  // The 3 is the time limit in minutes, as StateTable's rows show. No case here starts with a
  // running clock, so the limit is not met.
  const Resultat r = Clic_Case(d, e, 3, vues, c.cellule);
  EXPECT_EQ(r.reponse, c.reponse);
  EXPECT_EQ(vues.Texte(4), c.apres);
  // Beep rows carry a score of 0 that is never read.
  if (c.reponse == Reponse::Deplacement || c.reponse == Reponse::Victoire) {
    EXPECT_EQ(r.score, c.score);
  }
  // A win ends the game and every other answer leaves it running. No answer in these rows raises
  // the time-out flag.
  EXPECT_EQ(e.Partie_En_Cours, c.reponse == Reponse::Victoire ? Faux : Vrai);
  EXPECT_EQ(e.Temps_Ecoule, Faux);
}

// The scores below are the length of the run 1, 2, 3, … read in cell order, skipping the blank.
// SingleTileUp leaves 1 to 11 and then 13, so it scores 11. A win is that run reaching 15 with the
// blank anywhere, as in WinWithTheBlankOnCell8.
INSTANTIATE_TEST_SUITE_P(
    Coups, ClicCase,
    testing::Values(
        Cas{"RunOfThreeDown", Melange4, 4, Reponse::Deplacement,
            "5 1 2 . / 9 6 3 4 / 13 10 7 8 / 14 15 12 11", 0},
        Cas{"RunOfThreeRight", Melange4, 13, Reponse::Deplacement,
            "5 1 2 4 / 9 6 3 8 / 13 10 7 11 / . 14 15 12", 0},
        Cas{"SingleTileRight", Melange4, 15, Reponse::Deplacement,
            "5 1 2 4 / 9 6 3 8 / 13 10 7 11 / 14 15 . 12", 0},
        Cas{"SingleTileUp", "1 2 3 4 / 5 . 7 8 / 9 6 10 11 / 13 14 15 12", 10, Reponse::Deplacement,
            "1 2 3 4 / 5 6 7 8 / 9 . 10 11 / 13 14 15 12", 11},
        Cas{"BlankBeeps", Melange4, 16, Reponse::Bip, Melange4, 0},
        Cas{"OutOfLineBeeps", Melange4, 6, Reponse::Bip, Melange4, 0},
        Cas{"ScoreSkipsTheBlank", "1 2 3 4 / 5 . 7 6 / 9 10 11 12 / 13 14 15 8", 8,
            Reponse::Deplacement, "1 2 3 4 / 5 7 6 . / 9 10 11 12 / 13 14 15 8", 5},
        Cas{"ScoreCountsOnPastTheBlank", "1 2 3 4 / 5 7 . 6 / 9 10 11 12 / 13 14 15 8", 6,
            Reponse::Deplacement, "1 2 3 4 / 5 . 7 6 / 9 10 11 12 / 13 14 15 8", 5},
        Cas{"WinWithTheBlankOnCell15", Resolu4, 15, Reponse::Victoire,
            "1 2 3 4 / 5 6 7 8 / 9 10 11 12 / 13 14 . 15", 15},
        Cas{"WinWithTheBlankOnCell8", "1 2 3 4 / 5 6 7 11 / 8 9 10 . / 12 13 14 15", 8,
            Reponse::Victoire, "1 2 3 4 / 5 6 7 . / 8 9 10 11 / 12 13 14 15", 15},
        Cas{"WinByClosingTheRow", "1 2 3 4 / 5 6 7 8 / 9 10 11 12 / 13 14 . 15", 16,
            Reponse::Victoire, "1 2 3 4 / 5 6 7 8 / 9 10 11 12 / 13 14 15 .", 15}),
    [](const testing::TestParamInfo<Cas>& info) { return info.param.nom; });

TEST(Score, BlankAnywhereStillWins) {
  const Damier d = DamierDeCote(4);
  VuesTexte milieu("1 2 3 4 / 5 6 7 . / 8 9 10 11 / 12 13 14 15");
  EXPECT_EQ(Compte_Score(d, milieu), 15);
  VuesTexte cinq("1 2 3 4 / 5 . 7 8 / 9 10 11 12 / 13 14 15 6");
  EXPECT_EQ(Compte_Score(d, cinq), 5);
  // The run must start at cell 1, so swapping 1 and 2 scores 0 even though cells 3 to 15 are in
  // place.
  VuesTexte zero("2 1 3 4 / 5 6 7 8 / 9 10 11 12 / 13 14 15 .");
  EXPECT_EQ(Compte_Score(d, zero), 0);
}

TEST(Score, TenByTenWinFromTheSolvedBoard) {
  Damier d = DamierDeCote(10);
  std::string texte;
  for (int c = 1; c < 100; ++c) texte += std::to_string(c) + " ";
  VuesTexte vues(texte + ".");
  EtatPartie e = EnCours();
  // The blank is on cell 100 and cell 91 starts its row, so tiles 91 to 99 each move one cell
  // right. Read past the blank, the run is still 1 to 99, so the click is a win scoring 99.
  const Resultat r = Clic_Case(d, e, 3, vues, 91);  // the whole bottom row slides right
  EXPECT_EQ(r.reponse, Reponse::Victoire);
  EXPECT_EQ(r.score, 99);
  EXPECT_EQ(vues.Legende(91), "");
  EXPECT_EQ(vues.Legende(100), "99");
}

// What a click does in each state of the game, whatever the board.
TEST(ClicCase, StateTable) {
  // partie, ecoule and minutes give the state before the click and limite gives the limit. The
  // last two fields are the flags after the click.
  const struct {
    const char* nom;
    int partie, ecoule, minutes, limite;
    Reponse reponse;
    int partieApres, ecouleApres;
  } cas[] = {
      {"no game", Faux, Faux, 0, 3, Reponse::AMelanger, Faux, Faux},
      {"in progress", Vrai, Faux, 2, 3, Reponse::Deplacement, Vrai, Faux},
      {"ran out, not yet told", Vrai, Vrai, 3, 3, Reponse::TempsEcoule, Faux, Vrai},
      {"timed out", Faux, Vrai, 3, 3, Reponse::TempsEcoule, Faux, Vrai},
      {"limit lowered after a win", Faux, Faux, 2, 2, Reponse::TempsEcoule, Faux, Vrai},
      {"limit reached, no game", Faux, Faux, 5, 3, Reponse::TempsEcoule, Faux, Vrai},
      {"flag alone, higher limit", Vrai, Vrai, 0, 60, Reponse::TempsEcoule, Faux, Vrai},
  };
  const Damier d = DamierDeCote(4);
  for (const auto& c : cas) {
    VuesTexte vues(Melange4);
    EtatPartie e;
    e.Partie_En_Cours = c.partie;
    e.Temps_Ecoule = c.ecoule;
    e.Minutes = c.minutes;
    EXPECT_EQ(Clic_Case(d, e, c.limite, vues, 15).reponse, c.reponse) << c.nom;
    EXPECT_EQ(e.Partie_En_Cours, c.partieApres) << c.nom;
    EXPECT_EQ(e.Temps_Ecoule, c.ecouleApres) << c.nom;
    // Only a move may change the board. Cell 15 is in line with the blank of Melange4, so only the
    // in-progress row moves a tile.
    if (c.reponse != Reponse::Deplacement) {
      EXPECT_EQ(vues.Texte(4), Melange4) << c.nom;
    }
  }
}

// Even on the blank, a timed-out game answers with the time-out first.
TEST(ClicCase, TimeCheckComesBeforeTheBlankCheck) {
  const Damier d = DamierDeCote(4);
  VuesTexte vues(Melange4);
  EtatPartie e = EnCours();
  e.Temps_Ecoule = Vrai;
  // Cell 16 is the blank in Melange4, which would otherwise beep.
  EXPECT_EQ(Clic_Case(d, e, 3, vues, 16).reponse, Reponse::TempsEcoule);
}
