// The shuffle: a random walk of the blank made only of legal moves.
#pragma once

#include <cassert>
#include <cstdint>
#include <functional>
#include <random>

#include "Damier.h"

// The program's one pseudo-random generator, seeded once per run.
class Generateur {
public:
  void Initialise(std::uint32_t graine) { moteur_.seed(graine); }
  // A whole number drawn uniformly from 1 to n (n >= 1).
  std::int32_t Hasard(std::int32_t n) {
    assert(n >= 1);
    return std::uniform_int_distribution<std::int32_t>(1, n)(moteur_);
  }

private:
  std::mt19937 moteur_;
};

using Tirage = std::function<std::int32_t(std::int32_t)>;
using Pompe = std::function<void()>;

// Expects Plateau solved and Voisins current; walks the blank NbPieces x 150
// accepted steps. The pump runs before every draw so the window stays live,
// and a draw toward the border is drawn again without counting.
void Melange(Damier& damier, const Tirage& hasard, const Pompe& pompe);
