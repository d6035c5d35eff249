// What the player sees of a window's controls, and where the end-to-end
// scripts click: one row per control, checked in one pass.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QGroupBox>
#include <QSpinBox>
#include <QWidget>
#include <utility>
#include <vector>

#include "Controles.h"

struct Vu {
  const char* nom;
  const QWidget* controle;
  QRect place;  // in the window's client area, a window's on the screen; a zero width or height is not checked
  QString texte;  // a top-level window's title
  QString bulle;
  std::vector<std::pair<QPalette::ColorRole, QColor>> couleurs;
};

// The text a control shows: caption, title or value.
inline QString TexteMontre(const QWidget* controle) {
  if (controle->isWindow()) return controle->windowTitle();
  if (auto* bouton = qobject_cast<const QAbstractButton*>(controle)) return bouton->text();
  if (auto* groupe = qobject_cast<const QGroupBox*>(controle)) return groupe->title();
  if (auto* champ = qobject_cast<const QSpinBox*>(controle)) return champ->text();
  if (auto* etiquette = qobject_cast<const TLabel*>(controle)) return etiquette->Caption();
  if (auto* panneau = qobject_cast<const TPanel*>(controle)) return panneau->Caption();
  return QString();
}

inline void VerifieVus(const std::vector<Vu>& vus) {
  for (const Vu& vu : vus) {
    SCOPED_TRACE(vu.nom);
    const QWidget* c = vu.controle;
    const QPoint coin = c->isWindow() ? c->pos() : c->mapTo(c->window(), QPoint(0, 0));
    EXPECT_EQ(coin, vu.place.topLeft());
    if (vu.place.width() > 0) {
      EXPECT_EQ(c->width(), vu.place.width());
    }
    if (vu.place.height() > 0) {
      EXPECT_EQ(c->height(), vu.place.height());
    }
    EXPECT_EQ(TexteMontre(c), vu.texte);
    EXPECT_EQ(c->toolTip(), vu.bulle);
    for (const auto& [role, couleur] : vu.couleurs) EXPECT_EQ(c->palette().color(role), couleur) << role;
  }
}
