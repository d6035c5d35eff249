// The rules' costs on the 10 x 10 board, without any window.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Coup.h"
#include "Damier.h"
#include "Melange.h"

namespace {

// Fixe_Dimensions is called before limites_cadre, the same order LimitesCadre below keeps.
Damier Dix() {
  Damier d;
  d.Fixe_Dimensions(10);
  d.limites_cadre();
  return d;
}

// Tile views as plain captions, the cheapest the move can get.
class Legendes final : public VuesCases {
public:
  // Cells are numbered from 1, so the vector holds NbPieces + 1 captions and index 0 stays empty;
  // the cell holding the value NbPieces gets an empty caption, as the blank.
  explicit Legendes(const Damier& d) : cases_(d.NbPieces + 1) {
    for (int c = 1; c <= d.NbPieces; ++c)
      cases_[c] = d.Plateau[c] == d.NbPieces ? "" : std::to_string(d.Plateau[c]);
  }
  std::string Legende(std::int32_t c) const override { return cases_[c]; }
  void Aspect_Piece(std::int32_t c, std::int32_t n) override { cases_[c] = std::to_string(n); }
  void Aspect_Vide(std::int32_t c) override { cases_[c].clear(); }

private:
  std::vector<std::string> cases_;
};

void LimitesCadre(benchmark::State& etat) {
  Damier d;
  d.Fixe_Dimensions(10);
  for (auto _ : etat) {
    d.limites_cadre();
    benchmark::DoNotOptimize(d.Voisins);
  }
}
BENCHMARK(LimitesCadre);

void MelangeSansPompe(benchmark::State& etat) {
  Damier d = Dix();
  Generateur g;
  g.Initialise(1);
  for (auto _ : etat) {
    // Reordering first makes every iteration shuffle the same ordered board; the third argument to
    // Melange is a callable that does nothing here.
    d.Range_Plateau();
    Melange(d, [&](int n) { return g.Hasard(n); }, [] {});
    benchmark::DoNotOptimize(d.Plateau);
  }
}
BENCHMARK(MelangeSansPompe)->Unit(benchmark::kMicrosecond);

void RecompteScore(benchmark::State& etat) {
  Damier d = Dix();
  d.Range_Plateau();
  const Legendes vues(d);
  // The board stays ordered and vues is const, so each iteration scores the same solved board.
  for (auto _ : etat) benchmark::DoNotOptimize(Compte_Score(d, vues));
}
BENCHMARK(RecompteScore);

}  // namespace

BENCHMARK_MAIN();
