/*
 * Counts play time from seconds fields that the caller samples, not from measured elapsed time.
 */
#include "Horloge.h"

bool Tic_Horloge(EtatPartie& e, std::int32_t seconde, std::int32_t limite) {
  bool fini = false;
  // Any change of the seconds field adds just one second, so samples taken several seconds apart
  // still count only one.
  if (seconde != e.Derniere_Seconde) {
    ++e.Secondes;
    e.Derniere_Seconde = seconde;
  }
  if (e.Secondes >= 60) {
    ++e.Minutes;
    e.Secondes = 0;
  }
  if (e.Minutes >= 60) {
    e.Minutes = 0;
    e.Secondes = 0;
    fini = true;
  }
  if (e.Minutes >= limite) fini = true;
  if (fini) e.Temps_Ecoule = Vrai;
  return fini;
}

void Zero_Horloge(EtatPartie& e) {
  e.Derniere_Seconde = 0;
  e.Secondes = 0;
  e.Minutes = 0;
}

std::string Texte_Temps(std::int32_t minutes, std::int32_t secondes) {
  auto deux = [](std::int32_t n) {
    // Values up to 9 get a leading zero: 5 and 7 give "05:07".
    return (n <= 9 ? "0" : "") + std::to_string(n);
  };
  return deux(minutes) + ":" + deux(secondes);
}
