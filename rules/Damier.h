// Board geometry: the dimensions, the arrangement and the neighbour table.
#pragma once

#include <array>
#include <cstdint>

// Flags are stored as -1 (true) and 0 (false) and read as true when not 0.
constexpr std::int32_t Vrai = -1;
constexpr std::int32_t Faux = 0;

// The smallest and the largest side a board may have.
constexpr std::int32_t CoteMinimal = 4;
constexpr std::int32_t CoteMaximal = 10;

// Cell capacity: the largest board.
constexpr std::int32_t Capacite = CoteMaximal * CoteMaximal;

// Directions of the neighbour table, clockwise from up.
enum Direction : std::int32_t {
  Haut = 0, HautDroite = 1, Droite = 2, BasDroite = 3,
  Bas = 4, BasGauche = 5, Gauche = 6, HautGauche = 7
};

struct Damier {
  std::int32_t Cote = 0;
  std::int32_t NbLignes = 0;
  std::int32_t NbCases = 0;
  std::int32_t CoteMoins1 = 0;
  std::int32_t CotePlus1 = 0;
  std::int32_t Modulo = 0;
  std::int32_t NbPieces = 0;  // cells on the board; also the blank's number in Plateau

  // Indexed by cell 1..Capacite; entry 0 is unused.
  std::array<std::int32_t, Capacite + 1> Plateau{};
  std::array<std::array<std::int32_t, 8>, Capacite + 1> Voisins{};

  // The side must already lie in CoteMinimal..CoteMaximal.
  void Fixe_Dimensions(std::int32_t s);
  // Rewrites rows 1..NbCases of Voisins; rows above are left as they were.
  void limites_cadre();
  // Puts tile c on cell c for every cell, the blank on the last one.
  void Range_Plateau();
};
