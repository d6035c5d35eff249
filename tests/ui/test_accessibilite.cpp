// The main window as assistive technology sees it: names, roles and places,
// the press action of the tile views, and the events a move raises.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <vector>

#include "Accessibilite.h"
#include "Aide.h"
#include "Doublures.h"
#include "Plateau.h"

namespace {

QAccessibleInterface* Interface(QObject* objet) {
  return QAccessible::queryAccessibleInterface(objet);
}

QString Nom(QObject* objet) {
  QAccessibleInterface* i = Interface(objet);
  return i ? i->text(QAccessible::Name) : QStringLiteral("<no interface>");
}

// The window's accessible child that is a group, or nullptr.
QAccessibleInterface* Groupe(TForm1& f) {
  QAccessibleInterface* fenetre = Interface(&f);
  for (int i = 0; i < fenetre->childCount(); ++i)
    if (fenetre->child(i)->role() == QAccessible::Grouping) return fenetre->child(i);
  return nullptr;
}

// The board as the group's children read it, in the board's text form.
QString TexteAccessible(TForm1& f) {
  QAccessibleInterface* groupe = Groupe(f);
  QStringList cases;
  for (int i = 0; i < groupe->childCount(); ++i) {
    const QString nom = groupe->child(i)->text(QAccessible::Name);
    cases << (nom == "Case vide" ? QStringLiteral(".") : nom);
    if ((i + 1) % f.damier.Cote == 0 && i + 1 < groupe->childCount()) cases << QStringLiteral("/");
  }
  return cases.join(' ');
}

// Presses through the accessible action and lets the queued click run.
void Presse(QObject* objet) {
  QAccessibleActionInterface* actions = Interface(objet)->actionInterface();
  ASSERT_NE(actions, nullptr);
  actions->doAction(QAccessibleActionInterface::pressAction());
  QCoreApplication::processEvents();
}

// Every announcement while it lives: the object and, for name changes, the
// name at that moment. Qt's own update handler would hear nothing here: Qt
// drops events while no accessibility bus is active, as on this platform.
class Enregistreur {
public:
  struct Evenement {
    QObject* objet;
    QAccessible::Event type;
    QString nom;
  };

  Enregistreur() {
    instance_ = this;
    precedent_ = InstalleEcouteur(&Enregistreur::Recoit);
  }
  ~Enregistreur() {
    InstalleEcouteur(precedent_);
    instance_ = nullptr;
  }
  Enregistreur(const Enregistreur&) = delete;
  Enregistreur& operator=(const Enregistreur&) = delete;

  // The names announced, in order, as "object: name".
  QStringList Noms() const {
    QStringList noms;
    for (const Evenement& e : evenements)
      if (e.type == QAccessible::NameChanged) noms << e.objet->objectName() + ": " + e.nom;
    return noms;
  }

  std::vector<Evenement> evenements;

private:
  static void Recoit(QAccessibleEvent* e) {
    QAccessibleInterface* i = e->accessibleInterface();
    instance_->evenements.push_back(
        {e->object(), e->type(), i ? i->text(QAccessible::Name) : QString()});
  }

  static inline Enregistreur* instance_ = nullptr;
  QAccessible::UpdateHandler precedent_ = nullptr;
};

// A game in progress on a given arrangement, the clock stopped.
TForm1& Partie(Banc& banc, const QString& plateau) {
  TForm1& f = banc.Montre();
  f.melangerClick();
  f.Timer1->stop();
  PeintPlateau(f, plateau);
  return f;
}

void NommeLesObjets(TForm1& f) {
  f.Lscore->setObjectName(QStringLiteral("Lscore"));
  f.Ltemps->setObjectName(QStringLiteral("Ltemps"));
  f.Shape1->setObjectName(QStringLiteral("Shape1"));
}

}  // namespace

TEST(Accessibilite, TileViewsAreButtonsNamedByTheirTileAndDescribedByTheirPlace) {
  const struct {
    int cellule;
    const char* nom;
    const char* place;
  } cas[] = {
      {1, "1", "ligne 1, colonne 1"},  {4, "4", "ligne 1, colonne 4"},
      {5, "5", "ligne 2, colonne 1"},  {7, "7", "ligne 2, colonne 3"},
      {15, "15", "ligne 4, colonne 3"}, {16, "Case vide", "ligne 4, colonne 4"},
  };
  Banc banc;
  TForm1& f = banc.Montre();
  for (const auto& c : cas) {
    SCOPED_TRACE(c.cellule);
    QAccessibleInterface* i = Interface(f.Vue(c.cellule));
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(i->role(), QAccessible::Button);
    EXPECT_EQ(i->text(QAccessible::Name), c.nom);
    EXPECT_EQ(i->text(QAccessible::Description), c.place);
    EXPECT_EQ(i->actionInterface()->actionNames(),
              QStringList{QAccessibleActionInterface::pressAction()});
    EXPECT_FALSE(i->state().focusable) << "a tile must not join the tab order";
    EXPECT_EQ(f.Vue(c.cellule)->focusPolicy(), Qt::NoFocus);
  }
}

TEST(Accessibilite, NamesFollowTheCaptionsAfterAMove) {
  Banc banc;
  TForm1& f = Partie(banc, "1 2 3 4 / 5 6 7 8 / 9 10 11 12 / 13 15 14 .");
  f.Image_0Click(f.Vue(13));  // 13, 15 and 14 slide right
  EXPECT_EQ(TexteAccessible(f), "1 2 3 4 / 5 6 7 8 / 9 10 11 12 / . 13 15 14");
  EXPECT_EQ(Nom(f.Vue(13)), "Case vide");
  EXPECT_EQ(Interface(f.Vue(13))->text(QAccessible::Description), "ligne 4, colonne 1");
  EXPECT_EQ(Nom(f.Vue(16)), "14");
  EXPECT_EQ(Nom(f.Lscore), "Score : 13");
}

TEST(Accessibilite, TheBoardIsANamedGroupHoldingTheTilesInCellOrder) {
  for (const int cote : {4, 6, 10}) {
    SCOPED_TRACE(cote);
    Banc banc;
    banc.form->RadioGroup1->Tag = cote;
    TForm1& f = banc.Montre();
    QAccessibleInterface* fenetre = Interface(&f);
    QAccessibleInterface* groupe = Groupe(f);
    ASSERT_NE(groupe, nullptr);
    EXPECT_EQ(groupe->object(), f.Shape1);
    EXPECT_EQ(groupe->text(QAccessible::Name), QStringLiteral("Plateau %1 x %1").arg(cote));
    EXPECT_EQ(groupe->parent(), fenetre);
    ASSERT_EQ(groupe->childCount(), cote * cote);
    for (int c = 1; c <= cote * cote; ++c) {
      QAccessibleInterface* vue = Interface(f.Vue(c));
      ASSERT_EQ(groupe->child(c - 1), vue) << "cell " << c;
      EXPECT_EQ(groupe->indexOfChild(vue), c - 1);
      EXPECT_EQ(vue->parent(), groupe);
      EXPECT_EQ(fenetre->indexOfChild(vue), -1) << "cell " << c << " listed beside the board";
    }
    // The window lists the group once, nothing twice, and not the template.
    for (int i = 0; i < fenetre->childCount(); ++i)
      EXPECT_EQ(fenetre->indexOfChild(fenetre->child(i)), i);
    EXPECT_EQ(fenetre->indexOfChild(Interface(f.Image_0)), -1);
  }
}

TEST(Accessibilite, AChangeOfSizeGivesANewGroupOfNewButtons) {
  Banc banc;
  TForm1& f = banc.Montre();
  Enregistreur enregistreur;  // the new views are made while a reader listens
  NommeLesObjets(f);
  banc.dialogues.reponses = {true};
  f.RadioGroup1->SetItemIndex(1);
  ASSERT_EQ(f.damier.Cote, 6);
  QAccessibleInterface* groupe = Groupe(f);
  EXPECT_EQ(groupe->text(QAccessible::Name), "Plateau 6 x 6");
  ASSERT_EQ(groupe->childCount(), 36);
  for (int c = 1; c <= 36; ++c) {
    EXPECT_EQ(groupe->child(c - 1)->role(), QAccessible::Button) << "cell " << c;
    EXPECT_EQ(groupe->child(c - 1)->object(), f.Vue(c));
  }
  EXPECT_EQ(Interface(f.Vue(36))->text(QAccessible::Description), "ligne 6, colonne 6");
  EXPECT_TRUE(enregistreur.Noms().contains("Shape1: Plateau 6 x 6"));
}

// The confirmation runs after the reader's call has returned, and the
// answer is what a click would get.
TEST(Accessibilite, ASizeItemIsToggledThroughItsActionOnceTheCallHasReturned) {
  Banc banc;
  TForm1& f = banc.Montre();
  QAccessibleInterface* item = Interface(f.RadioGroup1->Item(1));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->role(), QAccessible::RadioButton);
  EXPECT_EQ(item->text(QAccessible::Name), "6 x 6");
  EXPECT_TRUE(item->state().checkable);
  EXPECT_FALSE(item->state().checked);
  EXPECT_TRUE(Interface(f.RadioGroup1->Item(0))->state().checked);
  banc.dialogues.reponses = {true};
  item->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  EXPECT_TRUE(banc.dialogues.questions.isEmpty()) << "the confirmation ran inside the call";
  QCoreApplication::processEvents();
  EXPECT_EQ(banc.dialogues.questions.size(), 1);
  EXPECT_EQ(f.damier.Cote, 6);
  EXPECT_TRUE(item->state().checked);
}

TEST(Accessibilite, LabelsButtonAndPictureReadAsThePlayerSeesThem) {
  Banc banc;
  TForm1& f = banc.Montre();
  const struct {
    QObject* objet;
    QAccessible::Role role;
    const char* nom;
  } cas[] = {
      {f.Lscore, QAccessible::StaticText, "Score : 0"},
      {f.Ltemps, QAccessible::StaticText, "Temps : 00:00"},
      {f.Label1, QAccessible::StaticText, "Score"},
      {f.Btnaide, QAccessible::Button, "Aide"},
      {f.Image1, QAccessible::Graphic, "Vrillonet"},
      {f.melanger, QAccessible::Button, "Mélanger"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    ASSERT_NE(Interface(c.objet), nullptr);
    EXPECT_EQ(Interface(c.objet)->role(), c.role);
    EXPECT_EQ(Nom(c.objet), c.nom);
  }
  f.melangerClick();
  f.Timer1->stop();
  banc.seconde = 1;
  f.Timer1Timer();
  EXPECT_EQ(Nom(f.Ltemps), "Temps : 00:01");
}

TEST(Accessibilite, TheHelpTextIsReadable) {
  TForm2 aide;
  QAccessibleInterface* memo = Interface(aide.MoAide);
  ASSERT_NE(memo, nullptr);
  ASSERT_NE(memo->textInterface(), nullptr);
  const QString texte = memo->textInterface()->text(0, memo->textInterface()->characterCount());
  EXPECT_TRUE(texte.contains("Jeu de taquin classique comme ceux")) << texte.toStdString();
  EXPECT_TRUE(texte.contains("Copyright © Vrillonet - novembre 2000"));
  EXPECT_NE(Interface(aide.Panel1)->role(), QAccessible::Button);
  EXPECT_EQ(Nom(aide.BtnOk), "OK");
}

TEST(Accessibilite, AMessageBoxIsReadAndClosedThroughItsOkAction) {
  DialoguesQt dialogues;
  QString lu;
  bool ouverte = false;
  auto* sonde = new QTimer;
  QObject::connect(sonde, &QTimer::timeout, [&, sonde] {
    auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!boite || !boite->isVisible()) return;
    sonde->stop();
    sonde->deleteLater();
    ouverte = true;
    // Its text as a reader finds it: some static text inside the box.
    QAccessibleInterface* i = Interface(boite);
    for (int k = 0; k < i->childCount(); ++k)
      if (i->child(k)->role() == QAccessible::StaticText) lu += i->child(k)->text(QAccessible::Name);
    for (QAbstractButton* bouton : boite->buttons())
      Interface(bouton)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  });
  sonde->start(10);
  QTimer garde;  // closes the box if the action did not, so the test fails instead of hanging
  garde.setSingleShot(true);
  QObject::connect(&garde, &QTimer::timeout, [] {
    if (QWidget* w = QApplication::activeModalWidget()) w->close();
  });
  garde.start(5000);
  dialogues.ShowMessage("Il faut mélanger avant de commencer.");
  EXPECT_TRUE(ouverte);
  EXPECT_TRUE(garde.isActive()) << "the OK action did not close the box";
  EXPECT_EQ(lu, "Il faut mélanger avant de commencer.");
}

// The press action and a mouse click, each on its own window in the same
// state, must leave the same board, score, flags, messages and beeps.
TEST(Accessibilite, PressingATileDoesWhatAClickDoes) {
  const struct {
    const char* nom;
    const char* plateau;  // nullptr: no game yet
    int cellule;
    std::function<void(TForm1&)> avant;
  } cas[] = {
      {"before any shuffle", nullptr, 15, [](TForm1&) {}},
      {"a move of three tiles", "1 2 3 4 / 5 6 7 8 / 9 10 11 12 / 13 14 15 .", 4,
       [](TForm1&) {}},
      {"the blank", "1 2 3 4 / 5 6 7 8 / 9 10 11 12 / 13 14 . 15", 15, [](TForm1&) {}},
      {"out of line", "1 2 3 4 / 5 6 7 8 / 9 10 11 12 / 13 14 . 15", 1, [](TForm1&) {}},
      {"the winning move", "1 2 3 4 / 5 6 7 8 / 9 10 11 12 / 13 14 . 15", 16, [](TForm1&) {}},
      {"time out", "1 2 3 4 / 5 6 7 8 / 9 10 11 12 / 13 14 . 15", 16,
       [](TForm1& f) { f.etat.Minutes = 3; }},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    Banc parAction, parSouris;
    for (Banc* banc : {&parAction, &parSouris}) {
      if (c.plateau)
        Partie(*banc, c.plateau);
      else
        banc->Montre();
      c.avant(*banc->form);
    }
    Presse(parAction.form->Vue(c.cellule));
    QTest::mouseClick(parSouris.form->Vue(c.cellule), Qt::LeftButton);
    const TForm1& a = *parAction.form;
    const TForm1& s = *parSouris.form;
    EXPECT_EQ(TexteDuPlateau(a), TexteDuPlateau(s));
    EXPECT_EQ(a.Lscore->Caption(), s.Lscore->Caption());
    EXPECT_EQ(a.etat.Partie_En_Cours, s.etat.Partie_En_Cours);
    EXPECT_EQ(a.etat.Temps_Ecoule, s.etat.Temps_Ecoule);
    EXPECT_EQ(a.vtemps->isEnabled(), s.vtemps->isEnabled());
    EXPECT_EQ(parAction.dialogues.messages, parSouris.dialogues.messages);
    EXPECT_EQ(parAction.dialogues.bips, parSouris.dialogues.bips);
  }
}

TEST(Accessibilite, PressingATileMovesIt) {
  Banc banc;
  TForm1& f = Partie(banc, "1 2 3 4 / 5 6 7 8 / 9 10 11 12 / 13 14 15 .");
  Presse(f.Vue(12));
  EXPECT_EQ(TexteDuPlateau(f), "1 2 3 4 / 5 6 7 8 / 9 10 11 . / 13 14 15 12");
  EXPECT_EQ(TexteAccessible(f), TexteDuPlateau(f));
  EXPECT_EQ(Nom(f.Lscore), "Score : 11");
}

TEST(Accessibilite, AMoveAnnouncesTheChangedTilesAndTheScoreOnly) {
  Banc banc;
  TForm1& f = Partie(banc, "1 2 3 4 / 5 6 7 8 / 9 10 11 12 / 13 14 15 .");
  NommeLesObjets(f);
  Enregistreur enregistreur;
  f.Image_0Click(f.Vue(4));  // tiles of cells 12, 8 and 4 slide down
  EXPECT_EQ(enregistreur.Noms(),
            (QStringList{"Image_12: Case vide", "Image_16: 12", "Image_8: Case vide", "Image_12: 8",
                         "Image_4: Case vide", "Image_8: 4", "Lscore: Score : 3"}));
}

TEST(Accessibilite, TheClockAnnouncesEachNewTimeOnce) {
  Banc banc;
  TForm1& f = Partie(banc, "1 2 3 4 / 5 6 7 8 / 9 10 11 12 / 13 14 15 .");
  NommeLesObjets(f);
  Enregistreur enregistreur;
  for (const int seconde : {0, 1, 1, 1, 2}) {
    banc.seconde = seconde;
    f.Timer1Timer();
  }
  EXPECT_EQ(enregistreur.Noms(), (QStringList{"Ltemps: Temps : 00:01", "Ltemps: Temps : 00:02"}));
}

// The keyboard's cursor: the cell under it is the focused object, told by a
// focus event when the board takes the focus and at every arrow; a move
// renames it while it keeps the focus.
TEST(Accessibilite, TheCellUnderTheCursorHoldsTheFocus) {
  Banc banc;
  TForm1& f = Partie(banc, "1 2 3 4 / 5 6 7 8 / 9 10 11 12 / 13 15 14 .");
  NommeLesObjets(f);
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  f.Btnaide->setFocus();
  Enregistreur enregistreur;
  const auto focus = [&] {
    QStringList objets;
    for (const auto& e : enregistreur.evenements)
      if (e.type == QAccessible::Focus) objets << e.objet->objectName();
    enregistreur.evenements.clear();
    return objets;
  };
  const auto focusees = [&] {
    QList<int> cellules;
    for (int c = 1; c <= 16; ++c)
      if (Interface(f.Vue(c))->state().focused) cellules << c;
    return cellules;
  };
  QTest::keyClick(f.Btnaide, Qt::Key_Tab);
  QCoreApplication::processEvents();  // the cell is told after Qt tells the frame
  EXPECT_EQ(focus(), QStringList{"Image_16"});
  EXPECT_EQ(focusees(), QList<int>{16});
  EXPECT_FALSE(Groupe(f)->state().focused) << "the focus is the cell's, not the board's";
  EXPECT_EQ(Groupe(f)->focusChild(), Interface(f.Vue(16)));

  QTest::keyClick(f.Shape1, Qt::Key_Left);
  EXPECT_EQ(focus(), QStringList{"Image_15"});
  EXPECT_EQ(focusees(), QList<int>{15});
  const QAccessible::Id identite = QAccessible::uniqueId(Interface(f.Vue(15)));
  QTest::keyClick(f.Shape1, Qt::Key_Return);
  EXPECT_TRUE(enregistreur.Noms().contains("Image_15: Case vide"));
  EXPECT_EQ(focusees(), QList<int>{15});
  // A reader follows the cell already and would not read it again: the cell
  // takes a new identity, told as a new focus.
  EXPECT_EQ(focus(), QStringList{"Image_15"});
  EXPECT_NE(QAccessible::uniqueId(Interface(f.Vue(15))), identite);
  QTest::keyClick(f.Shape1, Qt::Key_Return);  // the blank: a beep, nothing renamed
  EXPECT_EQ(banc.dialogues.bips, 1);
  EXPECT_TRUE(focus().isEmpty());
  QTest::keyClick(f.Shape1, Qt::Key_Left);
  QTest::keyClick(f.Shape1, Qt::Key_Down);  // against the bottom edge: no step, no event
  EXPECT_EQ(focus(), QStringList{"Image_14"});

  QTest::keyClick(f.Shape1, Qt::Key_Backtab);
  QCoreApplication::processEvents();
  EXPECT_TRUE(focusees().isEmpty());
  EXPECT_TRUE(focus().isEmpty());
  EXPECT_EQ(Groupe(f)->focusChild(), nullptr);
}

// The score and the clock, in a status bar that a screen reader reads on
// request; the bar adds no pixel.
TEST(Accessibilite, TheScoreAndTheClockAreTheWindowsStatusBar) {
  Banc banc;
  TForm1& f = banc.Montre();
  const QImage avant = f.grab().toImage();
  QAccessibleInterface* fenetre = Interface(&f);
  QAccessibleInterface* barre = nullptr;
  for (int i = 0; i < fenetre->childCount(); ++i)
    if (fenetre->child(i)->role() == QAccessible::StatusBar) barre = fenetre->child(i);
  ASSERT_NE(barre, nullptr);
  EXPECT_EQ(barre->parent(), fenetre);
  ASSERT_EQ(barre->childCount(), 2);
  EXPECT_EQ(barre->child(0), Interface(f.Lscore));
  EXPECT_EQ(barre->child(1), Interface(f.Ltemps));
  for (QObject* compteur : {static_cast<QObject*>(f.Lscore), static_cast<QObject*>(f.Ltemps)}) {
    EXPECT_EQ(Interface(compteur)->parent(), barre);
    EXPECT_EQ(fenetre->indexOfChild(Interface(compteur)), -1) << "listed twice";
    EXPECT_TRUE(barre->rect().contains(Interface(compteur)->rect()));
  }
  EXPECT_FALSE(barre->state().invisible);
  EXPECT_EQ(Nom(f.Lscore), "Score : 0");
  EXPECT_EQ(f.grab().toImage(), avant);
}

TEST(Accessibilite, TheTimeLimitIsNamedAndReadsItsNumber) {
  Banc banc;
  TForm1& f = banc.Montre();
  const QString bulle = f.vtemps->toolTip();
  QAccessibleInterface* i = Interface(f.vtemps);
  EXPECT_EQ(i->role(), QAccessible::SpinBox);
  EXPECT_EQ(i->text(QAccessible::Name), "Temps imparti");
  ASSERT_NE(i->valueInterface(), nullptr);
  EXPECT_EQ(i->valueInterface()->currentValue().toInt(), 3);
  f.vtemps->setValue(17);
  EXPECT_EQ(i->valueInterface()->currentValue().toInt(), 17);
  EXPECT_EQ(i->text(QAccessible::Value), "17");
  EXPECT_EQ(f.vtemps->toolTip(), bulle);
  EXPECT_EQ(bulle, "Temps imparti pour jouer.\r\nParamètre non modifiable\r\nen cours de partie.");
}
