// Qt 6.4's xcb platform, when it cannot reach the X server, warns under the
// category qt.qpa.xcb and then calls qFatal, which aborts: a core file and
// the toolkit's English text. Opening a connection of our own before
// QApplication would guess which platform and display Qt picks; watching the
// messages Qt gives while it starts its platform needs no guess. Only that
// case is turned into our line: any other fatal start keeps Qt's own words.
#include "AccesAffichage.h"

#include <QByteArray>
#include <QString>
#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

namespace {

constexpr const char* kCategorieXcb = "qt.qpa.xcb";

struct MessageRetenu {
  QtMsgType type;
  std::string fichier, fonction, categorie;
  int ligne;
  QString texte;
};

QtMessageHandler gPrecedent = nullptr;
// Qt may already log from a thread of its own while the platform starts.
std::mutex gVerrou;
std::vector<MessageRetenu> gRetenus;

// The line, without its newline, for the X display named nomAffichage; an
// empty name means DISPLAY is not set.
std::string MessageSansAffichage(const std::string& nomAffichage) {
  if (nomAffichage.empty())
    return "vrillonet : aucun affichage à joindre, DISPLAY n'est pas définie";
  return "vrillonet : impossible de joindre l'affichage « " + nomAffichage + " »";
}

bool XcbAParle() {
  for (const MessageRetenu& message : gRetenus)
    if (message.categorie == kCategorieXcb) return true;
  return false;
}

// The context as Qt gave it: a field it left null stays null.
const char* Champ(const std::string& texte) {
  return texte.empty() ? nullptr : texte.c_str();
}

void Transmet(const MessageRetenu& message) {
  const QMessageLogContext contexte(Champ(message.fichier), message.ligne, Champ(message.fonction),
                                    Champ(message.categorie));
  gPrecedent(message.type, contexte, message.texte);
}

std::string Texte(const char* chaine) {
  return chaine ? chaine : "";
}

void Retient(QtMsgType type, const QMessageLogContext& contexte, const QString& texte) {
  const std::lock_guard<std::mutex> verrou(gVerrou);
  if (type == QtFatalMsg && XcbAParle()) {
    const std::string ligne = MessageSansAffichage(qgetenv("DISPLAY").toStdString());
    std::fprintf(stderr, "%s\n", ligne.c_str());
    // Nothing was built yet that needs its destructor: end here, without
    // the abort that follows a fatal message.
    std::_Exit(1);
  }
  gRetenus.push_back({type, Texte(contexte.file), Texte(contexte.function),
                      Texte(contexte.category), contexte.line, texte});
  if (type == QtFatalMsg) {
    for (const MessageRetenu& message : gRetenus) Transmet(message);
  }
}

}  // namespace

AccesAffichage::AccesAffichage() : precedent_(qInstallMessageHandler(Retient)) {
  assert(gPrecedent == nullptr && "one watch at a time");
  gPrecedent = precedent_;
}

AccesAffichage::~AccesAffichage() {
  Termine();
}

void AccesAffichage::Termine() {
  if (!enCours_) return;
  enCours_ = false;
  qInstallMessageHandler(precedent_);
  const std::lock_guard<std::mutex> verrou(gVerrou);
  for (const MessageRetenu& message : gRetenus) Transmet(message);
  gRetenus.clear();
  gPrecedent = nullptr;
}
