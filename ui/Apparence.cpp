#include "Apparence.h"

#include <QStringList>

QPalette AvecCouleur(QPalette palette, QPalette::ColorRole role, const QColor& couleur) {
  palette.setColor(role, couleur);
  return palette;
}

QFont Police(int pixels, bool gras) {
  QFont police;
  police.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Arimo"), QStringLiteral("Nimbus Sans"),
                      QStringLiteral("DejaVu Sans")});
  police.setStyleHint(QFont::SansSerif);
  police.setPixelSize(pixels);
  police.setBold(gras);
  return police;
}
