/*
 * Fixe_Dimensions sets the sizes that limites_cadre and Range_Plateau then read, so it has to be
 * called before either of them.
 */
#include "Damier.h"

#include <cassert>

void Damier::Fixe_Dimensions(std::int32_t s) {
  assert(s >= CoteMinimal && s <= CoteMaximal);
  Cote = s;
  NbLignes = s;
  NbCases = s * s;
  CoteMoins1 = s - 1;
  CotePlus1 = s + 1;
  Modulo = s;
  NbPieces = NbCases;
}

void Damier::limites_cadre() {
  // The offsets follow the Direction order; with a side of 4, cell 6 gets Haut 2, Droite 7, Bas 10
  // and BasGauche 9.
  const std::array<std::int32_t, 8> pas{-Cote, -CoteMoins1, 1, CotePlus1,
                                        Cote, CoteMoins1, -1, -CotePlus1};
  for (std::int32_t c = 1; c <= NbCases; ++c)
    for (std::int32_t d = 0; d < 8; ++d) Voisins[c][d] = c + pas[d];

  for (std::int32_t c = 1; c <= Cote; ++c)
    Voisins[c][HautGauche] = Voisins[c][Haut] = Voisins[c][HautDroite] = 0;
  // Edge cells get 0, which is no cell, so walks along a direction stop there; with a side of 4
  // the bottom row is cells 13 to 16.
  for (std::int32_t c = NbCases - CoteMoins1; c <= NbCases; ++c)
    Voisins[c][BasDroite] = Voisins[c][Bas] = Voisins[c][BasGauche] = 0;
  for (std::int32_t ligne = 0; ligne < NbLignes; ++ligne) {
    const std::int32_t gauche = 1 + ligne * Cote;
    const std::int32_t droite = (ligne + 1) * Cote;
    Voisins[gauche][BasGauche] = Voisins[gauche][Gauche] = Voisins[gauche][HautGauche] = 0;
    Voisins[droite][HautDroite] = Voisins[droite][Droite] = Voisins[droite][BasDroite] = 0;
  }
}

void Damier::Range_Plateau() {
  for (std::int32_t c = 1; c <= NbPieces; ++c) Plateau[c] = c;
}
