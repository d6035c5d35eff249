// Input the main window refuses: everything once the quit has begun, and
// assistive technology's actions while a modal box or the help window is open.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <vector>

#include "Aide.h"
#include "ApercuClavier.h"
#include "Doublures.h"

namespace {

QAccessibleActionInterface* Actions(QObject* objet) {
  QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(objet);
  return interface ? interface->actionInterface() : nullptr;
}

// Runs an object's first listed action, as a reader's call does, then lets
// what it queued run. False when the object lists none: the reader's call
// would fail.
bool Agit(QObject* objet) {
  QAccessibleActionInterface* actions = Actions(objet);
  if (!actions || actions->actionNames().isEmpty()) return false;
  actions->doAction(actions->actionNames().first());
  QCoreApplication::processEvents();
  return true;
}

// Runs `action`, closing every modal window it opens; returns how many opened.
int ModauxOuverts(const std::function<void()>& action) {
  int ouverts = 0;
  const QWidget* dejaOuvert = QApplication::activeModalWidget();
  QTimer guetteur;
  guetteur.setInterval(0);
  QObject::connect(&guetteur, &QTimer::timeout, [&] {
    auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (modal && modal != dejaOuvert) {
      ++ouverts;
      modal->reject();
    }
  });
  guetteur.start();
  action();
  QCoreApplication::processEvents();
  return ouverts;
}

// Runs `pendant` inside the event loop of an open modal box, as events run
// while a real box waits for its answer, then closes the box.
void BoiteOuverte(const std::function<void()>& pendant) {
  QDialog boite;
  QTimer::singleShot(0, &boite, [&] {
    pendant();
    boite.accept();
  });
  boite.exec();
}

// The main window's objects that have an action, with what they are.
struct Acteur {
  const char* nom;
  std::function<QObject*(TForm1&)> objet;
};

const std::vector<Acteur> Acteurs = {
    {"a tile", [](TForm1& f) { return f.Vue(15); }},
    {"the 6 x 6 item", [](TForm1& f) { return f.RadioGroup1->Item(1); }},
    {"Mélanger", [](TForm1& f) { return f.melanger; }},
    {"Quitter", [](TForm1& f) { return f.Quitter; }},
    {"the help button", [](TForm1& f) { return f.Btnaide; }},
};

// A shown window in a game, the quit begun: the exit sequence hid it and
// took its board away, and its procedures (here recorded) are running.
TForm1& SortieCommencee(Banc& banc) {
  TForm1& f = banc.Montre();
  f.melangerClick();
  f.close();
  EXPECT_EQ(banc.sortie.codes, QList<int>{0});
  EXPECT_TRUE(f.EnSortie());
  return f;
}

}  // namespace

TEST(RefusEnSortie, NoInputReachesTheWindowOnceTheQuitHasBegun) {
  struct Entree {
    const char* nom;
    std::function<void(TForm1&)> geste;
  };
  const std::vector<Entree> entrees = {
      {"Mélanger's click, as the mnemonic's delayed one", [](TForm1& f) { f.melanger->click(); }},
      {"the help button's click", [](TForm1& f) { f.Btnaide->click(); }},
      {"F1", [](TForm1& f) { f.FormKeyDown(ToucheF1); }},
      {"a size item's click, answered yes", [](TForm1& f) { f.RadioGroup1->Item(1)->click(); }},
      {"Quitter's click", [](TForm1& f) { f.Quitter->click(); }},
      {"a tick of the clock", [](TForm1& f) { f.Timer1Timer(); }},
  };
  for (const Entree& e : entrees) {
    SCOPED_TRACE(e.nom);
    Banc banc;
    banc.dialogues.reponses = {true};
    TForm1& f = SortieCommencee(banc);
    banc.seconde = 30;
    const int modaux = ModauxOuverts([&] { e.geste(f); });

    EXPECT_EQ(modaux, 0);
    EXPECT_TRUE(banc.dialogues.messages.isEmpty());
    EXPECT_TRUE(banc.dialogues.questions.isEmpty());
    EXPECT_EQ(banc.sortie.codes, QList<int>{0});
    EXPECT_EQ(f.Form2, nullptr);
    EXPECT_EQ(f.damier.Cote, 4);
    EXPECT_EQ(f.RadioGroup1->ItemIndex(), 0);
    EXPECT_EQ(f.Ltemps->Caption(), "00:00");
  }
}

TEST(RefusEnSortie, TheHelpWindowTheExitDeletesLeavesNoPointerBehind) {
  Banc banc;
  TForm1& f = banc.Montre();
  ASSERT_EQ(ModauxOuverts([&] { f.BtnaideClick(); }), 1);
  ASSERT_NE(f.Form2, nullptr);
  f.close();
  delete f.Form2.data();  // as the exit sequence does, before the main window
  EXPECT_EQ(f.Form2, nullptr);

  // Through the reader's action and through a click, the help stays shut.
  EXPECT_EQ(ModauxOuverts([&] {
              EXPECT_FALSE(Agit(f.Btnaide));
              f.Btnaide->click();
            }),
            0);
  EXPECT_EQ(f.Form2, nullptr);
}

TEST(RefusActions, NoActionIsListedOrRunWhileABoxIsOpenOrOnceTheQuitHasBegun) {
  for (const Acteur& a : Acteurs) {
    SCOPED_TRACE(a.nom);
    Banc banc;
    TForm1& f = banc.Montre();
    QObject* objet = a.objet(f);
    ASSERT_NE(Actions(objet), nullptr);
    EXPECT_FALSE(Actions(objet)->actionNames().isEmpty());

    int modaux = 0;
    BoiteOuverte([&] {
      EXPECT_EQ(Actions(objet)->actionNames(), QStringList());
      // Run anyway, the action does nothing, now or once the box is closed.
      modaux = ModauxOuverts([&] {
        for (const QString& action : {QAccessibleActionInterface::pressAction(),
                                      QAccessibleActionInterface::toggleAction()})
          Actions(objet)->doAction(action);
      });
    });
    QCoreApplication::processEvents();
    EXPECT_EQ(modaux, 0);
    EXPECT_TRUE(banc.dialogues.messages.isEmpty());
    EXPECT_TRUE(banc.dialogues.questions.isEmpty());
    EXPECT_TRUE(banc.sortie.codes.isEmpty());
    EXPECT_FALSE(f.etat.Partie_En_Cours);
    EXPECT_EQ(f.Form2, nullptr);

    EXPECT_FALSE(Actions(objet)->actionNames().isEmpty());
    // The quit takes the tiles away; what stays lists nothing.
    const QPointer<QObject> reste(objet);
    f.close();
    if (reste) {
      EXPECT_EQ(Actions(reste)->actionNames(), QStringList());
    }
  }
}

TEST(RefusActions, PressesQueuedTogetherOpenOneBoxNotOneEach) {
  Banc banc;
  TForm1& f = banc.Montre();
  // Each box the presses open runs the presses still queued, as a real one does.
  banc.dialogues.pendantMessage = [] { BoiteOuverte([] { QCoreApplication::processEvents(); }); };
  banc.dialogues.pendantQuestion = banc.dialogues.pendantMessage;
  QAccessibleActionInterface* tuile = Actions(f.Vue(15));
  QAccessibleActionInterface* item = Actions(f.RadioGroup1->Item(1));
  for (int i = 0; i < 5; ++i) tuile->doAction(QAccessibleActionInterface::pressAction());
  QCoreApplication::processEvents();
  EXPECT_EQ(banc.dialogues.messages, QStringList{"Il faut mélanger avant de commencer."});

  for (int i = 0; i < 20; ++i) item->doAction(QAccessibleActionInterface::toggleAction());
  QCoreApplication::processEvents();
  EXPECT_EQ(banc.dialogues.questions.size(), 1);
  EXPECT_EQ(f.damier.Cote, 4);  // answered no
}

TEST(RefusActions, TheHelpButtonsPressReturnsBeforeTheHelpOpens) {
  Banc banc;
  TForm1& f = banc.Montre();
  // The help window is built at its first opening: none yet when the call
  // returns means the help had not opened inside it.
  bool construiteDansLAppel = true;
  const int modaux = ModauxOuverts([&] {
    Actions(f.Btnaide)->doAction(QAccessibleActionInterface::pressAction());
    construiteDansLAppel = f.Form2 != nullptr;
  });
  EXPECT_FALSE(construiteDansLAppel);
  EXPECT_EQ(modaux, 1);
  EXPECT_NE(f.Form2, nullptr);
}

TEST(RefusActions, TheMainWindowsButtonsReadAsBefore) {
  Banc banc;
  TForm1& f = banc.Montre();
  struct Lecture {
    QAbstractButton* bouton;
    const char* nom;
    const char* raccourci;
  };
  for (const Lecture& l : {Lecture{f.melanger, "Mélanger", "Alt+M"}, Lecture{f.Quitter, "Quitter", "Alt+Q"},
                           Lecture{f.Btnaide, "Aide", ""}}) {
    SCOPED_TRACE(l.nom);
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(l.bouton);
    EXPECT_EQ(i->role(), QAccessible::Button);
    EXPECT_EQ(i->text(QAccessible::Name), QString::fromUtf8(l.nom));
    EXPECT_EQ(i->text(QAccessible::Accelerator), QString::fromUtf8(l.raccourci));
    EXPECT_EQ(i->text(QAccessible::Description), l.bouton->toolTip());
    EXPECT_EQ(i->actionInterface()->actionNames().value(0), QAccessibleActionInterface::pressAction());
  }
}
