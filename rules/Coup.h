// A click on a tile: the time and game checks, the sliding move, the score
// and the end of the game. The board lives in the tile views during play.
#pragma once

#include <cstdint>
#include <string>

#include "Damier.h"
#include "Etat.h"

// The tile views as the move sees them, one per cell 1..NbPieces.
class VuesCases {
public:
  virtual ~VuesCases() = default;
  // The tile number in decimal, or empty for the blank.
  virtual std::string Legende(std::int32_t cellule) const = 0;
  virtual void Aspect_Piece(std::int32_t cellule, std::int32_t numero) = 0;
  virtual void Aspect_Vide(std::int32_t cellule) = 0;
};

// How a click was answered; the caller shows the matching message or beep.
enum class Reponse {
  TempsEcoule,  // time is up: flags set, the limit must be unlocked
  AMelanger,    // no game in progress
  Bip,          // the blank, or a tile out of line with the blank
  Deplacement,  // tiles moved; score is the new count
  Victoire      // tiles moved and the board is complete; game ended
};

struct Resultat {
  Reponse reponse;
  std::int32_t score = 0;  // meaningful after Deplacement and Victoire
};

// limite is the current time limit in minutes.
Resultat Clic_Case(const Damier& damier, EtatPartie& etat, std::int32_t limite,
                   VuesCases& vues, std::int32_t cellule);

// Tiles in order from cell 1, the blank skipped wherever it stands.
std::int32_t Compte_Score(const Damier& damier, const VuesCases& vues);
