// The game clock: counts changes of the wall clock's seconds field, not ticks.
#pragma once

#include <cstdint>
#include <string>

#include "Etat.h"

// One tick of the 300 ms timer. seconde is the wall clock's seconds field
// (0..59), limite the current time limit. Returns true when the time allowed
// runs out at this tick: Temps_Ecoule is then set, and the caller stops the
// timer and unlocks the limit.
bool Tic_Horloge(EtatPartie& etat, std::int32_t seconde, std::int32_t limite);

// Zeroes the three counters; Derniere_Seconde goes to 0, not to the clock.
void Zero_Horloge(EtatPartie& etat);

// "MM:SS", two digits each.
std::string Texte_Temps(std::int32_t minutes, std::int32_t secondes);
