#include "Accessibilite.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QApplication>
#include <QKeySequence>
#include <QMetaObject>
#include <QRadioButton>

#include "Controles.h"
#include "Unit1.h"

namespace {

const QString NomCaseVide = QStringLiteral("Case vide");
const QString NomBarreEtat = QStringLiteral("BarreEtat");

QAccessible::UpdateHandler ecouteur_ = nullptr;

// The main window a control belongs to; nullptr for the help window's
// controls, whose button bar is a panel too.
TForm1* Fenetre(const QObject* controle) {
  return qobject_cast<TForm1*>(controle->parent());
}

// A tile view: a panel of the main window other than the hidden template.
bool EstCase(const QObject* objet) {
  const TForm1* fenetre = Fenetre(objet);
  return fenetre && qobject_cast<const TPanel*>(objet) && objet != fenetre->Image_0;
}

// The tile views in cell order: they are created in that order, and each
// board's views after the last board's are gone.
QObjectList Cases(const TForm1* fenetre) {
  QObjectList cases;
  for (QObject* enfant : fenetre->children())
    if (EstCase(enfant)) cases << enfant;
  return cases;
}

// Whether the main window takes an action now, as it takes a click: not
// while a modal box or the help window is open, nor once the quit has begun.
// A refused action is not listed either: Qt's bridge answers a reader's
// call with true for every action listed, and with an error otherwise.
bool PrendUneAction(const QWidget* controle) {
  const auto* fenetre = qobject_cast<const TForm1*>(controle->window());
  return fenetre && !fenetre->EnSortie() && !QApplication::activeModalWidget();
}

QStringList SiPrendUneAction(const QWidget* controle, const QStringList& actions) {
  return PrendUneAction(controle) ? actions : QStringList();
}

// Runs the click once the reader's call has returned, so that a box it
// opens does not hold up the reader; asked again then, since an action
// queued before it may have opened a box meanwhile.
template <class Controle>
void CliqueApresLAppel(Controle* controle, void (Controle::*clic)()) {
  if (!PrendUneAction(controle)) return;
  QMetaObject::invokeMethod(
      controle,
      [controle, clic] {
        if (PrendUneAction(controle)) (controle->*clic)();
      },
      Qt::QueuedConnection);
}

QAccessibleInterface* Enfant(const QObjectList& enfants, int index) {
  return index >= 0 && index < enfants.size()
             ? QAccessible::queryAccessibleInterface(enfants.at(index))
             : nullptr;
}

int IndexDe(const QObjectList& enfants, const QAccessibleInterface* enfant) {
  return enfant ? enfants.indexOf(enfant->object()) : -1;
}

// The score and the clock, which a screen reader reads as the window's status.
QObjectList Compteurs(const TForm1* fenetre) {
  return {fenetre->Lscore, fenetre->Ltemps};
}

bool EstCompteur(const QObject* objet) {
  const TForm1* fenetre = Fenetre(objet);
  return fenetre && Compteurs(fenetre).contains(objet);
}

// The object that stands for the status bar: made the first time a reader
// asks, so that nothing of it exists while none runs. It draws nothing.
QObject* BarreEtat(TForm1* fenetre) {
  QObject* barre = fenetre->findChild<QObject*>(NomBarreEtat, Qt::FindDirectChildrenOnly);
  if (!barre) {
    barre = new QObject(fenetre);
    barre->setObjectName(NomBarreEtat);
  }
  return barre;
}

bool EstBarreEtat(const QObject* objet) {
  return Fenetre(objet) && objet->objectName() == NomBarreEtat && !objet->isWidgetType();
}

// The main window holds its controls as Qt lists them, but the tile views
// sit in the board group rather than beside it, the score and the clock in
// the status bar, and the template, never shown, is left out.
class FenetreAccessible final : public QAccessibleWidget {
public:
  explicit FenetreAccessible(TForm1* fenetre) : QAccessibleWidget(fenetre, QAccessible::Window) {}

  int childCount() const override { return Enfants().size(); }
  QAccessibleInterface* child(int index) const override { return Enfant(Enfants(), index); }
  int indexOfChild(const QAccessibleInterface* enfant) const override {
    return IndexDe(Enfants(), enfant);
  }

private:
  QObjectList Enfants() const {
    auto* fenetre = static_cast<TForm1*>(widget());
    QObjectList enfants;
    for (QObject* objet : fenetre->children()) {
      const auto* controle = qobject_cast<QWidget*>(objet);
      if (controle && !controle->isWindow() && !EstCase(controle) && !EstCompteur(controle) &&
          controle != fenetre->Image_0)
        enfants << objet;
    }
    return enfants << BarreEtat(fenetre);
  }
};

// The frame around the board stands for the board: a group named by its
// size that holds the tile views.
class PlateauAccessible final : public QAccessibleWidget {
public:
  explicit PlateauAccessible(TShape* cadre) : QAccessibleWidget(cadre, QAccessible::Grouping) {}

  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name) return QAccessibleWidget::text(t);
    const Damier& damier = Fenetre(widget())->damier;
    return QStringLiteral("Plateau %1 x %2").arg(damier.Modulo).arg(damier.NbLignes);
  }
  // The frame holds Qt's focus, but the cell under the cursor is what has it.
  QAccessible::State state() const override {
    QAccessible::State etat = QAccessibleWidget::state();
    etat.focused = false;
    return etat;
  }
  QAccessibleInterface* focusChild() const override {
    const TForm1* fenetre = Fenetre(widget());
    const std::int32_t cellule = fenetre->CaseDuCurseur();
    return cellule ? QAccessible::queryAccessibleInterface(fenetre->Vue(cellule)) : nullptr;
  }
  int childCount() const override { return Cases(Fenetre(widget())).size(); }
  QAccessibleInterface* child(int index) const override {
    return Enfant(Cases(Fenetre(widget())), index);
  }
  int indexOfChild(const QAccessibleInterface* enfant) const override {
    return IndexDe(Cases(Fenetre(widget())), enfant);
  }
};

// A tile view: a button named by its tile, described by its place, whose
// press is a click.
class CaseAccessible final : public QAccessibleWidget {
public:
  explicit CaseAccessible(TPanel* vue) : QAccessibleWidget(vue, QAccessible::Button) {}

  QString text(QAccessible::Text t) const override {
    switch (t) {
      case QAccessible::Name:
        return Vue()->Caption().isEmpty() ? NomCaseVide : Vue()->Caption();
      case QAccessible::Description:
        return Place();
      default:
        return QAccessibleWidget::text(t);
    }
  }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(Fenetre(widget())->Shape1);
  }
  QAccessible::State state() const override {
    QAccessible::State etat = QAccessibleWidget::state();
    etat.focused = Vue()->Tag == Fenetre(widget())->CaseDuCurseur();
    return etat;
  }

  QStringList actionNames() const override { return SiPrendUneAction(Vue(), {pressAction()}); }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }
  void doAction(const QString& action) override {
    if (action == pressAction()) CliqueApresLAppel(Vue(), &TPanel::Click);
  }

private:
  TPanel* Vue() const { return static_cast<TPanel*>(widget()); }

  // Row and column counted from 1, as the views were laid out from the tag.
  QString Place() const {
    const int cellule = Vue()->Tag;
    const int colonnes = Fenetre(widget())->damier.Modulo;
    if (cellule < 1 || colonnes < 1) return {};
    return QStringLiteral("ligne %1, colonne %2")
        .arg((cellule - 1) / colonnes + 1)
        .arg((cellule - 1) % colonnes + 1);
  }
};

// The status bar: a role and a place for the score and the clock, which a
// screen reader reads when asked for the window's status.
class BarreAccessible final : public QAccessibleObject {
public:
  explicit BarreAccessible(QObject* barre) : QAccessibleObject(barre) {}

  QAccessible::Role role() const override { return QAccessible::StatusBar; }
  QAccessible::State state() const override { return {}; }
  QString text(QAccessible::Text) const override { return {}; }
  QRect rect() const override {
    QRect zone;
    for (int i = 0; i < childCount(); ++i) zone |= child(i)->rect();
    return zone;
  }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(Fenetre(object()));
  }
  int childCount() const override { return Compteurs(Fenetre(object())).size(); }
  QAccessibleInterface* child(int index) const override {
    return Enfant(Compteurs(Fenetre(object())), index);
  }
  int indexOfChild(const QAccessibleInterface* enfant) const override {
    return IndexDe(Compteurs(Fenetre(object())), enfant);
  }
};

// A label reads as its caption, after the caption of the label that names it.
class EtiquetteAccessible final : public QAccessibleWidget {
public:
  explicit EtiquetteAccessible(TLabel* etiquette)
      : QAccessibleWidget(etiquette, QAccessible::StaticText) {}

  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name) return QAccessibleWidget::text(t);
    const auto* etiquette = static_cast<const TLabel*>(widget());
    const TLabel* libelle = etiquette->Libelle();
    return libelle ? libelle->Caption() + QStringLiteral(" : ") + etiquette->Caption()
                   : etiquette->Caption();
  }
  QAccessibleInterface* parent() const override {
    TForm1* fenetre = Fenetre(widget());
    return EstCompteur(widget()) ? QAccessible::queryAccessibleInterface(BarreEtat(fenetre))
                                 : QAccessibleWidget::parent();
  }
};

// A button of the main window whose action clicks it once the reader's call
// has returned, so that a box the click opens does not hold up the reader.
// It reads as its text without the mnemonic's mark, unless named otherwise.
class BoutonDeFenetre : public QAccessibleWidget {
public:
  BoutonDeFenetre(QAbstractButton* bouton, QAccessible::Role role, QString action)
      : QAccessibleWidget(bouton, role), action_(std::move(action)) {}

  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name || !Bouton()->accessibleName().isEmpty())
      return QAccessibleWidget::text(t);
    return QString(Bouton()->text()).remove(QLatin1Char('&'));
  }
  QStringList actionNames() const override {
    return SiPrendUneAction(Bouton(), QStringList{action_} + QAccessibleWidget::actionNames());
  }
  void doAction(const QString& action) override {
    if (action == action_)
      CliqueApresLAppel<QAbstractButton>(Bouton(), &QAbstractButton::click);
    else if (PrendUneAction(Bouton()))
      QAccessibleWidget::doAction(action);
  }

protected:
  QAbstractButton* Bouton() const { return static_cast<QAbstractButton*>(widget()); }

private:
  const QString action_;
};

// An item of a radio group. Qt's own toggle action clicks at once, inside
// the reader's call, and the confirmation that a change of board size asks
// would hold the reader until it closes.
class ItemAccessible final : public BoutonDeFenetre {
public:
  explicit ItemAccessible(QRadioButton* item)
      : BoutonDeFenetre(item, QAccessible::RadioButton, toggleAction()) {}

  QAccessible::State state() const override {
    QAccessible::State etat = QAccessibleWidget::state();
    etat.checkable = true;
    etat.checked = Bouton()->isChecked();
    return etat;
  }
};

// Mélanger, Quitter and the help button. Qt's own press clicks the help
// button inside the reader's call, whose reply then waits for the help to
// close.
class BoutonAccessible final : public BoutonDeFenetre {
public:
  explicit BoutonAccessible(QAbstractButton* bouton)
      : BoutonDeFenetre(bouton, QAccessible::Button, pressAction()) {}

  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Accelerator ? Raccourci() : BoutonDeFenetre::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State etat = QAccessibleWidget::state();
    etat.pressed = Bouton()->isDown();
    return etat;
  }
  QStringList keyBindingsForAction(const QString& action) const override {
    if (action == pressAction() && !Raccourci().isEmpty()) return {Raccourci()};
    return QAccessibleWidget::keyBindingsForAction(action);
  }

private:
  QString Raccourci() const { return Bouton()->shortcut().toString(QKeySequence::NativeText); }
};

// Qt asks with each class name of the object, the most derived first.
QAccessibleInterface* Fabrique(const QString& classe, QObject* objet) {
  if (classe == QLatin1String("TForm1")) return new FenetreAccessible(static_cast<TForm1*>(objet));
  if (classe == QLatin1String("TPanel") && EstCase(objet))
    return new CaseAccessible(static_cast<TPanel*>(objet));
  if (classe == QLatin1String("TShape") && Fenetre(objet) && Fenetre(objet)->Shape1 == objet)
    return new PlateauAccessible(static_cast<TShape*>(objet));
  if (classe == QLatin1String("TLabel")) return new EtiquetteAccessible(static_cast<TLabel*>(objet));
  if (classe == QLatin1String("QObject") && EstBarreEtat(objet)) return new BarreAccessible(objet);
  if (classe == QLatin1String("QRadioButton") && qobject_cast<TRadioGroup*>(objet->parent()))
    return new ItemAccessible(static_cast<QRadioButton*>(objet));
  if ((classe == QLatin1String("QPushButton") || classe == QLatin1String("QToolButton")) &&
      Fenetre(objet))
    return new BoutonAccessible(static_cast<QAbstractButton*>(objet));
  return nullptr;
}

}  // namespace

void InstalleAccessibilite() {
  static const bool installee = [] {
    QAccessible::installFactory(Fabrique);
    return true;
  }();
  (void)installee;
}

namespace {

// Announcements cost one test when nobody listens.
bool PersonneNEcoute() {
  return !ecouteur_ && !QAccessible::isActive();
}

void Annonce(QObject* objet, QAccessible::Event type) {
  if (PersonneNEcoute()) return;
  QAccessibleEvent evenement(objet, type);
  if (ecouteur_)
    ecouteur_(&evenement);
  else
    QAccessible::updateAccessibility(&evenement);
}

}  // namespace

void AnnonceNom(QObject* objet) {
  Annonce(objet, QAccessible::NameChanged);
}

void AnnonceFocus(QObject* objet) {
  Annonce(objet, QAccessible::Focus);
}

void AnnonceFocusRenouvele(QObject* objet) {
  if (PersonneNEcoute()) return;
  if (QAccessibleInterface* ancienne = QAccessible::queryAccessibleInterface(objet))
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(ancienne));
  AnnonceFocus(objet);
}

QAccessible::UpdateHandler InstalleEcouteur(QAccessible::UpdateHandler ecouteur) {
  const QAccessible::UpdateHandler precedent = ecouteur_;
  ecouteur_ = ecouteur;
  return precedent;
}
