// The window's costs on the 10 x 10 board, on Qt's offscreen platform: the
// walk with the real message pump, clicks, and the rebuild of a board.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTimer>

#include "Dialogues.h"
#include "Sortie.h"
#include "Unit1.h"

namespace {

class Silence final : public Dialogues {
public:
  void ShowMessage(const QString&) override {}
  bool Confirme(const QString&) override { return true; }
  void Erreur(const QString&) override {}
  void Bip() override {}
};

class SansFin final : public SequenceSortie {
public:
  void Halt(int) override {}
};

struct Fenetre {
  Silence dialogues;
  SansFin sortie;
  TForm1 form{{&dialogues, &sortie, [] { return 0; }, [] { return 7u; },
               QStringLiteral("/nonexistent/vrillonet.ini")}};
  Fenetre() {
    form.RadioGroup1->Tag = 10;
    form.show();
    QCoreApplication::processEvents();
  }
};

// Built once the application exists, and gone before it goes.
Fenetre* dix = nullptr;

Fenetre& Dix() {
  return *dix;
}

void MelangeAvecPompe(benchmark::State& etat) {
  TForm1& f = Dix().form;
  for (auto _ : etat) f.melangerClick();
}
BENCHMARK(MelangeAvecPompe)->Unit(benchmark::kMillisecond);

// The blank on cell 100, tiles 1 and 2 swapped so that no move can win.
void PlateauBlancEnBas(TForm1& f) {
  for (int c = 1; c < 100; ++c) Aspect_Piece(f.Vue(c), c);
  Aspect_Piece(f.Vue(1), 2);
  Aspect_Piece(f.Vue(2), 1);
  Aspect_Vide(f.Vue(100));
}

void ClicRangeeDeNeuf(benchmark::State& etat) {
  TForm1& f = Dix().form;
  f.melangerClick();
  f.Timer1->stop();
  PlateauBlancEnBas(f);
  // Cell 10 and cell 100 in turn slide the last column by nine tiles.
  TPanel* const cibles[2] = {f.Vue(10), f.Vue(100)};
  unsigned tour = 0;
  for (auto _ : etat) f.Image_0Click(cibles[tour++ & 1u]);
}
BENCHMARK(ClicRangeeDeNeuf)->Unit(benchmark::kMicrosecond);

void ClicBip(benchmark::State& etat) {
  TForm1& f = Dix().form;
  f.melangerClick();
  f.Timer1->stop();
  PlateauBlancEnBas(f);
  TPanel* horsLigne = f.Vue(1);
  for (auto _ : etat) f.Image_0Click(horsLigne);
}
BENCHMARK(ClicBip)->Unit(benchmark::kMicrosecond);

void EffaceEtTraceCadre(benchmark::State& etat) {
  TForm1& f = Dix().form;
  for (auto _ : etat) {
    f.Efface_Cadre();
    f.Trace_Cadre();
  }
}
BENCHMARK(EffaceEtTraceCadre)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  int argcQt = 1;
  QApplication application(argcQt, argv);
  Fenetre fenetre;
  dix = &fenetre;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
