#include "FormStorage.h"

#include <QEvent>
#include <QWidget>

TFormStorage::TFormStorage(QWidget* fenetre) : QObject(fenetre), fenetre_(fenetre) {
  fenetre_->installEventFilter(this);
}

bool TFormStorage::eventFilter(QObject* objet, QEvent* evenement) {
  // The show event arrives before the window is mapped on the screen.
  if (objet == fenetre_ && evenement->type() == QEvent::Show && !restaure_) {
    restaure_ = true;
    Restaure();
  }
  return false;
}

void TFormStorage::Restaure() {
  if (OnRestorePlacement) OnRestorePlacement();
}
