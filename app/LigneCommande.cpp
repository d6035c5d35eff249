/*
 * Answers --help and --version before any window exists. The usage text is one constant string
 * kept in this file. The version line is joined at compile time from VRILLONET_VERSION. The caller
 * prints whichever pointer it gets back.
 */
#include "LigneCommande.h"

#include <cstring>

namespace {

// Kept within 80 columns: it is read in a terminal.
constexpr const char* kAide =
    "Utilisation : vrillonet [--help | --version]\n"
    "Vrillonet est un taquin : remettez les pièces dans l'ordre avant la fin du\n"
    "temps imparti.\n"
    "\n"
    "Touches :\n"
    "  clic              sur une pièce alignée avec la case vide : elle glisse,\n"
    "                    avec les pièces qui la séparent de la case vide\n"
    "  Alt+M             Mélanger\n"
    "  Alt+Q             Quitter\n"
    "  F1, Échap         ouvre l'aide, la ferme\n"
    "  Tab, Maj+Tab      passent d'une commande à l'autre\n"
    "  flèches           déplacent le curseur du plateau quand il a le focus\n"
    "  Espace, Entrée    jouent la case sous le curseur, comme un clic\n"
    "\n"
    "Options :\n"
    "  --help            affiche cette aide\n"
    "  --version         affiche la version\n"
    "\n"
    "Réglages : ~/.config/vrillonet/vrillonet.ini (ou $XDG_CONFIG_HOME/vrillonet/)\n"
    "pour le jeu installé, vrillonet.ini à côté de l'exécutable pour une copie\n"
    "construite à part.\n"
    "Manuel : man 6 vrillonet\n";

}  // namespace

const char* ReponseSansJeu(int argc, const char* const* argv) {
  // Starts at 1 to skip the program name; with argc of 0 or 1 the loop never runs and the game
  // starts.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) return kAide;
    // String literal concatenation: VRILLONET_VERSION must be a string literal from the build, so
    // the result has static storage like kAide.
    if (std::strcmp(argv[i], "--version") == 0) return "vrillonet " VRILLONET_VERSION "\n";
  }
  return nullptr;
}
