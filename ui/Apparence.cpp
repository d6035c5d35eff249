/*
 * Gives the windows one shared look: a helper to swap one palette colour, a sans-serif font sized
 * in pixels, a fixed light grey palette, and the program-wide Fusion style; the palette and the
 * font are built afresh on each call.
 */
#include "Apparence.h"

#include <QApplication>
#include <QStringList>
#include <QStyle>

// The palette arrives by value, so the caller's own palette is left untouched and the changed copy
// is returned.
QPalette AvecCouleur(QPalette palette, QPalette::ColorRole role, const QColor& couleur) {
  palette.setColor(role, couleur);
  return palette;
}

QFont Police(int pixels, bool gras) {
  QFont police;
  // Qt takes the first of these families that is installed, in this order.
  police.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Arimo"), QStringLiteral("Nimbus Sans"),
                      QStringLiteral("DejaVu Sans")});
  police.setStyleHint(QFont::SansSerif);
  police.setPixelSize(pixels);
  police.setBold(gras);
  return police;
}

QPalette Palette_Fixe() {
  // Fusion's light greys, as Qt shows them when no desktop theme speaks.
  const QColor fond(239, 239, 239);
  // darker(150) divides the brightness by 1.5: 239 becomes about 159.
  const QColor sombre = fond.darker(150);
  const QColor ombre = sombre.darker(135);
  const QColor moyen = fond.darker(130);
  const QColor texteInactif(190, 190, 190);
  QColor indication = Qt::black;
  indication.setAlpha(128);

  // The seven-colour constructor fills every colour group at once; the calls below then override
  // single roles or single groups.
  QPalette palette(Qt::black, fond, fond.lighter(150), sombre, moyen, Qt::black, Qt::white);
  palette.setBrush(QPalette::Midlight, moyen.lighter(110));
  palette.setBrush(QPalette::Button, fond);
  palette.setBrush(QPalette::Shadow, ombre);
  palette.setBrush(QPalette::HighlightedText, Qt::white);
  palette.setBrush(QPalette::PlaceholderText, indication);
  for (const QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
    palette.setBrush(QPalette::Disabled, role, texteInactif);
  palette.setBrush(QPalette::Disabled, QPalette::Base, fond);
  palette.setBrush(QPalette::Disabled, QPalette::Dark, QColor(209, 209, 209).darker(110));
  palette.setBrush(QPalette::Disabled, QPalette::Shadow, ombre.lighter(150));
  palette.setBrush(QPalette::Active, QPalette::Highlight, QColor(48, 140, 198));
  palette.setBrush(QPalette::Inactive, QPalette::Highlight, QColor(48, 140, 198));
  palette.setBrush(QPalette::Disabled, QPalette::Highlight, QColor(145, 145, 145));
  return palette;
}

void Fixe_Style() {
  // Setting the style again even when it is already Fusion would be wasted work, so a
  // case-insensitive name check skips it.
  if (QApplication::style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0)
    QApplication::setStyle(QStringLiteral("Fusion"));
}
