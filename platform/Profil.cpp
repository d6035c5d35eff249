/*
 * Edits INI text in place without keeping any index of it. Every lookup walks the lines through
 * LigneA: Section finds a header, Cle scans the lines below it up to the next header, and Ecrit
 * either rewrites a value span or calls Insere at FinDeSection or at the end of the file. The byte
 * order mark, kept apart in entete_, and the line end style found at construction are restored by
 * Octets and Insere.
 */
#include "Profil.h"

#include <algorithm>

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
  // The min keeps debut at or before fin, so a line of blanks gives an empty view rather than a
  // reversed range.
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
  // With no "]", find gives npos and substr keeps the whole rest, so "[Form" names the section
  // "Form".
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
  // The first "=" splits key from value, so "a=b=c" holds key "a" with value "b=c".
  const auto egal = texte.find('=');
  if (egal == std::string_view::npos) return std::nullopt;
  const auto debutValeur = PremierNonBlanc(texte, egal + 1);
  // For "key=" or "key=   " the start lies past the last non-blank, and max makes the value span
  // empty.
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
  texte_ = octets;
  const auto saut = texte_.find('\n');
  // Only the first line end decides: a file that starts with "x\r\n" gets "\r\n" on added lines,
  // and one with no line end at all gets "\n".
  finDeLigne_ = saut != std::string::npos && saut > 0 && texte_[saut - 1] == '\r' ? "\r\n" : "\n";
}

std::string Profil::Lit(std::string_view section, std::string_view cle,
                        std::string_view defaut) const {
  const auto s = Section(section);
  const auto k = s ? Cle(*s, cle) : std::nullopt;
  if (!k) return std::string(defaut);
  const std::string_view texte = Texte(*k);
  // Cle returns only lines that EntreeDe accepted, so this dereference holds.
  const Entree entree = *EntreeDe(texte);
  return std::string(texte.substr(entree.debutValeur, entree.finValeur - entree.debutValeur));
}

void Profil::Ecrit(std::string_view section, std::string_view cle, std::string_view valeur) {
  const std::string ligne = std::string(cle) + "=" + std::string(valeur);
  const auto s = Section(section);
  if (!s) {
    Insere(texte_.size(), "[" + std::string(section) + "]");
    Insere(texte_.size(), ligne);
    return;
  }
  const auto k = Cle(*s, cle);
  if (!k) {
    Insere(FinDeSection(*s), ligne);
    return;
  }
  const Entree entree = *EntreeDe(Texte(*k));
  // Only the value's span is replaced, so the key's spelling and case and the blanks around the
  // value stay as they were.
  texte_.replace(k->debut + entree.debutValeur, entree.finValeur - entree.debutValeur, valeur);
}

std::string Profil::Octets() const {
  return entete_ + texte_;
}

std::optional<Profil::Ligne> Profil::LigneA(std::string::size_type debut) const {
  if (debut >= texte_.size()) return std::nullopt;
  const auto saut = texte_.find('\n', debut);
  if (saut == std::string::npos) return Ligne{debut, texte_.size(), texte_.size()};
  // A "\r" counts as part of the line end only just before "\n"; on a last line without "\n" a
  // trailing "\r" stays in the text, where Blanc trims it.
  const auto finTexte = saut > debut && texte_[saut - 1] == '\r' ? saut - 1 : saut;
  return Ligne{debut, finTexte, saut + 1};
}

std::string_view Profil::Texte(const Ligne& ligne) const {
  return std::string_view(texte_).substr(ligne.debut, ligne.finTexte - ligne.debut);
}

std::optional<Profil::Ligne> Profil::Section(std::string_view nom) const {
  for (auto ligne = LigneA(0); ligne; ligne = LigneA(ligne->suivante)) {
    const auto trouve = NomDeSection(Texte(*ligne));
    if (trouve && MemeNom(*trouve, nom)) return ligne;
  }
  return std::nullopt;
}

std::optional<Profil::Ligne> Profil::Cle(const Ligne& section, std::string_view nom) const {
  // The scan stops at the next header line, so a key in a later section is never taken, and a
  // duplicate key below the first match is never reached.
  for (auto ligne = LigneA(section.suivante); ligne && !NomDeSection(Texte(*ligne));
       ligne = LigneA(ligne->suivante)) {
    const auto entree = EntreeDe(Texte(*ligne));
    if (entree && MemeNom(entree->nom, nom)) return ligne;
  }
  return std::nullopt;
}

// Just after the section's last line that is not blank: blank lines before
// the next section stay where they are.
std::string::size_type Profil::FinDeSection(const Ligne& section) const {
  auto apres = section.suivante;
  for (auto ligne = LigneA(section.suivante); ligne && !NomDeSection(Texte(*ligne));
       ligne = LigneA(ligne->suivante))
    if (!EstBlanche(Texte(*ligne))) apres = ligne->suivante;
  return apres;
}

// A line inserted after a last line without a line end gives that one the
// file's own first.
void Profil::Insere(std::string::size_type position, const std::string& texte) {
  std::string insertion = texte + finDeLigne_;
  // In "\n" style, appending "y=2" to "[A]\nx=1", which has no final line end, gives
  // "[A]\nx=1\ny=2\n".
  if (position > 0 && position == texte_.size() && texte_.back() != '\n')
    insertion.insert(0, finDeLigne_);
  texte_.insert(position, insertion);
}
