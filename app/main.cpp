// Vrillonet's entry: answer --help or --version, or set the title, create the
// main window and run the loop.
#include <QApplication>
#include <cstdio>

#include "AccesAffichage.h"
#include "Aide.h"
#include "Dialogues.h"
#include "FichierReglages.h"
#include "Images.h"
#include "LigneCommande.h"
#include "SignauxArret.h"
#include "Sortie.h"
#include "Temps.h"
#include "Unit1.h"

namespace {

// The build chooses where the settings live, never anything read at run time.
QString FichierIni() {
#if VRILLONET_REGLAGES_XDG
  return FichierIniUtilisateur();
#else
  return FichierIniPortable(QCoreApplication::applicationFilePath());
#endif
}

}  // namespace

int main(int argc, char** argv) {
  if (const char* reponse = ReponseSansJeu(argc, argv)) {
    // A closed or full standard output is worth saying in the status.
    return std::fputs(reponse, stdout) < 0 || std::fflush(stdout) != 0 ? 1 : 0;
  }
  // Every other argument is ignored: Qt gets the program name alone.
  int argcQt = 1;
  char* argvQt[] = {argv[0], nullptr};
  AccesAffichage accesAffichage;
  QApplication application(argcQt, argvQt);
  accesAffichage.Termine();
  // The application title: it captions the message boxes. Qt would append a
  // display name to every window title, so none is set.
  QApplication::setApplicationName(QStringLiteral("Vrillonet"));
  // Every window without an icon of its own shows the game's, in the task
  // bar and the window switcher too.
  QApplication::setWindowIcon(IconeJeu());

  DialoguesQt dialogues;
  SortieProcessus sortie;
  auto* Form1 = new TForm1({&dialogues, &sortie, SecondeCourante, GraineHorloge, FichierIni()});
  sortie.Ajoute([Form1] {
    delete Form1->Form2.data();
    delete Form1;
  });

  // A logout or a shutdown closes the window like its close box does.
  SignauxArret signaux([Form1] { Form1->close(); });

  Form1->show();
  return application.exec();
}
