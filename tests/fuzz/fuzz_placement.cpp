// libFuzzer target for the reading of a stored window place. Any bytes give
// each number either its default or the whole 32-bit integer its piece
// spells, as an independent reading says; four integers written with any
// separators read back as they were.
//
// The input's first 16 bytes are four integers and the next four choose the
// separators (see Ecrit); the rest is the text.
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "Placement.h"

namespace {

using Nombres = std::array<std::int32_t, 4>;

constexpr std::string_view Separateurs = ", \t\n\r\v\f";

void Exige(bool tenu, const char* propriete) {
  if (tenu) return;
  std::fprintf(stderr, "Placement breaks: %s\n", propriete);
  std::abort();
}

std::vector<std::string_view> Morceaux(std::string_view texte) {
  std::vector<std::string_view> morceaux;
  std::size_t i = 0;
  for (;;) {
    i = texte.find_first_not_of(Separateurs, i);
    if (i == std::string_view::npos) return morceaux;
    const std::size_t fin = std::min(texte.find_first_of(Separateurs, i), texte.size());
    morceaux.push_back(texte.substr(i, fin - i));
    i = fin;
  }
}

// The standard library's reading, which takes no '+'.
bool Lit(std::string_view morceau, std::int32_t& valeur) {
  if (morceau.size() > 1 && morceau[0] == '+' && morceau[1] != '-') morceau.remove_prefix(1);
  const char* fin = morceau.data() + morceau.size();
  const auto [ou, erreur] = std::from_chars(morceau.data(), fin, valeur);
  return erreur == std::errc() && ou == fin;
}

Nombres Attendus(std::string_view texte, Nombres nombres) {
  const auto morceaux = Morceaux(texte);
  for (std::size_t i = 0; i < nombres.size() && i < morceaux.size(); ++i) {
    std::int32_t valeur = 0;
    if (Lit(morceaux[i], valeur)) nombres[i] = valeur;
  }
  return nombres;
}

// A run of one to three separators before each number after the first,
// with a sign '+' on the positive ones when the choice's high bit is set.
std::string Ecrit(const Nombres& nombres, const std::uint8_t* choix) {
  std::string texte;
  for (std::size_t i = 0; i < nombres.size(); ++i) {
    for (int n = 0; i > 0 && n <= choix[i] % 3; ++n)
      texte += Separateurs[(choix[i] / 3 + static_cast<unsigned>(n)) % Separateurs.size()];
    if ((choix[i] & 0x80) && nombres[i] >= 0) texte += '+';
    texte += std::to_string(nombres[i]);
  }
  return texte;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
  constexpr std::size_t Entete = sizeof(Nombres) + 4;
  if (taille < Entete) return 0;
  Nombres nombres;
  std::memcpy(nombres.data(), donnees, sizeof(Nombres));
  const std::string_view texte(reinterpret_cast<const char*>(donnees) + Entete, taille - Entete);

  Exige(NombresPlacement(texte, nombres) == Attendus(texte, nombres),
        "each number is its default or the integer its piece spells");
  Exige(NombresPlacement(Ecrit(nombres, donnees + sizeof(Nombres)), {}) == nombres,
        "four integers read back as they were written");
  return 0;
}
