// Key preview: a window sees each key pressed in it before the control that
// has the focus, without consuming it.
#pragma once

#include <QObject>
#include <functional>

class QWidget;

// Virtual-key codes of the keys the windows look at; F2..F24 follow F1.
constexpr int ToucheEchap = 27;
constexpr int ToucheF1 = 112;

// Virtual-key code of a Qt key, 0 for keys the windows do not look at.
int CodeVirtuel(int cleQt);

class ApercuClavier : public QObject {
  Q_OBJECT
public:
  ApercuClavier(QWidget* fenetre, std::function<void(int code)> surTouche);
  ~ApercuClavier() override;

  QWidget* Fenetre() const { return fenetre_; }
  // A key pressed on `cible`, a widget of this window.
  void Recoit(QWidget* cible, int cleQt);

private:
  QWidget* fenetre_;
  std::function<void(int)> surTouche_;
};
