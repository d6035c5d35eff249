// libFuzzer target for the INI editor. Any bytes read as a file do no harm
// and go back out unchanged; one write then touches only the lines it owns,
// and a read gives back what was written.
//
// The input's first bytes choose the section, key and value (see Choix);
// the rest is the file.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "Profil.h"

namespace {

// No value read from a line holds a line end, so no read returns this: it
// tells an absent key apart from any value.
constexpr std::string_view Absente = "\n";
constexpr std::string_view MarqueUtf8 = "\xEF\xBB\xBF";
constexpr std::string_view Blancs = " \t\r\v\f";

void Exige(bool tenu, const char* propriete) {
  if (tenu) return;
  std::fprintf(stderr, "Profil breaks: %s\n", propriete);
  std::abort();
}

// Names and values are spelt with a few symbols, so that the fuzzer's files
// hold the same names often and writes land on existing sections and keys
// as well as on new ones. The first and last symbols are never blank: the
// reader trims names and values. A section holds no ']', a key no '=' and
// does not start like a comment or a section header.
struct Alphabet {
  std::string_view bords;
  std::string_view milieu;
};

constexpr Alphabet PourSection{"aAbB1\xC9\xE9[;=", "aAbB1\xC9\xE9[;= \t"};
constexpr Alphabet PourCle{"aAbB1\xC9\xE9]", "aAbB1\xC9\xE9[]; \t"};
constexpr Alphabet PourValeur{"aAbB1\xC9\xE9[]=;", "aAbB1\xC9\xE9[]=; \t"};

constexpr std::size_t PlacesSection = 3;
constexpr std::size_t PlacesCle = 3;
constexpr std::size_t PlacesValeur = 4;

std::string Epelle(const std::uint8_t* octets, std::size_t longueur, const Alphabet& alphabet) {
  std::string mot;
  for (std::size_t i = 0; i < longueur; ++i) {
    const std::string_view symboles = i == 0 || i + 1 == longueur ? alphabet.bords : alphabet.milieu;
    mot += symboles[octets[i] % symboles.size()];
  }
  return mot;
}

// One byte of lengths (section 1..3, key 1..3, value 0..4), then a fixed
// number of places for each, of which the length says how many count.
struct Choix {
  static constexpr std::size_t Taille = 1 + PlacesSection + PlacesCle + PlacesValeur;

  explicit Choix(const std::uint8_t* octets)
      : section(Epelle(octets + 1, 1 + octets[0] % PlacesSection, PourSection)),
        cle(Epelle(octets + 1 + PlacesSection, 1 + octets[0] / PlacesSection % PlacesCle, PourCle)),
        valeur(Epelle(octets + 1 + PlacesSection + PlacesCle,
                      octets[0] / (PlacesSection * PlacesCle) % (PlacesValeur + 1), PourValeur)) {}

  std::string section;
  std::string cle;
  std::string valeur;
};

std::string InverseCasse(std::string_view texte) {
  std::string inverse(texte);
  for (char& c : inverse) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    else if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return inverse;
}

// The oracle's own view of the file: lines as a text editor shows them,
// each with its "\n" or "\r\n"; only the last may have none.
using Lignes = std::vector<std::string>;

Lignes Decoupe(std::string_view octets) {
  Lignes lignes;
  while (!octets.empty()) {
    const auto saut = octets.find('\n');
    const auto longueur = saut == std::string_view::npos ? octets.size() : saut + 1;
    lignes.emplace_back(octets.substr(0, longueur));
    octets.remove_prefix(longueur);
  }
  return lignes;
}

bool FinitPar(std::string_view texte, std::string_view fin) {
  return texte.size() >= fin.size() && texte.substr(texte.size() - fin.size()) == fin;
}

std::string_view FinDe(std::string_view ligne) {
  if (FinitPar(ligne, "\r\n")) return "\r\n";
  if (FinitPar(ligne, "\n")) return "\n";
  return {};
}

std::string_view TexteDe(std::string_view ligne) {
  return ligne.substr(0, ligne.size() - FinDe(ligne).size());
}

// Lines the editor adds end the way the file's first line does.
std::string_view FinDuFichier(const Lignes& lignes) {
  return lignes.empty() || FinDe(lignes.front()).empty() ? "\n" : FinDe(lignes.front());
}

std::string_view Rogne(std::string_view texte) {
  const auto debut = texte.find_first_not_of(Blancs);
  if (debut == std::string_view::npos) return {};
  return texte.substr(debut, texte.find_last_not_of(Blancs) + 1 - debut);
}

std::string Minuscules(std::string_view texte) {
  std::string minuscules(texte);
  for (char& c : minuscules)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return minuscules;
}

bool MemeNom(std::string_view a, std::string_view b) { return Minuscules(a) == Minuscules(b); }

// "key = value", not a comment and not a section header.
bool TientLaCle(std::string_view texte, std::string_view cle) {
  const auto debut = texte.find_first_not_of(Blancs);
  if (debut == std::string_view::npos || texte[debut] == ';' || texte[debut] == '[') return false;
  const auto egal = texte.find('=');
  return egal != std::string_view::npos && MemeNom(Rogne(texte.substr(0, egal)), cle);
}

// Where the old and new files part: the lines they share at the start and
// at the end are left out.
struct Ecart {
  Lignes retirees;
  Lignes ajoutees;
  bool enFin;  // nothing of the old file follows the change
};

Ecart Compare(const Lignes& avant, const Lignes& apres) {
  std::size_t debut = 0;
  while (debut < avant.size() && debut < apres.size() && avant[debut] == apres[debut]) ++debut;
  std::size_t fin = 0;
  while (debut + fin < avant.size() && debut + fin < apres.size() &&
         avant[avant.size() - 1 - fin] == apres[apres.size() - 1 - fin])
    ++fin;
  return {Lignes(avant.begin() + debut, avant.end() - fin), Lignes(apres.begin() + debut, apres.end() - fin),
          fin == 0};
}

// The line held the key, and the value took the old one's place: the name,
// the '=', the blanks around the value and the line end stay.
bool Remplace(std::string_view ancienne, std::string_view nouvelle, const Choix& choix) {
  const std::string_view texte = TexteDe(ancienne);
  if (!TientLaCle(texte, choix.cle)) return false;
  const auto debut = std::min(texte.find_first_not_of(Blancs, texte.find('=') + 1), texte.size());
  const auto fin = std::max(debut, texte.find_last_not_of(Blancs) + 1);
  return nouvelle ==
         std::string(ancienne.substr(0, debut)) + choix.valeur + std::string(ancienne.substr(fin));
}

// The write may set the key's line in place, add the key's line, or add the
// section's header and the key's line at the end of the file. lue is what a
// read gave before the write.
bool EcartPermis(const Ecart& ecart, const Choix& choix, std::string_view lue, std::string_view finDeLigne) {
  const bool existait = lue != Absente;
  const std::string ligneDeCle = choix.cle + "=" + choix.valeur + std::string(finDeLigne);
  const std::string entete = "[" + choix.section + "]" + std::string(finDeLigne);
  const auto& [retirees, ajoutees, enFin] = ecart;
  if (retirees.empty() && ajoutees.empty()) return lue == choix.valeur;
  if (retirees.size() == 1 && ajoutees.size() == 1)
    return existait && Remplace(retirees[0], ajoutees[0], choix);
  if (!retirees.empty() || existait) return false;
  if (ajoutees.size() == 1) return ajoutees[0] == ligneDeCle;
  return ajoutees.size() == 2 && enFin && ajoutees[0] == entete && ajoutees[1] == ligneDeCle;
}

bool EcritureMesuree(const Lignes& avant, const Lignes& apres, const Choix& choix, std::string_view lue) {
  const std::string_view finDeLigne = FinDuFichier(avant);
  if (EcartPermis(Compare(avant, apres), choix, lue, finDeLigne)) return true;
  // A last line without a line end gets one when lines are added after it.
  if (avant.empty() || !FinDe(avant.back()).empty()) return false;
  Lignes terminees = avant;
  terminees.back() += finDeLigne;
  const Ecart ecart = Compare(terminees, apres);
  const bool ajoutEnFin = ecart.enFin && ecart.retirees.empty() && !ecart.ajoutees.empty();
  return ajoutEnFin && EcartPermis(ecart, choix, lue, finDeLigne);
}

bool AMarque(std::string_view octets) { return octets.substr(0, MarqueUtf8.size()) == MarqueUtf8; }

std::string_view SansMarque(std::string_view octets) {
  return AMarque(octets) ? octets.substr(MarqueUtf8.size()) : octets;
}

void VerifieLecture(std::string_view fichier, const Choix& choix) {
  const Profil profil(fichier);
  Exige(profil.Octets() == fichier, "an unedited file goes back out byte for byte");
  Exige(profil.Lit(choix.section, choix.cle, Absente) ==
            profil.Lit(InverseCasse(choix.section), InverseCasse(choix.cle), Absente),
        "names are read without regard to ASCII case");
}

void VerifieEcriture(std::string_view fichier, const Choix& choix) {
  Profil profil(fichier);
  const std::string lue = profil.Lit(choix.section, choix.cle, Absente);
  profil.Ecrit(choix.section, choix.cle, choix.valeur);
  const std::string ecrit = profil.Octets();
  Exige(AMarque(ecrit) == AMarque(fichier), "the byte order mark stays as it was");
  Exige(EcritureMesuree(Decoupe(SansMarque(fichier)), Decoupe(SansMarque(ecrit)), choix, lue),
        "a write changes only the lines it owns");
  Exige(profil.Lit(choix.section, choix.cle, Absente) == choix.valeur,
        "the edited profile reads back the value");
  const Profil relu(ecrit);
  Exige(relu.Octets() == ecrit, "the written file goes back out byte for byte");
  Exige(relu.Lit(choix.section, choix.cle, Absente) == choix.valeur, "the written file reads back the value");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
  if (taille < Choix::Taille) return 0;
  const Choix choix(donnees);
  const std::string_view fichier(reinterpret_cast<const char*>(donnees) + Choix::Taille,
                                 taille - Choix::Taille);
  VerifieLecture(fichier, choix);
  VerifieEcriture(fichier, choix);
  return 0;
}
