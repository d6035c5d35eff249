// An INI file held as its bytes, read and edited key by key the way the
// Windows profile functions do it. Only the lines that a write touches
// change; everything else goes back out byte for byte.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class Profil {
public:
  // Any bytes make a profile: reading never fails.
  explicit Profil(std::string_view octets);

  // The trimmed value of the first key named cle in the first section named
  // section (both compared without regard to ASCII case), or defaut.
  std::string Lit(std::string_view section, std::string_view cle, std::string_view defaut) const;

  // Replaces the value where the section holds the key, else adds the key at
  // the end of its section, else adds the section at the end of the file.
  void Ecrit(std::string_view section, std::string_view cle, std::string_view valeur);

  std::string Octets() const;

private:
  struct Ligne {
    std::string texte;  // without its line end
    std::string fin;    // "\r\n", "\n", or empty for a last line without one
  };
  using Indice = std::vector<Ligne>::size_type;
  static constexpr Indice Absent = static_cast<Indice>(-1);

  Indice Section(std::string_view nom) const;
  Indice Cle(Indice section, std::string_view nom) const;
  Indice FinDeSection(Indice section) const;
  void Insere(Indice position, std::string texte);

  std::string entete_;  // a UTF-8 byte order mark, kept but not part of the first line
  std::vector<Ligne> lignes_;
  std::string finDeLigne_;  // the file's own style, for the lines we add
};
