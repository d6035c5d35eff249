// The main window: the board, the score, the clock and the side controls.
#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>

#include "Controles.h"
#include "Damier.h"
#include "Etat.h"
#include "Melange.h"

class QLabel;
class QPushButton;
class QTimer;
class QToolButton;
class CurseurPlateau;
class Dialogues;
class SequenceSortie;
class TFormStorage;
class TForm2;

// What the window takes from the platform; tests replace any of it.
// The services and the two functions must be set; the window checks them.
struct Environnement {
  Dialogues* dialogues = nullptr;
  SequenceSortie* sortie = nullptr;
  std::function<std::int32_t()> seconde;  // seconds field of the local time
  std::function<std::uint32_t()> graine;  // seed for the generator
  QString executable;                     // full path of the running program
};

class TForm1 : public QWidget {
  Q_OBJECT
public:
  explicit TForm1(Environnement environnement);
  ~TForm1() override;

  // Controls, as the window's design declares them.
  TPanel* Image_0 = nullptr;
  TShape* Shape1 = nullptr;
  QPushButton* Quitter = nullptr;
  QPushButton* melanger = nullptr;
  TLabel* Lscore = nullptr;
  TLabel* Ltemps = nullptr;
  QTimer* Timer1 = nullptr;
  TRadioGroup* RadioGroup1 = nullptr;
  TLabel* Label1 = nullptr;
  TLabel* Label2 = nullptr;
  TSpinEdit* vtemps = nullptr;
  QToolButton* Btnaide = nullptr;
  TFormStorage* FormStorage1 = nullptr;
  QLabel* Image1 = nullptr;

  // The help window, built the first time it is asked for: nothing of it
  // shows before, and building it cost start-up time and memory.
  TForm2* Form2 = nullptr;

  Damier damier;
  EtatPartie etat;
  std::int32_t NbCrees = 0;
  std::int32_t Colonne = 0;
  std::int32_t Ligne = 0;

  // The tile view of a cell, found by its name "Image_<cell>".
  TPanel* Vue(std::int32_t cellule) const;

  void Trace_Cadre();
  void Efface_Cadre();
  void limites_cadre();
  void Melange();
  void FormCreate();
  void FormStorage1RestorePlacement();
  void Image_0Click(TPanel* sender);
  void melangerClick();
  void Timer1Timer();
  void RadioGroup1Click();
  void QuitterClick();
  void FormCloseQuery();
  void BtnaideClick();
  void FormKeyDown(int Key);

  // True while the shuffle's walk runs: input that arrives meanwhile waits.
  bool MelangeEnCours() const { return melangeEnCours_; }

  // The cell under the keyboard's cursor while the board has the focus, else 0.
  std::int32_t CaseDuCurseur() const;

protected:
  void closeEvent(QCloseEvent* evenement) override;

private:
  void CreeControles();
  void Reconstruit_Plateau();
  void Arrete_Partie();
  void Remet_Horloge();
  std::int32_t Hasard(std::int32_t n) { return generateur_.Hasard(n); }

  Environnement env_;
  Generateur generateur_;
  bool melangeEnCours_ = false;
  // Gone before the controls it watches.
  std::unique_ptr<CurseurPlateau> curseur_;
};

// The two looks of a tile view.
void Aspect_Piece(TPanel* vue, std::int32_t numero);
void Aspect_Vide(TPanel* vue);

// Places the side column right of the board and sizes the client area.
void Ajuste_Fenetre(TForm1& Form1);
