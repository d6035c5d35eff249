// The help window: its text, its keys, its focus and its place over the main window.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QTimerEvent>
#include <QToolButton>
#include <functional>

#include "Aide.h"
#include "Doublures.h"

namespace {

// Lines 1 to 51 of the help, as the player must read them.
const QStringList Lignes1a51 = {
    QStringLiteral("Vrillonet"),  // 1
    QStringLiteral(""),  // 2
    QString(),  // 3: composed when the window is created
    QStringLiteral(""),  // 4
    QStringLiteral("Jeu de taquin classique comme ceux"),  // 5
    QStringLiteral("que nous trouvions autrefois dans les"),  // 6
    QStringLiteral("paquets de lessive..."),  // 7
    QStringLiteral(""),  // 8
    QStringLiteral("Le principe est le même : il faut, après"),  // 9
    QStringLiteral("mélange, reconstituer l'ordre initial des"),  // 10
    QStringLiteral("cases en faisant glisser les cases soit"),  // 11
    QStringLiteral("une par une soit par travée si la case vide"),  // 12
    QStringLiteral("se trouve dans l'axe de cette travée "),  // 13
    QStringLiteral("horizontale ou verticale. Il faut cliquer sur"),  // 14
    QStringLiteral("la case ou la travée que l'on veut décaler"),  // 15
    QStringLiteral("vers la case vide (bouton gauche de la"),  // 16
    QStringLiteral("souris)."),  // 17
    QStringLiteral(""),  // 18
    QStringLiteral("La touche \"Mélanger\" initialise une"),  // 19
    QStringLiteral("nouvelle partie et interrompt "),  // 20
    QStringLiteral("éventuellement une partie en cours."),  // 21
    QStringLiteral(""),  // 22
    QStringLiteral("A chaque mouvement, le nombre de "),  // 23
    QStringLiteral("cases remises en ordre s'affiche : ce"),  // 24
    QStringLiteral("nombre est compté à partir de la case"),  // 25
    QStringLiteral("numéro une."),  // 26
    QStringLiteral(""),  // 27
    QStringLiteral("Un  compteur chronomètre le temps de jeu"),  // 28
    QStringLiteral("qui peut varier de 1 à 60 minutes selon le"),  // 29
    QStringLiteral("réglage effectué."),  // 30
    QStringLiteral(""),  // 31
    QStringLiteral("Le réglage du temps est neutralisé après"),  // 32
    QStringLiteral("le mélange des cases : il faut attendre"),  // 33
    QStringLiteral("la fin de la partie ou la fin du temps"),  // 34
    QStringLiteral("imparti pour pouvoir modifier ce réglage"),  // 35
    QStringLiteral("(sauf si vous changez la taille du plateau)."),  // 36
    QStringLiteral(""),  // 37
    QStringLiteral("Il y a toujours une solution aux problèmes"),  // 38
    QStringLiteral("proposés."),  // 39
    QStringLiteral(""),  // 40
    QStringLiteral("Ce jeu n'est pas une \"innovation\" mais il"),  // 41
    QStringLiteral("peut servir d'outil d'apprentissage "),  // 42
    QStringLiteral("numérique pour les plus jeunes."),  // 43
    QStringLiteral(""),  // 44
    QStringLiteral("Quatre plateaux de jeu sont disponibles :"),  // 45
    QStringLiteral(""),  // 46
    QStringLiteral("- 4 X 4"),  // 47
    QStringLiteral("- 6 X 6 "),  // 48
    QStringLiteral("- 8 X 8 "),  // 49
    QStringLiteral("- 10 X 10"),  // 50
    QStringLiteral(""),  // 51
};

// Each block of the document is one paragraph as typed, so the list holds the help's lines before
// any on-screen wrapping; the test index i matches line i + 1 of the text.
QStringList Lignes(const TForm2& aide) {
  QStringList lignes;
  for (QTextBlock b = aide.MoAide->document()->begin(); b.isValid(); b = b.next()) lignes << b.text();
  return lignes;
}

// A shown main window on fakes, with its help window.
struct BancAide : Banc {
  // The help window is a child of the main window, so it is destroyed with it.
  TForm2* aide = new TForm2(form.get());
  BancAide() {
    // Set before showing so that every opening reuses this instance; a bench without it starts
    // with Form2 null and the first F1 builds a window of its own, which banc.aide would not be.
    form->Form2 = aide;
    Montre();
  }
};

// Runs `action`; each modal window it opens is handed to `pendant`, then
// closed if still open, so that no test waits on a window. Returns how many
// modal windows opened.
int PendantLesModaux(const std::function<void()>& action,
                     const std::function<void(QDialog*)>& pendant) {
  // Counts the ticks that find a modal window; because each found window is closed before the next
  // tick, one opening normally counts once.
  int ouverts = 0;
  QTimer guetteur;
  // Interval 0 fires on each pass of any event loop, including the nested loop a modal window runs
  // while action() is blocked in it; the timer stops when it leaves scope on return.
  guetteur.setInterval(0);
  QObject::connect(&guetteur, &QTimer::timeout, [&] {
    auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!modal) return;
    ++ouverts;
    pendant(modal);
    // Rejecting ends the modal's loop so that action() returns; without it a window the test
    // leaves open would block the test for good.
    if (modal->isVisible()) modal->reject();
  });
  guetteur.start();
  action();
  return ouverts;
}

// Counts the F1 presses that reach a widget's own handling.
class Temoin : public QObject {
public:
  explicit Temoin(QWidget* controle) { controle->installEventFilter(this); }
  int f1 = 0;

protected:
  bool eventFilter(QObject*, QEvent* e) override {
    // Only KeyPress is counted, not the release or the shortcut override, so one keyClick counts
    // at most one; a key taken earlier as a shortcut never reaches this filter.
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F1) ++f1;
    // Returning false lets the control handle the key as usual; the filter only watches.
    return false;
  }
};

// Where a key pressed in the window goes first.
QWidget* Focus(QWidget* fenetre) {
  // With no focused child, the key goes to the window itself, which is how the tests press F1 with
  // no focused control.
  return fenetre->focusWidget() ? fenetre->focusWidget() : fenetre;
}

}  // namespace

TEST(AideTexte, SeventyLinesTheFirstFiftyOneExact) {
  TForm2 aide;
  const QStringList lignes = Lignes(aide);
  ASSERT_EQ(lignes.size(), 70);
  ASSERT_EQ(Lignes1a51.size(), 51);
  for (int i = 0; i < 51; ++i) {
    // Index 2 is the third line of the help.
    if (i == 2) continue;  // composed, checked below
    EXPECT_EQ(lignes[i].toUtf8(), Lignes1a51[i].toUtf8()) << "line " << i + 1;
  }
}

TEST(AideTexte, ThirdLineIsTheComposedTextAndTheDate) {
  TForm2 aide;
  const QStringList lignes = Lignes(aide);
  ASSERT_GE(lignes.size(), 4);
  EXPECT_EQ(lignes[2], Compose_Texte() + " - novembre 2000");
  // 37 is the 21 composed characters of the next test plus the 16 characters of the suffix after
  // them.
  EXPECT_EQ(lignes[2].size(), 37);
  EXPECT_TRUE(lignes[2].endsWith(" - novembre 2000"));
  EXPECT_EQ(lignes[1], "");
  EXPECT_EQ(lignes[3], "");
}

TEST(AideTexte, ComposedTextIsTwentyOneCharactersOfTheAlphabet) {
  QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz-");
  // 52 letters and the hyphen make 53; the sign U+00A9 and the space bring the set to 55, as the
  // assertion checks.
  alphabet += QChar(0x00A9);
  alphabet += QLatin1Char(' ');
  ASSERT_EQ(alphabet.size(), 55);
  const QString texte = Compose_Texte();
  EXPECT_EQ(texte.size(), 21);
  for (const QChar c : texte) EXPECT_TRUE(alphabet.contains(c)) << "character U+" << c.unicode();
}

TEST(AideTexte, ClosingLinesGiveAPageAndAnEmailAddressOfTheProject) {
  TForm2 aide;
  const QStringList fin = Lignes(aide).mid(51);
  EXPECT_FALSE(fin.filter(QRegularExpression("^https?://[a-z.]+\\.example/?$")).isEmpty());
  EXPECT_FALSE(fin.filter(QRegularExpression("^[a-z.]+@[a-z.]+\\.example$")).isEmpty());
}

TEST(AideFenetre, DesignValues) {
  TForm2 aide;
  EXPECT_FALSE(aide.isVisible());
  EXPECT_EQ(aide.windowTitle(), "Aide de Vrillonet");
  EXPECT_EQ(aide.size(), QSize(277, 273));
  // Equal minimum and maximum sizes fix the window at 277 x 273.
  EXPECT_EQ(aide.minimumSize(), aide.maximumSize());
  const Qt::WindowFlags drapeaux = aide.windowFlags();
  // A title bar without system menu, min/max, close or help buttons, so the window is closed only
  // by OK or by keys.
  EXPECT_TRUE(drapeaux.testFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint));
  EXPECT_FALSE(drapeaux & (Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                           Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint));
  EXPECT_EQ(aide.font().pixelSize(), 13);
  EXPECT_EQ(aide.palette().color(QPalette::WindowText), QColor(0, 0, 0));

  // The panel's 38 pixels from y 235 and the text's 235 pixels from y 0 fill the 273-pixel height
  // with no gap or overlap.
  EXPECT_EQ(aide.Panel1->geometry(), QRect(0, 235, 277, 38));
  EXPECT_EQ(aide.Panel1->BevelOuter(), TPanel::Biseau::Relief);
  EXPECT_EQ(aide.Panel1->Caption(), "");

  EXPECT_EQ(aide.BtnOk->parentWidget(), aide.Panel1);
  EXPECT_EQ(aide.BtnOk->geometry(), QRect(94, 7, 89, 23));
  EXPECT_EQ(aide.BtnOk->text(), "OK");
  EXPECT_EQ(aide.BtnOk->palette().color(QPalette::ButtonText), QColor(0, 0, 128));
  EXPECT_TRUE(aide.BtnOk->isDefault());
  EXPECT_TRUE(aide.BtnOk->icon().isNull());

  EXPECT_EQ(aide.Image1->parentWidget(), aide.Panel1);
  EXPECT_EQ(aide.Image1->geometry(), QRect(241, 3, 32, 32));
  EXPECT_EQ(aide.Image1->pixmap().size(), QSize(32, 32));

  EXPECT_EQ(aide.MoAide->geometry(), QRect(0, 0, 277, 235));
  EXPECT_TRUE(aide.MoAide->isReadOnly());
  EXPECT_EQ(aide.MoAide->palette().color(QPalette::Base), QColor(255, 255, 0));
  EXPECT_EQ(aide.MoAide->palette().color(QPalette::Text), QColor(0, 0, 128));
  EXPECT_EQ(aide.MoAide->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(aide.MoAide->lineWrapMode(), QPlainTextEdit::WidgetWidth);
}

TEST(AidePlace, CentredOverTheMainWindowHalvesTruncatedTowardZero) {
  const struct {
    QRect principale;
    QSize aide;
    QPoint attendu;
  } cas[] = {
      {{100, 50, 326, 369}, {283, 299}, {121, 85}},   // wider and higher: 43 / 2, 70 / 2
      {{0, 0, 283, 299}, {283, 299}, {0, 0}},         // same size
      {{10, 20, 276, 226}, {283, 299}, {7, -16}},     // narrower and lower: -7 / 2, -73 / 2
      {{40, 40, 282, 298}, {283, 299}, {40, 40}},     // a difference of -1 gives 0
      {{-30, -12, 300, 300}, {283, 299}, {-22, -12}}, // partly off the screen: stays so
  };
  // Each expected point is the main window's corner plus half the size difference, truncated by
  // integer division: for the third case, 10 + (-7 / 2) = 10 - 3 = 7 and 20 + (-73 / 2) = 20 - 36
  // = -16; for the last, -30 + 17 / 2 = -22, with no clamping to the screen.
  for (const auto& c : cas)
    EXPECT_EQ(Centre_Sur(c.principale, c.aide), c.attendu) << c.principale.x() << "," << c.principale.y();
}

TEST(AidePlace, OuterRectangleIsAssumedUntilShownThenTheOneLastWorn) {
  BancAide banc;
  const QMargins suppose(4, 23, 4, 4);
  EXPECT_EQ(banc.aide->CadreExterieur(suppose), banc.aide->geometry().marginsAdded(suppose));
  QRect ouverte;
  PendantLesModaux([&] { banc.form->BtnaideClick(); }, [&](QDialog* d) { ouverte = d->frameGeometry(); });
  // Without a drawn frame the outer and inner rectangles are equal, and the next check could not
  // tell a remembered frame from an assumed one.
  ASSERT_NE(ouverte, banc.aide->geometry()) << "the test needs a platform that draws frames";
  EXPECT_EQ(banc.aide->CadreExterieur(suppose), ouverte);
}

TEST(AidePlace, EveryOpeningCentresOnWhereTheMainWindowStands) {
  BancAide banc;
  TForm1& f = *banc.form;
  for (const QPoint ici : {QPoint(300, 200), QPoint(5, 7), QPoint(0, 0)}) {
    f.move(ici);
    QPoint place;
    PendantLesModaux([&] { f.BtnaideClick(); }, [&](QDialog* d) { place = d->frameGeometry().topLeft(); });
    // The expected place uses the help's frame size as it stands after the opening, and the main
    // window's frame after each move, so a place remembered from an earlier opening would fail
    // here.
    EXPECT_EQ(place, Centre_Sur(f.frameGeometry(), banc.aide->frameGeometry().size()));
  }
}

TEST(AideOuverture, F1OpensItWhateverTheModifiersAndTheFocusedControl) {
  BancAide banc;
  TForm1& f = *banc.form;
  QWidget* const controles[] = {nullptr,   f.melanger, f.vtemps, f.RadioGroup1->Item(2),
                                f.Btnaide, f.Shape1};
  const Qt::KeyboardModifiers modificateurs[] = {
      Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier,
      Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier};
  for (QWidget* controle : controles) {
    for (const Qt::KeyboardModifiers m : modificateurs) {
      // Six focus cases times five modifier sets give thirty openings; the null case clears the
      // focus so that F1 goes to the window itself.
      if (controle)
        controle->setFocus();
      else if (f.focusWidget())
        f.focusWidget()->clearFocus();
      // The watcher is put on the widget that really receives the key, which is the window when
      // nothing has the focus.
      QWidget* cible = Focus(&f);
      Temoin temoin(cible);
      QDialog* ouverte = nullptr;
      EXPECT_EQ(PendantLesModaux([&] { QTest::keyClick(cible, Qt::Key_F1, m); },
                                 [&](QDialog* d) { ouverte = d; }),
                1);
      EXPECT_EQ(ouverte, banc.aide) << cible->metaObject()->className() << " " << m;
      // Exactly one: F1 opens the help but is still passed on to the control, not swallowed by the
      // main window.
      EXPECT_EQ(temoin.f1, 1) << "F1 must go on to the focused control";
    }
  }
  // After thirty F1 presses on these controls, no radio item was chosen and no game started, so F1
  // triggers nothing on the control it reaches.
  EXPECT_EQ(f.RadioGroup1->ItemIndex(), 0);
  EXPECT_FALSE(f.etat.Partie_En_Cours);
}

// Built by the first F1, which is then being dispatched: it opens once,
// Escape closes it for good, and later openings show the same window.
TEST(AideOuverture, TheFirstF1BuildsTheWindowThatEveryOpeningShows) {
  Banc banc;
  TForm1& f = banc.Montre();
  // A plain bench has no help window yet; the first F1 must build it while that key is still being
  // handled.
  ASSERT_EQ(f.Form2, nullptr);
  f.melanger->setFocus();
  QDialog* ouvertes[2] = {};
  for (QDialog*& ouverte : ouvertes) {
    EXPECT_EQ(PendantLesModaux([&] { QTest::keyClick(Focus(&f), Qt::Key_F1); },
                               [&](QDialog* d) {
                                 ouverte = d;
                                 QTest::keyClick(Focus(d), Qt::Key_Escape);
                               }),
              1);
  }
  ASSERT_NE(f.Form2, nullptr);
  EXPECT_EQ(ouvertes[0], f.Form2);
  EXPECT_EQ(ouvertes[1], f.Form2);
  // The window built on demand carries the same composed third line as one built directly.
  EXPECT_EQ(Lignes(*f.Form2).value(2), Compose_Texte() + QStringLiteral(" - novembre 2000"));
}

TEST(AideOuverture, HelpButtonOpensItAndOtherKeysDoNot) {
  BancAide banc;
  TForm1& f = *banc.form;
  EXPECT_EQ(PendantLesModaux([&] { f.Btnaide->click(); }, [](QDialog*) {}), 1);
  // Escape and H on the main window open no help; only F1 and the button do.
  for (const Qt::Key touche : {Qt::Key_F2, Qt::Key_Escape, Qt::Key_H})
    EXPECT_EQ(PendantLesModaux([&] { QTest::keyClick(Focus(&f), touche); }, [](QDialog*) {}), 0);
}

TEST(AideOuverture, EveryOpeningGivesTheFocusToOkThenTabReachesTheText) {
  BancAide banc;
  QWidget* focusAOuverture[2] = {};
  QWidget* apresTab = nullptr;
  for (QWidget*& focus : focusAOuverture) {
    PendantLesModaux([&] { banc.form->BtnaideClick(); }, [&](QDialog* d) {
      // Active, so that closing keeps the focus where it was, as on a desktop.
      ASSERT_TRUE(QTest::qWaitForWindowActive(d));
      // Read at each opening, before Tab; the second opening starts after the first closed with
      // the focus on the text.
      focus = d->focusWidget();
      QTest::keyClick(d->focusWidget(), Qt::Key_Tab);
      apresTab = d->focusWidget();
      QTest::keyClick(d->focusWidget(), Qt::Key_Escape);
    });
  }
  EXPECT_EQ(apresTab, banc.aide->MoAide);
  EXPECT_EQ(focusAOuverture[0], banc.aide->BtnOk);
  // Checked on the second opening: the focus goes back to OK even though the text held it when the
  // window last closed.
  EXPECT_EQ(focusAOuverture[1], banc.aide->BtnOk) << "the text had the focus when last closed";
}

TEST(AideFermeture, EscapeClosesWhateverTheModifiersAndTheFocus) {
  BancAide banc;
  const struct {
    bool dansLeTexte;
    Qt::KeyboardModifiers m;
  } cas[] = {{false, Qt::NoModifier},
             {false, Qt::ShiftModifier},
             {true, Qt::NoModifier},
             {true, Qt::ShiftModifier},
             {true, Qt::ControlModifier | Qt::AltModifier}};
  for (const auto& c : cas) {
    // Read inside the callback, while the modal loop still runs; after it the window would be
    // closed either way by the helper's reject.
    bool fermee = false;
    PendantLesModaux([&] { banc.form->BtnaideClick(); }, [&](QDialog* d) {
      if (c.dansLeTexte) banc.aide->MoAide->setFocus();
      QTest::keyClick(d->focusWidget(), Qt::Key_Escape, c.m);
      fermee = !d->isVisible();
    });
    EXPECT_TRUE(fermee) << "in the text: " << c.dansLeTexte << ", modifiers " << c.m;
    // Rejected comes from the Escape itself, because the helper rejects only a window still
    // visible.
    EXPECT_EQ(banc.aide->result(), QDialog::Rejected);
  }
}

// Enter belongs to the focused control: OK presses itself, the read-only
// text does nothing with it.
TEST(AideFermeture, OkAndEnterOnOkCloseWithOkEnterInTheTextDoesNothing) {
  BancAide banc;
  const struct {
    const char* nom;
    std::function<void(TForm2&)> geste;
    bool ferme;
  } cas[] = {
      {"a click on OK", [](TForm2& d) { d.BtnOk->click(); }, true},
      {"Enter on OK", [](TForm2& d) { QTest::keyClick(d.focusWidget(), Qt::Key_Return); }, true},
      {"keypad Enter on OK",
       [](TForm2& d) { QTest::keyClick(d.focusWidget(), Qt::Key_Enter, Qt::KeypadModifier); }, true},
      {"Enter in the text",
       [](TForm2& d) {
         d.MoAide->setFocus();
         QTest::keyClick(d.MoAide, Qt::Key_Return);
       },
       false},
      {"keypad Enter in the text",
       [](TForm2& d) {
         d.MoAide->setFocus();
         QTest::keyClick(d.MoAide, Qt::Key_Enter, Qt::KeypadModifier);
       },
       false},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    bool fermee = false;
    PendantLesModaux([&] { banc.form->BtnaideClick(); }, [&](QDialog*) {
      // The text is read before the gesture so that the check below shows the read-only text took
      // no newline.
      const QString texte = banc.aide->MoAide->toPlainText();
      c.geste(*banc.aide);
      fermee = !banc.aide->isVisible();
      EXPECT_EQ(banc.aide->MoAide->toPlainText(), texte);
    });
    EXPECT_EQ(fermee, c.ferme);
    if (c.ferme) {
      // Accepted distinguishes OK from the helper's reject, which would leave Rejected.
      EXPECT_EQ(banc.aide->result(), QDialog::Accepted);
    }
  }
}

TEST(AideFermeture, F1InTheHelpDoesNothing) {
  BancAide banc;
  bool encoreOuverte = false;
  const int ouverts = PendantLesModaux([&] { banc.form->BtnaideClick(); }, [&](QDialog* d) {
    QTest::keyClick(d->focusWidget(), Qt::Key_F1);
    // Both checks: the same window still shown and still the active modal one, so F1 neither
    // closed it nor opened a second help above it.
    encoreOuverte = d->isVisible() && QApplication::activeModalWidget() == d;
  });
  EXPECT_TRUE(encoreOuverte);
  EXPECT_EQ(ouverts, 1);
}

TEST(AideHorloge, ARunningClockAdvancesWhileTheHelpIsOpen) {
  BancAide banc;
  TForm1& f = *banc.form;
  f.melangerClick();
  ASSERT_TRUE(f.Timer1->isActive());
  bool actif = false;
  QString temps;
  PendantLesModaux([&] { f.BtnaideClick(); }, [&](QDialog*) {
    // The bench's clock reads one second, so the tick below shows 00:01.
    banc.seconde = 1;
    // A timer event carrying Timer1's own id makes the QTimer emit timeout at once, standing in
    // for a real second while the modal loop runs.
    QTimerEvent tic(f.Timer1->timerId());
    QCoreApplication::sendEvent(f.Timer1, &tic);
    actif = f.Timer1->isActive();
    temps = f.Ltemps->Caption();
  });
  EXPECT_TRUE(actif);
  EXPECT_EQ(temps, "00:01");
  EXPECT_TRUE(f.Timer1->isActive());
  EXPECT_TRUE(f.etat.Partie_En_Cours);
}
