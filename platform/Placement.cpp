/*
 * Splits a stored position value into up to four 32-bit integers. NombresPlacement skips runs of
 * separators, cuts out each token and hands it to Entier, which gives either a checked value or
 * nothing; a token that fails still takes its slot, so the numbers after it keep their places.
 */
#include "Placement.h"

#include <cstddef>
#include <limits>
#include <optional>

namespace {

bool Separateur(char c) {
  return c == ',' || c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// An optional sign and decimal digits, nothing else, within 32 bits. The
// value grows in 64 bits and stops as soon as it leaves the range.
std::optional<std::int32_t> Entier(std::string_view morceau) {
  bool negatif = false;
  if (!morceau.empty() && (morceau[0] == '+' || morceau[0] == '-')) {
    negatif = morceau[0] == '-';
    morceau.remove_prefix(1);
  }
  if (morceau.empty()) return std::nullopt;
  // The negative bound is 2147483648, one past the positive one, so "-2147483648" is read while
  // "2147483648" is not.
  const std::int64_t limite =
      negatif ? -static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::min())
              : std::numeric_limits<std::int32_t>::max();
  std::int64_t valeur = 0;
  for (const char c : morceau) {
    if (c < '0' || c > '9') return std::nullopt;
    valeur = valeur * 10 + (c - '0');
    if (valeur > limite) return std::nullopt;
  }
  return static_cast<std::int32_t>(negatif ? -valeur : valeur);
}

}  // namespace

std::array<std::int32_t, 4> NombresPlacement(std::string_view texte,
                                             std::array<std::int32_t, 4> defauts) {
  std::size_t rang = 0;
  std::size_t i = 0;
  while (rang < defauts.size()) {
    while (i < texte.size() && Separateur(texte[i])) ++i;
    if (i == texte.size()) break;
    const std::size_t debut = i;
    while (i < texte.size() && !Separateur(texte[i])) ++i;
    // With defaults {0, 0, 0, 0}, "10, x 30" gives {10, 0, 30, 0}: "x" keeps its default but still
    // uses up a slot.
    if (const auto valeur = Entier(texte.substr(debut, i - debut))) defauts[rang] = *valeur;
    ++rang;
  }
  return defauts;
}
