#include "Profil.h"

#include <algorithm>
#include <cstddef>
#include <optional>

namespace {

constexpr std::string_view MarqueUtf8 = "\xEF\xBB\xBF";

bool Blanc(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view::size_type PremierNonBlanc(std::string_view texte,
                                            std::string_view::size_type depuis = 0) {
  while (depuis < texte.size() && Blanc(texte[depuis])) ++depuis;
  return depuis;
}

std::string_view::size_type FinNonBlanche(std::string_view texte) {
  auto fin = texte.size();
  while (fin > 0 && Blanc(texte[fin - 1])) --fin;
  return fin;
}

std::string_view Rogne(std::string_view texte) {
  const auto fin = FinNonBlanche(texte);
  const auto debut = std::min(PremierNonBlanc(texte), fin);
  return texte.substr(debut, fin - debut);
}

char Minuscule(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool MemeNom(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::string_view::size_type i = 0; i < a.size(); ++i)
    if (Minuscule(a[i]) != Minuscule(b[i])) return false;
  return true;
}

// "[name]" after optional blanks; a missing "]" lets the name run to the end.
std::optional<std::string_view> NomDeSection(std::string_view texte) {
  const auto debut = PremierNonBlanc(texte);
  if (debut == texte.size() || texte[debut] != '[') return std::nullopt;
  const std::string_view reste = texte.substr(debut + 1);
  return Rogne(reste.substr(0, reste.find(']')));
}

// "key=value": the key's name and where its value lies in the line, blanks
// around it left out. Comments (";") and lines without "=" hold no key.
struct Entree {
  std::string_view nom;
  std::string_view::size_type debutValeur;
  std::string_view::size_type finValeur;
};

std::optional<Entree> EntreeDe(std::string_view texte) {
  const auto debut = PremierNonBlanc(texte);
  if (debut < texte.size() && texte[debut] == ';') return std::nullopt;
  const auto egal = texte.find('=');
  if (egal == std::string_view::npos) return std::nullopt;
  const auto debutValeur = PremierNonBlanc(texte, egal + 1);
  const auto finValeur = std::max(debutValeur, FinNonBlanche(texte));
  return Entree{Rogne(texte.substr(0, egal)), debutValeur, finValeur};
}

bool EstBlanche(std::string_view texte) {
  return PremierNonBlanc(texte) == texte.size();
}

}  // namespace

Profil::Profil(std::string_view octets) {
  if (octets.substr(0, MarqueUtf8.size()) == MarqueUtf8) {
    entete_ = MarqueUtf8;
    octets.remove_prefix(MarqueUtf8.size());
  }
  while (!octets.empty()) {
    const auto saut = octets.find('\n');
    if (saut == std::string_view::npos) {
      lignes_.push_back({std::string(octets), std::string()});
      break;
    }
    const auto finTexte = saut > 0 && octets[saut - 1] == '\r' ? saut - 1 : saut;
    lignes_.push_back({std::string(octets.substr(0, finTexte)),
                       std::string(octets.substr(finTexte, saut + 1 - finTexte))});
    if (finDeLigne_.empty()) finDeLigne_ = lignes_.back().fin;
    octets.remove_prefix(saut + 1);
  }
  if (finDeLigne_.empty()) finDeLigne_ = "\n";
}

std::string Profil::Lit(std::string_view section, std::string_view cle,
                        std::string_view defaut) const {
  const Indice s = Section(section);
  const Indice k = s == Absent ? Absent : Cle(s, cle);
  if (k == Absent) return std::string(defaut);
  const std::string& texte = lignes_[k].texte;
  const Entree entree = *EntreeDe(texte);
  return texte.substr(entree.debutValeur, entree.finValeur - entree.debutValeur);
}

void Profil::Ecrit(std::string_view section, std::string_view cle, std::string_view valeur) {
  std::string ligne = std::string(cle) + "=" + std::string(valeur);
  const Indice s = Section(section);
  if (s == Absent) {
    Insere(lignes_.size(), "[" + std::string(section) + "]");
    Insere(lignes_.size(), std::move(ligne));
    return;
  }
  const Indice k = Cle(s, cle);
  if (k == Absent) {
    Insere(FinDeSection(s), std::move(ligne));
    return;
  }
  std::string& texte = lignes_[k].texte;
  const Entree entree = *EntreeDe(texte);
  texte.replace(entree.debutValeur, entree.finValeur - entree.debutValeur, valeur);
}

std::string Profil::Octets() const {
  std::string octets = entete_;
  for (const Ligne& ligne : lignes_) octets += ligne.texte + ligne.fin;
  return octets;
}

Profil::Indice Profil::Section(std::string_view nom) const {
  for (Indice i = 0; i < lignes_.size(); ++i) {
    const auto trouve = NomDeSection(lignes_[i].texte);
    if (trouve && MemeNom(*trouve, nom)) return i;
  }
  return Absent;
}

Profil::Indice Profil::Cle(Indice section, std::string_view nom) const {
  for (Indice i = section + 1; i < lignes_.size() && !NomDeSection(lignes_[i].texte); ++i) {
    const auto entree = EntreeDe(lignes_[i].texte);
    if (entree && MemeNom(entree->nom, nom)) return i;
  }
  return Absent;
}

// Just after the section's last line that is not blank: blank lines before
// the next section stay where they are.
Profil::Indice Profil::FinDeSection(Indice section) const {
  Indice apres = section + 1;
  for (Indice i = section + 1; i < lignes_.size() && !NomDeSection(lignes_[i].texte); ++i)
    if (!EstBlanche(lignes_[i].texte)) apres = i + 1;
  return apres;
}

void Profil::Insere(Indice position, std::string texte) {
  if (position > 0 && lignes_[position - 1].fin.empty()) lignes_[position - 1].fin = finDeLigne_;
  lignes_.insert(lignes_.begin() + static_cast<std::ptrdiff_t>(position),
                 Ligne{std::move(texte), finDeLigne_});
}
