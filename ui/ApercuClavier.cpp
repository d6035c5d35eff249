#include "ApercuClavier.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

int CodeVirtuel(int cleQt) {
  if (cleQt >= Qt::Key_F1 && cleQt <= Qt::Key_F24) return ToucheF1 + (cleQt - Qt::Key_F1);
  if (cleQt == Qt::Key_Escape) return ToucheEchap;
  return 0;
}

ApercuClavier::ApercuClavier(QWidget* fenetre, std::function<void(int)> surTouche)
    : QObject(fenetre), fenetre_(fenetre), surTouche_(std::move(surTouche)) {
  qApp->installEventFilter(this);
}

bool ApercuClavier::eventFilter(QObject* objet, QEvent* evenement) {
  if (evenement->type() != QEvent::KeyPress || !objet->isWidgetType()) return false;
  auto* cible = static_cast<QWidget*>(objet);
  if (cible->window() != fenetre_) return false;
  // An unhandled key travels up to the parents; act only at its first receiver.
  QWidget* focus = fenetre_->focusWidget();
  if (cible != (focus ? focus : fenetre_)) return false;
  surTouche_(CodeVirtuel(static_cast<QKeyEvent*>(evenement)->key()));
  return false;
}
