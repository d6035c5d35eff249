// Reading and painting the window's board as text ("1 2 3 4 / 5 . 7 8 / ..."),
// and the counters as a new game or a new board leaves them.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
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

// Score and clock at zero, the cursor back to normal.
inline void VerifieCompteursAZero(const TForm1& f) {
  EXPECT_EQ(f.Ltemps->Caption(), "00:00");
  EXPECT_EQ(f.Lscore->Caption(), "0");
  EXPECT_EQ(f.etat.Minutes, 0);
  EXPECT_EQ(f.etat.Secondes, 0);
  EXPECT_EQ(f.etat.Derniere_Seconde, 0);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}
