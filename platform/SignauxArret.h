// Turns SIGTERM, SIGHUP and SIGINT into a close request on the event loop, so
// that a logout or a shutdown ends the program the way its close box does.
#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

class SignauxArret : public QObject {
  Q_OBJECT
public:
  // surSignal runs on the event loop, once per signal received.
  SignauxArret(std::function<void()> surSignal, QObject* parent = nullptr);
  ~SignauxArret() override;

private:
  void Lit();

  std::function<void()> surSignal_;
  QSocketNotifier* notificateur_ = nullptr;
};

// From now on SIGTERM, SIGHUP and SIGINT end the process at once with
// status code: called when the exit sequence starts, since nothing is left
// to save and a box it shows must not hold up a logout.
void TermineAuxSignaux(int code);
