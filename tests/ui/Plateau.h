// Reading and painting the window's board as text: "1 2 3 4 / 5 . 7 8 / ...".
#pragma once

#include <QString>
#include <QStringList>

#include "Unit1.h"

inline QString TexteDuPlateau(const TForm1& f) {
  QStringList cases;
  for (int c = 1; c <= f.damier.NbPieces; ++c) {
    const QString legende = f.Vue(c)->Caption();
    cases << (legende.isEmpty() ? QStringLiteral(".") : legende);
    if (c % f.damier.Cote == 0 && c < f.damier.NbPieces) cases << QStringLiteral("/");
  }
  return cases.join(' ');
}

inline void PeintPlateau(TForm1& f, const QString& texte) {
  int c = 0;
  for (const QString& mot : texte.split(' ', Qt::SkipEmptyParts)) {
    if (mot == "/") continue;
    ++c;
    if (mot == ".") {
      Aspect_Vide(f.Vue(c));
    } else {
      Aspect_Piece(f.Vue(c), mot.toInt());
    }
  }
}
