// The third floor for start-up figures: the game's first window built from
// stock Qt widgets alone, with no game behind it. The same font, pictures and
// controls (title picture, score and time, 16 numbered tiles, two buttons,
// the size group, the time spin box and the help button) at their places,
// so that what the game costs beyond this is the game's own.
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "Apparence.h"
#include "Images.h"

namespace {

// A yellow rectangle with centred text, standing for a tile or a display.
class Texte : public QWidget {
public:
  Texte(const QString& texte, const QFont& police, const QRect& place, QWidget* parent)
      : QWidget(parent), texte_(texte) {
    setFont(police);
    setGeometry(place);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), Couleur::Jaune);
    p.drawText(rect(), Qt::AlignCenter, texte_);
  }

private:
  QString texte_;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget fenetre;
  fenetre.setWindowTitle(QStringLiteral("Plancher controles"));
  fenetre.setFont(Police(13));
  fenetre.resize(320, 340);

  auto* titre = new QLabel(&fenetre);
  titre->setPixmap(ImageTitre());
  titre->move(31, 0);
  titre->adjustSize();
  new Texte(QStringLiteral("Score"), Police(13), QRect(217, 17, 36, 16), &fenetre);
  new Texte(QStringLiteral("0"), Police(27), QRect(227, 37, 16, 30), &fenetre);
  new Texte(QStringLiteral("Temps"), Police(13), QRect(215, 71, 40, 16), &fenetre);
  new Texte(QStringLiteral("00:00"), Police(27), QRect(201, 92, 68, 30), &fenetre);
  for (int i = 0; i < 16; ++i)
    new Texte(i < 15 ? QString::number(i + 1) : QString(), Police(13, true),
              QRect(31 * (i % 4 + 1), 31 * (i / 4 + 2), 31, 31), &fenetre);

  (new QPushButton(QStringLiteral("&Mélanger"), &fenetre))->setGeometry(207, 250, 89, 33);
  (new QPushButton(QStringLiteral("&Quitter"), &fenetre))->setGeometry(207, 292, 89, 33);
  auto* taille = new QGroupBox(QStringLiteral("Taille : "), &fenetre);
  auto* colonne = new QVBoxLayout(taille);
  colonne->setContentsMargins(8, 2, 4, 4);
  colonne->setSpacing(0);
  for (const char* item : {"4 x 4", "6 x 6", "8 x 8", "10 x 10"})
    colonne->addWidget(new QRadioButton(QString::fromUtf8(item), taille));
  taille->setGeometry(200, 132, 103, 105);
  auto* temps = new QSpinBox(&fenetre);
  temps->setRange(1, 60);
  temps->setValue(3);
  temps->setGeometry(230, 212, 41, temps->height());
  auto* aide = new QToolButton(&fenetre);
  aide->setIcon(ImageBoutonAide());
  aide->setIconSize(QSize(16, 13));
  aide->setGeometry(290, 43, 16, 13);

  fenetre.show();
  return application.exec();
}
