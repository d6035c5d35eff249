#include "Sortie.h"

#include <cstdio>
#include <cstdlib>

#include "SignauxArret.h"

void SortieProcessus::Ajoute(std::function<void()> procedure) {
  procedures_.push_back(std::move(procedure));
}

void SortieProcessus::Halt(int code) {
  // A second request while the procedures run (a box they show keeps the
  // event loop going) ends the process at once: the windows are going anyway.
  if (!enCours_) {
    enCours_ = true;
    TermineAuxSignaux(code);
    for (auto& procedure : procedures_) procedure();
  }
  std::fflush(nullptr);
  std::exit(code);
}
