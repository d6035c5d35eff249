// Twin windows: a cell played two ways, each on its own window in the same
// state, must leave the same board, score, flags, clock, messages and beeps.
#pragma once

#include <gtest/gtest.h>

#include <QTimer>
#include <functional>
#include <vector>

#include "Doublures.h"
#include "Plateau.h"

struct CoupJumeau {
  const char* nom;
  const char* plateau;  // nullptr: no game yet
  int cellule;
  std::function<void(TForm1&)> avant;
};

// One row for each answer a played cell can get.
inline const std::vector<CoupJumeau>& CoupsJumeaux() {
  static const char* const enLigne = "1 2 3 4 / 5 6 7 8 / 9 10 11 12 / 13 . 14 15";
  static const std::vector<CoupJumeau> coups = {
      {"before any shuffle", nullptr, 15, [](TForm1&) {}},
      {"a run of three tiles", "1 2 3 4 / 5 6 7 8 / 9 10 11 12 / 13 14 15 .", 4, [](TForm1&) {}},
      {"one tile", enLigne, 13, [](TForm1&) {}},
      {"the blank", enLigne, 14, [](TForm1&) {}},
      {"out of line", enLigne, 1, [](TForm1&) {}},
      {"the winning move", enLigne, 16, [](TForm1&) {}},
      {"after the time limit", enLigne, 16, [](TForm1& f) { f.etat.Minutes = 3; }},
  };
  return coups;
}

// Shows the window in the row's state, the clock stopped.
inline TForm1& Prepare(Banc& banc, const CoupJumeau& coup) {
  TForm1& f = banc.Montre();
  if (coup.plateau) {
    f.melangerClick();
    f.Timer1->stop();
    PeintPlateau(f, coup.plateau);
  }
  coup.avant(f);
  return f;
}

inline void VerifieMemeIssue(const Banc& un, const Banc& autre) {
  const TForm1& a = *un.form;
  const TForm1& b = *autre.form;
  EXPECT_EQ(TexteDuPlateau(a), TexteDuPlateau(b));
  EXPECT_EQ(a.Lscore->Caption(), b.Lscore->Caption());
  EXPECT_EQ(a.etat.Partie_En_Cours, b.etat.Partie_En_Cours);
  EXPECT_EQ(a.etat.Temps_Ecoule, b.etat.Temps_Ecoule);
  EXPECT_EQ(a.vtemps->isEnabled(), b.vtemps->isEnabled());
  EXPECT_EQ(a.Timer1->isActive(), b.Timer1->isActive());
  EXPECT_EQ(un.dialogues.messages, autre.dialogues.messages);
  EXPECT_EQ(un.dialogues.bips, autre.dialogues.bips);
}
