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
