#include "Aide.h"

TForm2::TForm2(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Aide de Vrillonet"));
}
