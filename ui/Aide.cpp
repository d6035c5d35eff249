// The help window: its controls, its text and its keys.
#include "Aide.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <array>

#include "ApercuClavier.h"
#include "Apparence.h"
#include "Images.h"
#include "Controles.h"

namespace {

// The help text as stored; its third line is composed when the window is created.
const QStringList TexteAide = {
    QStringLiteral("Vrillonet"),
    QStringLiteral(""),
    QStringLiteral(""),
    QStringLiteral(""),
    QStringLiteral("Jeu de taquin classique comme ceux"),
    QStringLiteral("que nous trouvions autrefois dans les"),
    QStringLiteral("paquets de lessive..."),
    QStringLiteral(""),
    QStringLiteral("Le principe est le même : il faut, après"),
    QStringLiteral("mélange, reconstituer l'ordre initial des"),
    QStringLiteral("cases en faisant glisser les cases soit"),
    QStringLiteral("une par une soit par travée si la case vide"),
    QStringLiteral("se trouve dans l'axe de cette travée "),
    QStringLiteral("horizontale ou verticale. Il faut cliquer sur"),
    QStringLiteral("la case ou la travée que l'on veut décaler"),
    QStringLiteral("vers la case vide (bouton gauche de la"),
    QStringLiteral("souris)."),
    QStringLiteral(""),
    QStringLiteral("La touche \"Mélanger\" initialise une"),
    QStringLiteral("nouvelle partie et interrompt "),
    QStringLiteral("éventuellement une partie en cours."),
    QStringLiteral(""),
    QStringLiteral("A chaque mouvement, le nombre de "),
    QStringLiteral("cases remises en ordre s'affiche : ce"),
    QStringLiteral("nombre est compté à partir de la case"),
    QStringLiteral("numéro une."),
    QStringLiteral(""),
    QStringLiteral("Un  compteur chronomètre le temps de jeu"),
    QStringLiteral("qui peut varier de 1 à 60 minutes selon le"),
    QStringLiteral("réglage effectué."),
    QStringLiteral(""),
    QStringLiteral("Le réglage du temps est neutralisé après"),
    QStringLiteral("le mélange des cases : il faut attendre"),
    QStringLiteral("la fin de la partie ou la fin du temps"),
    QStringLiteral("imparti pour pouvoir modifier ce réglage"),
    QStringLiteral("(sauf si vous changez la taille du plateau)."),
    QStringLiteral(""),
    QStringLiteral("Il y a toujours une solution aux problèmes"),
    QStringLiteral("proposés."),
    QStringLiteral(""),
    QStringLiteral("Ce jeu n'est pas une \"innovation\" mais il"),
    QStringLiteral("peut servir d'outil d'apprentissage "),
    QStringLiteral("numérique pour les plus jeunes."),
    QStringLiteral(""),
    QStringLiteral("Quatre plateaux de jeu sont disponibles :"),
    QStringLiteral(""),
    QStringLiteral("- 4 X 4"),
    QStringLiteral("- 6 X 6 "),
    QStringLiteral("- 8 X 8 "),
    QStringLiteral("- 10 X 10"),
    QStringLiteral(""),
    QStringLiteral("Ce programme est gratuit : vous pouvez"),
    QStringLiteral("le copier et le donner librement, à"),
    QStringLiteral("condition de ne rien demander en"),
    QStringLiteral("échange et de le transmettre complet,"),
    QStringLiteral("sans aucune modification."),
    QStringLiteral(""),
    QStringLiteral("Ma page personnelle propose d'autres"),
    QStringLiteral("programmes gratuits à découvrir :"),
    QStringLiteral(""),
    QStringLiteral("http://www.vrillonet.example/"),
    QStringLiteral(""),
    QStringLiteral("Pour toute remarque ou suggestion,"),
    QStringLiteral("écrivez-moi à cette adresse :"),
    QStringLiteral(""),
    QStringLiteral("auteur@vrillonet.example"),
    QStringLiteral(""),
    QStringLiteral("Merci d'avoir choisi Vrillonet,"),
    QStringLiteral(""),
    QStringLiteral("et bon amusement !"),
};

}  // namespace

QString Compose_Texte() {
  QString alphabet;
  for (char16_t c = u'A'; c <= u'Z'; ++c) alphabet += QChar(c);
  for (char16_t c = u'a'; c <= u'z'; ++c) alphabet += QChar(c);
  alphabet += QStringLiteral("-\u00A9 ");
  // Positions counted from 1 in the alphabet above; they spell the notice
  // "Copyright © Vrillonet".
  constexpr std::array<int, 21> positions = {3,  41, 42, 51, 44, 35, 33, 34, 46, 55, 54,
                                             55, 22, 44, 35, 38, 38, 41, 40, 31, 46};
  QString texte;
  // Positions start at 1, hence p - 1. Every entry must stay within 1..55 for the index to land in
  // the alphabet.
  for (const int p : positions) texte += alphabet[p - 1];
  return texte;
}

QPoint Centre_Sur(const QRect& dessous, const QSize& fenetre) {
  // Integer division rounds toward zero. For example, a 277 x 273 window over (100, 50, 320, 340)
  // lands at (100 + 43/2, 50 + 67/2) = (121, 83). A window larger than the area gets a negative
  // offset and spills out on both sides.
  return {dessous.left() + (dessous.width() - fenetre.width()) / 2,
          dessous.top() + (dessous.height() - fenetre.height()) / 2};
}

TForm2::TForm2(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  // The controls must exist before FormCreate, which writes into MoAide.
  CreeControles();
  new ApercuClavier(this, [this](int code) { FormKeyDown(code); });  // owned by the window
  FormCreate();
}

void TForm2::CreeControles() {
  Fixe_Style();
  setWindowTitle(QStringLiteral("Aide de Vrillonet"));
  // The size is fixed before the children are placed, because their geometry is computed from
  // width() and height().
  setFixedSize(277, 273);
  setFont(Police(13));
  setPalette(AvecCouleur(Palette_Fixe(), QPalette::WindowText, Couleur::Noir));

  Panel1 = new TPanel(this);
  // The button bar fills the bottom 38 pixels, starting at y = 273 - 38 = 235.
  Panel1->setGeometry(0, height() - 38, width(), 38);
  Panel1->SetBevels(TPanel::Biseau::Relief, TPanel::Biseau::Aucun);

  BtnOk = new QPushButton(QStringLiteral("OK"), Panel1);
  // The button is centred in the window: 94 + 89 + 94 = 277.
  BtnOk->setGeometry(94, 7, 89, 23);
  BtnOk->setPalette(AvecCouleur(BtnOk->palette(), QPalette::ButtonText, Couleur::Marine));
  BtnOk->setDefault(true);
  // OK closes the window through done, with the result Accepted.
  connect(BtnOk, &QPushButton::clicked, this, &QDialog::accept);

  Image1 = new QLabel(Panel1);
  Image1->setPixmap(IconeAide());
  Image1->move(241, 3);
  Image1->adjustSize();

  MoAide = new QPlainTextEdit(this);
  // The text fills the 235 pixels above the button bar.
  MoAide->setGeometry(0, 0, width(), height() - Panel1->height());
  QPalette memo = AvecCouleur(MoAide->palette(), QPalette::Base, Couleur::Jaune);
  memo.setColor(QPalette::Text, Couleur::Marine);
  MoAide->setPalette(memo);
  MoAide->setReadOnly(true);
  // Read-only, but the caret still walks the text, as in a memo.
  MoAide->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  // The scroll bar stays visible even when the text fits, so the wrap width never changes.
  MoAide->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  MoAide->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  // Each stored line becomes one block of the document, which is how FormCreate can reach the
  // third line as block 2.
  MoAide->setPlainText(TexteAide.join(QLatin1Char('\n')));

  setTabOrder(BtnOk, MoAide);
}

void TForm2::FormCreate() {
  // Blocks are numbered from 0, so block 2 is the third line, which is empty in the stored text.
  QTextCursor ligne(MoAide->document()->findBlockByNumber(2));
  // The cursor selects from the start of the block to its end, so the inserted text replaces
  // whatever that line held.
  ligne.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  ligne.insertText(Compose_Texte() + QStringLiteral(" - novembre 2000"));
}

void TForm2::FormShow() {
  // Every show puts the focus back on OK, whatever had it when the window last closed.
  BtnOk->setFocus();
}

void TForm2::FormKeyDown(int Key) {
  // Any other key is left alone here.
  if (Key == ToucheEchap) reject();
}

QRect TForm2::CadreExterieur(const QMargins& cadreSuppose) const {
  // The outer rectangle uses the frame margins measured at the last close, or the supposed ones if
  // the window has never closed. For example, (121, 83, 277, 273) with margins (1, 30, 1, 1) gives
  // (120, 53, 279, 304).
  return geometry().marginsAdded(cadreVu_.value_or(cadreSuppose));
}

void TForm2::done(int resultat) {
  // The frame is measured before QDialog::done hides the window.
  const QRect dehors = frameGeometry();
  const QRect dedans = geometry();
  const QMargins cadre(dedans.left() - dehors.left(), dedans.top() - dehors.top(),
                       dehors.right() - dedans.right(), dehors.bottom() - dedans.bottom());
  // A measure with all four margins at zero is not kept, so an earlier measure or the supposed
  // margins still apply.
  if (!cadre.isNull()) cadreVu_ = cadre;
  QDialog::done(resultat);
}

void TForm2::showEvent(QShowEvent* evenement) {
  QDialog::showEvent(evenement);
  // The base handling runs first, so FormShow sets the focus on a window that is already shown.
  FormShow();
}

void TForm2::keyPressEvent(QKeyEvent* evenement) {
  // Escape has already closed the window through the key preview: the
  // dialog's own handling would close it a second time.
  if (CodeVirtuel(evenement->key()) == ToucheEchap) return;
  // Enter belongs to the focused control: the OK button presses itself, the
  // read-only text does nothing with it. The dialog would press OK for both.
  if (evenement->key() == Qt::Key_Return || evenement->key() == Qt::Key_Enter) return;
  // Every other key gets the dialog's default handling.
  QDialog::keyPressEvent(evenement);
}
