// Boards written as text for tests: "1 2 3 4 / 5 . 7 8 / ..." where "." is
// the blank, and tile views backed by those captions.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "Coup.h"
#include "Damier.h"

class VuesTexte final : public VuesCases {
public:
  explicit VuesTexte(const std::string& texte) {
    std::istringstream lecture(texte);
    std::string mot;
    legendes_.push_back("");  // cells count from 1
    while (lecture >> mot)
      if (mot != "/") legendes_.push_back(mot == "." ? "" : mot);
  }
  int NbCases() const { return static_cast<int>(legendes_.size()) - 1; }
  std::string Legende(std::int32_t c) const override { return legendes_.at(c); }
  void Aspect_Piece(std::int32_t c, std::int32_t n) override { legendes_.at(c) = std::to_string(n); }
  void Aspect_Vide(std::int32_t c) override { legendes_.at(c) = ""; }
  // The board back as text, rows separated by " / ".
  std::string Texte(int cote) const {
    std::string texte;
    for (int c = 1; c <= NbCases(); ++c) {
      texte += legendes_[c].empty() ? "." : legendes_[c];
      if (c < NbCases()) texte += (c % cote == 0) ? " / " : " ";
    }
    return texte;
  }

private:
  std::vector<std::string> legendes_;
};

inline Damier DamierDeCote(int cote) {
  Damier d;
  d.Fixe_Dimensions(cote);
  d.limites_cadre();
  return d;
}

inline const char* const Resolu4 = "1 2 3 4 / 5 6 7 8 / 9 10 11 12 / 13 14 15 .";
