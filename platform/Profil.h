// An INI file held as its bytes, read and edited key by key the way the
// Windows profile functions do it. Only the lines that a write touches
// change; everything else goes back out byte for byte.
#pragma once

#include <optional>
#include <string>
#include <string_view>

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
  // A line of texte_: its text from debut to finTexte, its line end (none,
  // "\n" or "\r\n") up to suivante, where the next line starts. Lines are
  // found afresh at every call, so that the profile holds nothing but the
  // file's bytes: a large file costs its size, not a record per line.
  struct Ligne {
    std::string::size_type debut;
    std::string::size_type finTexte;
    std::string::size_type suivante;
  };

  std::optional<Ligne> LigneA(std::string::size_type debut) const;
  std::string_view Texte(const Ligne& ligne) const;
  std::optional<Ligne> Section(std::string_view nom) const;
  std::optional<Ligne> Cle(const Ligne& section, std::string_view nom) const;
  std::string::size_type FinDeSection(const Ligne& section) const;
  void Insere(std::string::size_type position, const std::string& texte);

  std::string entete_;  // a UTF-8 byte order mark, kept but not part of the first line
  std::string texte_;
  std::string finDeLigne_;  // the file's own style, for the lines we add
};
