// The second floor for start-up figures: the smallest Qt Widgets program that
// shows a window with text in it, one label and one button.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget fenetre;
  fenetre.setWindowTitle(QStringLiteral("Plancher texte"));
  fenetre.resize(320, 340);
  QLabel etiquette(QStringLiteral("Score"), &fenetre);
  etiquette.move(20, 20);
  QPushButton bouton(QStringLiteral("&Quitter"), &fenetre);
  bouton.setGeometry(20, 60, 89, 33);
  fenetre.show();
  return application.exec();
}
