// What assistive technology sees of the main window: the tile views as
// buttons inside a named board group, the score and the clock with their
// captions, and the events that tell a screen reader what a move changed.
#pragma once

#include <QAccessible>

class QObject;

// Gives the game's own controls their accessible interfaces; later calls do
// nothing. Run before the first control is created, since Qt keeps the
// interface it first made for an object.
void InstalleAccessibilite();

// Tells assistive technology that the accessible name of `objet` changed.
// Costs one test when none listens.
void AnnonceNom(QObject* objet);

// Tells assistive technology that `objet` now holds the focus; for the cell
// under the board's cursor, which Qt does not know as a focus of its own.
void AnnonceFocus(QObject* objet);

// The same for an object that already held the focus and changed: it takes
// a new accessible identity first, since a screen reader does not read again
// the object it follows.
void AnnonceFocusRenouvele(QObject* objet);

// Sends the announcements to `ecouteur` instead of Qt, which drops them
// unless an accessibility bus is active; nullptr gives them back to Qt.
// Returns the listener it replaces.
QAccessible::UpdateHandler InstalleEcouteur(QAccessible::UpdateHandler ecouteur);
