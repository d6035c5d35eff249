/*
 * Shuffles by moving the blank, which sits at cell NbPieces and carries the value NbPieces, one
 * neighbouring cell per accepted draw.
 */
#include "Melange.h"

void Melange(Damier& d, const Tirage& hasard, const Pompe& pompe) {
  std::int32_t vide = d.NbPieces;
  std::int32_t restants = d.NbPieces * 150;
  if (restants <= 0) return;
  // Draw 1..4 picks up, right, down, left.
  static constexpr std::int32_t sens[4] = {Haut, Droite, Bas, Gauche};
  while (restants > 0) {
    const auto voisins = d.Voisins[vide];  // read once per step
    std::int32_t cible = 0;
    while (cible == 0) {
      pompe();
      cible = voisins[sens[hasard(4) - 1]];
    }
    // The neighbour's piece slides into the blank's cell.
    d.Plateau[vide] = d.Plateau[cible];
    d.Plateau[cible] = d.NbPieces;
    vide = cible;
    --restants;
  }
}
