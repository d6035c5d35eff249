// The help window: a modal dialog with the game's French help text.
#pragma once

#include <QDialog>

class TForm2 : public QDialog {
  Q_OBJECT
public:
  explicit TForm2(QWidget* parent = nullptr);
};
