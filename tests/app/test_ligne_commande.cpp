// The command line: which arguments are answered without a window, and how.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "LigneCommande.h"

namespace {

struct Reponse {
  bool repondu;
  std::string texte;
};

// Puts the program name first as argv[0], as a real launch would; a null answer becomes repondu
// false with empty text, so the checks can compare strings.
Reponse Lance(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "vrillonet");
  const char* texte = ReponseSansJeu(static_cast<int>(arguments.size()), arguments.data());
  return {texte != nullptr, texte ? texte : ""};
}

bool CommencePar(const std::string& texte, const std::string& debut) {
  return texte.compare(0, debut.size(), debut) == 0;
}

// Columns of a UTF-8 line: every byte that does not continue a character.
std::size_t Colonnes(const std::string& ligne) {
  std::size_t colonnes = 0;
  // Continuation bytes look like 10xxxxxx; for example "É" is two bytes, 0xC3 0x89, and counts
  // once.
  for (const unsigned char octet : ligne) colonnes += (octet & 0xC0) != 0x80;
  return colonnes;
}

}  // namespace

TEST(LigneCommande, OnlyTheTwoOptionsAreAnsweredAndTheFirstNamedWins) {
  struct Cas {
    std::vector<const char*> arguments;
    bool repondu;
    const char* debut;
  };
  // Only the exact spellings --help and --version are answered, wherever they stand. When both
  // appear, the first on the line decides. Shortened, prefixed or suffixed forms and toolkit
  // options get no answer.
  const std::vector<Cas> cas = {
      {{}, false, ""},
      {{"--help"}, true, "Utilisation : vrillonet"},
      {{"--version"}, true, "vrillonet "},
      {{"partie", "--version"}, true, "vrillonet "},
      {{"--version", "--help"}, true, "vrillonet "},
      {{"--help", "--version"}, true, "Utilisation : vrillonet"},
      {{"-h"}, false, ""},
      {{"-help"}, false, ""},
      {{"--help=1"}, false, ""},
      {{"--versions"}, false, ""},
      {{"-platform", "offscreen"}, false, ""},
  };
  for (const Cas& c : cas) {
    const Reponse reponse = Lance(c.arguments);
    const std::string nom = c.arguments.empty() ? "(none)" : c.arguments.front();
    EXPECT_EQ(reponse.repondu, c.repondu) << nom;
    EXPECT_TRUE(CommencePar(reponse.texte, c.debut)) << nom << ": " << reponse.texte;
    // A launch that gets no answer must also return no text at all.
    if (!c.repondu) {
      EXPECT_EQ(reponse.texte, "") << nom;
    }
  }
}

TEST(LigneCommande, TheVersionIsOneLineWithANumber) {
  // The answer is one line: the name, a space, at least two dot-separated numbers, then a newline,
  // as in "vrillonet 1.2\n".
  EXPECT_TRUE(std::regex_match(Lance({"--version"}).texte, std::regex("vrillonet [0-9]+(\\.[0-9]+)+\n")))
      << Lance({"--version"}).texte;
}

TEST(LigneCommande, TheUsageFitsATerminalAndNamesTheKeysTheFileAndTheManual) {
  const std::string aide = Lance({"--help"}).texte;
  ASSERT_FALSE(aide.empty());
  EXPECT_EQ(aide.back(), '\n');
  std::istringstream lignes(aide);
  // Each line stays within 80 columns, counted in characters rather than bytes, and has no
  // trailing blank.
  for (std::string ligne; std::getline(lignes, ligne);) {
    EXPECT_LE(Colonnes(ligne), 80u) << ligne;
    EXPECT_TRUE(ligne.empty() || ligne.back() != ' ') << "trailing space: " << ligne;
  }
  for (const char* attendu : {"Alt+M", "Alt+Q", "F1", "Échap", "Tab", "Espace", "flèches",
                              "vrillonet.ini", "~/.config/vrillonet/", "man 6 vrillonet"})
    EXPECT_NE(aide.find(attendu), std::string::npos) << attendu;
}
