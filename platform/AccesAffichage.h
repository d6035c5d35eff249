// Watches the window system's start-up, so that a display that cannot be
// reached ends the program with one French line and status 1 instead of the
// toolkit's abort.
#pragma once

#include <QtGlobal>

class AccesAffichage {
public:
  // From here until Termine, the toolkit's messages are held back.
  AccesAffichage();
  ~AccesAffichage();
  AccesAffichage(const AccesAffichage&) = delete;
  AccesAffichage& operator=(const AccesAffichage&) = delete;

  // The platform is up: passes the held messages on, in order, to the handler
  // that was installed before, and gives it back its place.
  void Termine();

private:
  QtMessageHandler precedent_;
  bool enCours_ = true;
};
