/*
 * Carries out a click using the tile views alone. Clic_Case checks the time and game flags, finds
 * a blank in line with the clicked cell, slides the tiles between them one cell towards the blank,
 * then scores the board with Compte_Score.
 */
#include "Coup.h"

#include <charconv>

namespace {

std::int32_t Numero(const std::string& legende) {
  std::int32_t n = 0;
  // A legend that does not start with digits leaves n at 0.
  std::from_chars(legende.data(), legende.data() + legende.size(), n);
  return n;
}

struct Trouve {
  std::int32_t cellule = 0;
  std::int32_t direction = 0;
};

// All four lines are searched; the last one that meets a blank wins.
Trouve Cherche_Vide(const Damier& d, const VuesCases& vues, std::int32_t depart) {
  Trouve vide;
  for (std::int32_t sens : {Haut, Droite, Bas, Gauche}) {
    for (std::int32_t c = d.Voisins[depart][sens]; c != 0; c = d.Voisins[c][sens]) {
      if (vues.Legende(c).empty()) {
        vide = {c, sens};
        break;
      }
    }
  }
  return vide;
}

// Slides the run from the blank back to the clicked cell, nearest tile first.
void Decale(const Damier& d, VuesCases& vues, Trouve vide, std::int32_t cellule) {
  // The opposite direction is four steps round the table: a blank found towards Droite (2) is
  // walked back towards Gauche (6).
  const std::int32_t retour = (vide.direction + 4) % 8;
  std::int32_t c = vide.cellule;
  while (c != cellule) {
    const std::int32_t suivant = d.Voisins[c][retour];
    const std::int32_t numero = Numero(vues.Legende(suivant));
    vues.Aspect_Vide(suivant);
    vues.Aspect_Piece(c, numero);
    c = suivant;
  }
}

}  // namespace

std::int32_t Compte_Score(const Damier& d, const VuesCases& vues) {
  std::int32_t compte = 0;
  for (std::int32_t c = 1; c <= d.NbPieces; ++c) {
    const std::string legende = vues.Legende(c);
    if (legende.empty()) continue;
    // Counting stops at the first tile out of order: 1, 2, 4 scores 2.
    if (Numero(legende) != compte + 1) break;
    ++compte;
  }
  return compte;
}

Resultat Clic_Case(const Damier& d, EtatPartie& etat, std::int32_t limite,
                   VuesCases& vues, std::int32_t cellule) {
  // The time check comes first, so once time is up every click answers TempsEcoule, whether or not
  // a game is running.
  if (etat.Minutes >= limite || etat.Temps_Ecoule) {
    etat.Temps_Ecoule = Vrai;
    etat.Partie_En_Cours = Faux;
    return {Reponse::TempsEcoule};
  }
  if (!etat.Partie_En_Cours) return {Reponse::AMelanger};
  if (vues.Legende(cellule).empty()) return {Reponse::Bip};

  const Trouve vide = Cherche_Vide(d, vues, cellule);
  if (vide.cellule == 0) return {Reponse::Bip};
  Decale(d, vues, vide, cellule);

  const std::int32_t score = Compte_Score(d, vues);
  if (score == d.NbPieces - 1 && etat.Partie_En_Cours) {
    etat.Partie_En_Cours = Faux;
    return {Reponse::Victoire, score};
  }
  return {Reponse::Deplacement, score};
}
