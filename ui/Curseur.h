// The keyboard's way onto the board: the frame is one stop of the tab order,
// the arrows move a cursor over the cells, Space and Enter play the cell
// under it as a mouse click does.
#pragma once

#include <QObject>
#include <cstdint>

class TForm1;
class TPanel;

class CurseurPlateau final : public QObject {
  Q_OBJECT
public:
  // Watches the window's frame, which must exist.
  explicit CurseurPlateau(TForm1& fenetre);

  // The cell under the cursor while the board has the focus, else 0.
  std::int32_t CaseActive() const;

protected:
  bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
  void Entre(Qt::FocusReason raison);
  void Sort();
  bool Touche(int cle);
  void PoseSur(std::int32_t cellule);
  TPanel* VueCurseur() const;
  void Marque(bool marque) const;
  void AnnonceCase() const;
  void RelitCase() const;
  std::int32_t CaseVide() const;

  TForm1& fenetre_;
  std::int32_t case_ = 0;
};
