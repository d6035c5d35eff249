// The help window: a modal dialog with the game's French help text.
#pragma once

#include <QDialog>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class TPanel;

class TForm2 : public QDialog {
  Q_OBJECT
public:
  explicit TForm2(QWidget* parent = nullptr);

  TPanel* Panel1;
  QPushButton* BtnOk;
  QLabel* Image1;
  QPlainTextEdit* MoAide;

  void FormCreate();
  void FormShow();
  void FormKeyDown(int Key);

  // The outer rectangle, frame and title bar included. Qt does not know the
  // frame of a hidden window: the one it wore when last closed stands in for
  // it, and `cadreSuppose` until it has been shown.
  QRect CadreExterieur(const QMargins& cadreSuppose) const;

  void done(int resultat) override;

protected:
  void showEvent(QShowEvent* evenement) override;
  void keyPressEvent(QKeyEvent* evenement) override;

private:
  void CreeControles();

  std::optional<QMargins> cadreVu_;
};

// The 21 characters that open the third line of the help text.
QString Compose_Texte();

// Where a window of outer size `fenetre` goes to stand centred over
// `dessous`; the halves drop their remainder toward zero.
QPoint Centre_Sur(const QRect& dessous, const QSize& fenetre);
