#include "Dialogues.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

namespace {

// The texts keep Windows line breaks; a Qt box wants plain ones.
QString Affichable(QString texte) {
  return texte.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Boxes are centred on the screen and belong to no window: a quit that comes
// while one is open destroys the windows, and must not destroy the box too.
void CentreSurEcran(QMessageBox& boite) {
  boite.adjustSize();
  if (const QScreen* ecran = QGuiApplication::primaryScreen()) {
    QRect zone = boite.frameGeometry();
    zone.moveCenter(ecran->availableGeometry().center());
    boite.move(zone.topLeft());
  }
}

void Montre(QMessageBox::Icon icone, const QString& texte) {
  QMessageBox boite(icone, QCoreApplication::applicationName(), Affichable(texte),
                    QMessageBox::Ok);
  CentreSurEcran(boite);
  boite.exec();
}

}  // namespace

void DialoguesQt::ShowMessage(const QString& texte) {
  Montre(QMessageBox::NoIcon, texte);
}

void DialoguesQt::Erreur(const QString& texte) {
  Montre(QMessageBox::Critical, texte);
}

bool DialoguesQt::Confirme(const QString& texte) {
  QMessageBox boite(QMessageBox::Question, QStringLiteral("Confirmation"), Affichable(texte));
  QPushButton* oui = boite.addButton(QStringLiteral("&Oui"), QMessageBox::YesRole);
  QPushButton* non = boite.addButton(QStringLiteral("&Non"), QMessageBox::NoRole);
  boite.setDefaultButton(oui);
  boite.setEscapeButton(non);
  CentreSurEcran(boite);
  boite.exec();
  return boite.clickedButton() == oui;
}

void DialoguesQt::Bip() {
  QApplication::beep();
}
