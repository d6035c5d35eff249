// Keeps a window's placement and a list of its controls' properties in an INI
// file: restored once, before the window is first visible; saved once, when
// the window is destroyed, if it has been shown.
#pragma once

#include <QObject>
#include <QRect>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>

class QWidget;
class Dialogues;
class EcritureFichier;
class Profil;

// A settings file has no reason to be large: a larger one is not read, and
// not replaced either.
inline constexpr std::size_t TailleMaximaleIni = 1024 * 1024;

class TFormStorage : public QObject {
  Q_OBJECT
public:
  // Hooks the first show of fenetre, its owner; a failed save is told
  // through dialogues.
  TFormStorage(QWidget* fenetre, Dialogues* dialogues);
  ~TFormStorage() override;

  QString IniFileName;
  QStringList StoredProps;  // "Component.Property", read and written in order
  std::function<void()> OnRestorePlacement;

  // The owner's destructor calls this while its controls still exist.
  void FormDestroy();

  // How the file gets replaced; tests put in failing steps.
  void UtiliseEcriture(std::unique_ptr<EcritureFichier> ecriture);

protected:
  bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
  void Restaure();
  std::optional<QPoint> PlaceStockee(const Profil& profil) const;
  int HauteurDeBarre() const;
  QRect PlaceActuelle() const;
  void AppliqueEtat(int showCmd);
  void RestaureProprietes(const Profil& profil);
  void PlaceLeCadre();
  void Sauve();
  void SauvePlacement(Profil& profil) const;
  void SauveProprietes(Profil& profil) const;
  void Enregistre(const Profil& profil);
  void SignaleEchec();
  QString Lit(const Profil& profil, const QString& cle, const QString& defaut) const;
  QString LitSelonEcran(const Profil& profil, const QString& cle) const;
  void Ecrit(Profil& profil, const QString& cle, const QString& valeur) const;
  void NoteRectangleNormal();
  QRect RectangleNormal() const;

  QWidget* fenetre_;
  Dialogues* dialogues_;
  std::unique_ptr<EcritureFichier> ecriture_;
  bool montree_ = false;
  bool sauvee_ = false;
  bool illisible_ = false;  // the file was there but could not be read whole
  QRect normale_;  // the outer rectangle last seen in the normal state
};
