// Test doubles for the platform: recorded message boxes, a recorded exit,
// a scripted seconds field.
#pragma once

#include <QApplication>
#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <memory>

#include "Dialogues.h"
#include "Sortie.h"
#include "Unit1.h"

class DialoguesEnregistres final : public Dialogues {
public:
  QStringList messages;   // every box shown, in order
  QStringList erreurs;
  QStringList questions;
  int bips = 0;
  std::deque<bool> reponses;  // answers to the confirmations; none left means "&Non"
  std::function<void()> pendantMessage;  // runs while a box is "open"
  std::function<void()> pendantQuestion;  // runs while a confirmation is "open"

  void ShowMessage(const QString& texte) override {
    messages << texte;
    if (pendantMessage) pendantMessage();
  }
  bool Confirme(const QString& texte) override {
    questions << texte;
    if (pendantQuestion) pendantQuestion();
    if (reponses.empty()) return false;
    const bool oui = reponses.front();
    reponses.pop_front();
    return oui;
  }
  void Erreur(const QString& texte) override { erreurs << texte; }
  void Bip() override { ++bips; }
};

class SortieEnregistree final : public SequenceSortie {
public:
  QList<int> codes;
  void Halt(int code) override { codes << code; }
};

// A main window on fakes, its settings file in a fresh folder.
struct Banc {
  QTemporaryDir dossier;
  DialoguesEnregistres dialogues;
  SortieEnregistree sortie;
  int seconde = 0;
  int graines = 0;
  std::unique_ptr<TForm1> form;

  Banc() {
    form = std::make_unique<TForm1>(Environnement{
        &dialogues, &sortie, [this] { return seconde; },
        [this] { ++graines; return 12345u; }, dossier.filePath(QStringLiteral("vrillonet.ini"))});
  }
  // The first show runs the restore and builds the first board.
  TForm1& Montre() {
    form->show();
    return *form;
  }
};
