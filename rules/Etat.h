// Game state shared by the move, the clock and the window.
#pragma once

#include <cstdint>

#include "Damier.h"

struct EtatPartie {
  std::int32_t Partie_En_Cours = Faux;
  std::int32_t Temps_Ecoule = Faux;
  std::int32_t Demarrage = Faux;
  std::int32_t Minutes = 0;
  std::int32_t Secondes = 0;
  std::int32_t Derniere_Seconde = 0;
};
