// The floor for start-up figures: the smallest Qt Widgets program that shows
// one empty window.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget fenetre;
  fenetre.setWindowTitle(QStringLiteral("Plancher"));
  fenetre.resize(320, 340);
  fenetre.show();
  return application.exec();
}
