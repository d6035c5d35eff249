// The colours, the font and the look shared by both windows.
#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>

namespace Couleur {
inline const QColor Noir{0, 0, 0};
inline const QColor Vert{0, 128, 0};
inline const QColor Citron{0, 255, 0};
inline const QColor Jaune{255, 255, 0};
inline const QColor Marron{128, 0, 0};
inline const QColor Marine{0, 0, 128};
}  // namespace Couleur

// The palette with one role's colour replaced.
QPalette AvecCouleur(QPalette palette, QPalette::ColorRole role, const QColor& couleur);

// "MS Sans Serif" where it exists, else a near substitute; the size is a
// character height in pixels, so it does not depend on the screen's DPI.
QFont Police(int pixels, bool gras = false);

// The windows keep their designed look on every desktop: Fusion's light
// palette, which a desktop theme cannot change once a window has it as its
// own, goes on each window before its controls.
QPalette Palette_Fixe();
// Fusion's style for the whole program, set before any control is created,
// so that controls and their inner parts are born with it. Nothing to do
// (and no cost) when the program already has it.
void Fixe_Style();
