#include "Sortie.h"

#include <cstdio>
#include <cstdlib>

void SortieProcessus::Ajoute(std::function<void()> procedure) {
  procedures_.push_back(std::move(procedure));
}

void SortieProcessus::Halt(int code) {
  for (auto& procedure : procedures_) procedure();
  std::fflush(nullptr);
  std::exit(code);
}
