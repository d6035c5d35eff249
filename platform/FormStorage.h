// Keeps a window's placement and a list of its controls' properties in an INI
// file: restored once, before the window is first visible; saved once, when
// the window is destroyed.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

class TFormStorage : public QObject {
  Q_OBJECT
public:
  // Hooks the first show of fenetre, its owner.
  explicit TFormStorage(QWidget* fenetre);

  QString IniFileName;
  QStringList StoredProps;  // "Component.Property", read and written in order
  std::function<void()> OnRestorePlacement;

protected:
  bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
  void Restaure();

  QWidget* fenetre_;
  bool restaure_ = false;
};
