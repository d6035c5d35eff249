// Message boxes and the beep, behind an interface so that tests record them.
#pragma once

#include <QString>

class Dialogues {
public:
  virtual ~Dialogues() = default;
  // Modal box with a single OK button, captioned with the application title.
  virtual void ShowMessage(const QString& texte) = 0;
  // Modal "Confirmation" box with "&Oui" (default) and "&Non"; true for "&Oui".
  virtual bool Confirme(const QString& texte) = 0;
  // Modal error box with an OK button, captioned with the application title.
  virtual void Erreur(const QString& texte) = 0;
  virtual void Bip() = 0;
};

class DialoguesQt final : public Dialogues {
public:
  void ShowMessage(const QString& texte) override;
  bool Confirme(const QString& texte) override;
  void Erreur(const QString& texte) override;
  void Bip() override;
};
