#include "Curseur.h"

#include <QFocusEvent>
#include <QKeyEvent>

#include "Accessibilite.h"
#include "Unit1.h"

namespace {

// The arrows as directions of the neighbour table; -1 for other keys.
int DirectionDe(int cle) {
  switch (cle) {
    case Qt::Key_Up: return Haut;
    case Qt::Key_Right: return Droite;
    case Qt::Key_Down: return Bas;
    case Qt::Key_Left: return Gauche;
    default: return -1;
  }
}

// Not the keypad's Enter: it is a screen reader's "where am I" key, and one
// that the reader keeps for itself can still reach the window when the
// toolkit stops waiting for the reader's verdict; it must not play a cell.
bool Joue(int cle) {
  return cle == Qt::Key_Space || cle == Qt::Key_Return;
}

}  // namespace

CurseurPlateau::CurseurPlateau(TForm1& fenetre) : fenetre_(fenetre) {
  fenetre_.Shape1->setFocusPolicy(Qt::TabFocus);
  fenetre_.Shape1->installEventFilter(this);
}

std::int32_t CurseurPlateau::CaseActive() const {
  return fenetre_.Shape1->hasFocus() ? case_ : 0;
}

bool CurseurPlateau::eventFilter(QObject*, QEvent* evenement) {
  switch (evenement->type()) {
    case QEvent::FocusIn:
      Entre(static_cast<QFocusEvent*>(evenement)->reason());
      return false;
    case QEvent::FocusOut:
      Sort();
      return false;
    case QEvent::KeyPress: {
      const auto* touche = static_cast<QKeyEvent*>(evenement);
      // Alt and Ctrl combinations stay the window's shortcuts.
      if (touche->modifiers() & ~Qt::KeypadModifier) return false;
      return Touche(touche->key());
    }
    default:
      return false;
  }
}

// Tabbing in puts the cursor on the blank; the window coming back to the
// front, after a message box for instance, finds it where it was.
void CurseurPlateau::Entre(Qt::FocusReason raison) {
  const bool retour = raison == Qt::ActiveWindowFocusReason || raison == Qt::PopupFocusReason;
  if (!retour || !VueCurseur()) case_ = CaseVide();
  Marque(true);
  // Qt announces the frame itself once this event is handled: the cell's
  // announcement must come after it to keep the screen reader on the cell.
  QMetaObject::invokeMethod(this, [this] { AnnonceCase(); }, Qt::QueuedConnection);
}

void CurseurPlateau::Sort() {
  Marque(false);
}

// Returns whether the key was the board's.
bool CurseurPlateau::Touche(int cle) {
  const int direction = DirectionDe(cle);
  if (direction < 0 && !Joue(cle)) return false;
  // Keys that come while the shuffle's walk runs are dropped, as clicks are.
  TPanel* vue = VueCurseur();
  if (fenetre_.MelangeEnCours() || !vue) return true;
  if (Joue(cle)) {
    const QString avant = vue->Caption();
    vue->Click();
    // The click may have rebuilt the board: the view is asked for again.
    if (const TPanel* apres = VueCurseur(); apres && apres->Caption() != avant) RelitCase();
    return true;
  }
  const std::int32_t voisin = fenetre_.damier.Voisins[case_][direction];
  if (voisin != 0) PoseSur(voisin);
  return true;
}

void CurseurPlateau::PoseSur(std::int32_t cellule) {
  Marque(false);
  case_ = cellule;
  Marque(true);
  AnnonceCase();
}

// The view under the cursor; none while the board is torn down, and none for
// a cell of a larger board than the one on show.
TPanel* CurseurPlateau::VueCurseur() const {
  return case_ >= 1 && case_ <= fenetre_.damier.NbPieces ? fenetre_.Vue(case_) : nullptr;
}

void CurseurPlateau::Marque(bool marque) const {
  if (TPanel* vue = VueCurseur()) vue->SetMarque(marque);
}

void CurseurPlateau::AnnonceCase() const {
  TPanel* vue = VueCurseur();
  if (vue && CaseActive() != 0) AnnonceFocus(vue);
}

// The cell under the cursor has a new name after a move. Qt 6.4 tells the
// name change in a form Orca 43 cannot speak: the cell is announced anew.
void CurseurPlateau::RelitCase() const {
  if (CaseActive() != 0) AnnonceFocusRenouvele(VueCurseur());
}

// Every board holds one blank; the first cell stands in for a board in the
// middle of being built or torn down.
std::int32_t CurseurPlateau::CaseVide() const {
  for (std::int32_t c = 1; c <= fenetre_.damier.NbPieces; ++c)
    if (const TPanel* vue = fenetre_.Vue(c); vue && vue->Caption().isEmpty()) return c;
  return 1;
}
