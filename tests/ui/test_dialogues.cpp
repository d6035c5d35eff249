// The real message boxes, closed by a timer the way a player would.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "Dialogues.h"

namespace {

// Runs agir on the modal box once it is open, from the box's own loop.
void QuandLaBoiteEstOuverte(std::function<void(QMessageBox*)> agir) {
  // The probe ticks every 10 ms, so it fires from inside the modal box's own event loop while the
  // dialog call that follows is still blocked. It lives on the heap because it must outlive this
  // function.
  auto* sonde = new QTimer;
  QObject::connect(sonde, &QTimer::timeout, [sonde, agir] {
    auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // Early ticks find either no modal box or one not yet shown, and simply wait for the next
    // tick.
    if (!boite || !boite->isVisible()) return;
    // The probe is stopped before agir runs, so agir is called once for each probe.
    sonde->stop();
    sonde->deleteLater();
    agir(boite);
  });
  sonde->start(10);
}

QStringList Libelles(const QMessageBox* boite) {
  QStringList libelles;
  for (const QAbstractButton* b : boite->buttons()) libelles << b->text();
  return libelles;
}

}  // namespace

TEST(VraiesBoites, MessageHasOneOkButtonAndTheApplicationTitle) {
  DialoguesQt dialogues;
  QString titre, texte;
  QStringList boutons;
  QMessageBox::Icon icone{};
  QuandLaBoiteEstOuverte([&](QMessageBox* b) {
    titre = b->windowTitle();
    texte = b->text();
    boutons = Libelles(b);
    icone = b->icon();
    // Return closes the box, which lets ShowMessage return; without a closing action the test
    // would hang in the modal loop.
    QTest::keyClick(b, Qt::Key_Return);
  });
  dialogues.ShowMessage("Le temps imparti est écoulé.\r\nIl faut mélanger pour recommencer.");
  EXPECT_EQ(titre, "Vrillonet");
  // The \r\n passed in comes out as \n in the box.
  EXPECT_EQ(texte, "Le temps imparti est écoulé.\nIl faut mélanger pour recommencer.");
  EXPECT_EQ(boutons.size(), 1);
  EXPECT_EQ(icone, QMessageBox::NoIcon);
  // Once the box is closed, no modal widget is left behind.
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(VraiesBoites, ErrorShowsTheErrorIcon) {
  DialoguesQt dialogues;
  QMessageBox::Icon icone{};
  QString titre;
  QuandLaBoiteEstOuverte([&](QMessageBox* b) {
    icone = b->icon();
    titre = b->windowTitle();
    QTest::keyClick(b, Qt::Key_Return);
  });
  dialogues.Erreur("Ne peut écrire dans /tmp/x.ini.");
  EXPECT_EQ(icone, QMessageBox::Critical);
  EXPECT_EQ(titre, "Vrillonet");
}

TEST(VraiesBoites, ConfirmationAnswers) {
  const struct {
    const char* nom;
    std::function<void(QMessageBox*)> reponse;
    bool oui;
  } cas[] = {
      {"Enter presses the default button", [](QMessageBox* b) { QTest::keyClick(b, Qt::Key_Return); }, true},
      {"Escape is Non", [](QMessageBox* b) { QTest::keyClick(b, Qt::Key_Escape); }, false},
      {"closing the box is Non", [](QMessageBox* b) { b->close(); }, false},
      {"a click on Non", [](QMessageBox* b) { b->buttons().at(1)->click(); }, false},
  };
  // The click on Non takes the second button, which relies on the Oui, Non order checked below.
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    DialoguesQt dialogues;
    QString titre, defaut;
    QStringList boutons;
    QMessageBox::Icon icone{};
    // The probe is armed before Confirme because Confirme does not return until the box is closed.
    QuandLaBoiteEstOuverte([&](QMessageBox* b) {
      titre = b->windowTitle();
      boutons = Libelles(b);
      icone = b->icon();
      // With no default button, defaut stays empty and the expectation of &Oui fails instead of
      // crashing.
      defaut = b->defaultButton() ? b->defaultButton()->text() : QString();
      c.reponse(b);
    });
    // Only the Enter case answers true; Escape, closing the box and Non all count as a refusal.
    EXPECT_EQ(dialogues.Confirme("Le plateau actuel va être effacé, Voulez-vous continuer ?"), c.oui);
    EXPECT_EQ(titre, "Confirmation");
    EXPECT_EQ(boutons, (QStringList{"&Oui", "&Non"}));
    EXPECT_EQ(defaut, "&Oui");
    EXPECT_EQ(icone, QMessageBox::Question);
  }
}
