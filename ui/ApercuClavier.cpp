#include "ApercuClavier.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <algorithm>
#include <vector>

int CodeVirtuel(int cleQt) {
  if (cleQt >= Qt::Key_F1 && cleQt <= Qt::Key_F24) return ToucheF1 + (cleQt - Qt::Key_F1);
  if (cleQt == Qt::Key_Escape) return ToucheEchap;
  return 0;
}

namespace {

// One application-wide filter serves every window's preview. A window may be
// created while a key is dispatched (the help window, on the first F1); a
// filter installed then would shift Qt's list of filters under its feet, and
// Qt would hand the same key to the first filter once more.
class Distributeur final : public QObject {
public:
  static Distributeur& Instance() {
    static auto* instance = new Distributeur;  // never destroyed: windows may outlive statics
    return *instance;
  }
  void Inscrit(ApercuClavier* apercu) { apercus_.push_back(apercu); }
  void Retire(ApercuClavier* apercu) {
    apercus_.erase(std::remove(apercus_.begin(), apercus_.end(), apercu), apercus_.end());
  }

protected:
  bool eventFilter(QObject* objet, QEvent* evenement) override {
    if (evenement->type() != QEvent::KeyPress || !objet->isWidgetType()) return false;
    auto* cible = static_cast<QWidget*>(objet);
    const auto apercu = std::find_if(apercus_.begin(), apercus_.end(), [cible](ApercuClavier* a) {
      return a->Fenetre() == cible->window();
    });
    if (apercu != apercus_.end()) (*apercu)->Recoit(cible, static_cast<QKeyEvent*>(evenement)->key());
    return false;
  }

private:
  Distributeur() { qApp->installEventFilter(this); }
  std::vector<ApercuClavier*> apercus_;
};

}  // namespace

ApercuClavier::ApercuClavier(QWidget* fenetre, std::function<void(int)> surTouche)
    : QObject(fenetre), fenetre_(fenetre), surTouche_(std::move(surTouche)) {
  Distributeur::Instance().Inscrit(this);
}

ApercuClavier::~ApercuClavier() {
  Distributeur::Instance().Retire(this);
}

void ApercuClavier::Recoit(QWidget* cible, int cleQt) {
  // An unhandled key travels up to the parents; act only at its first receiver.
  QWidget* focus = fenetre_->focusWidget();
  if (cible != (focus ? focus : fenetre_)) return;
  surTouche_(CodeVirtuel(cleQt));
}
