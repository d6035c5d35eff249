#include "Unit1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <algorithm>
#include <cassert>
#include <iterator>

#include "Accessibilite.h"
#include "Aide.h"
#include "ApercuClavier.h"
#include "Apparence.h"
#include "Coup.h"
#include "Curseur.h"
#include "Dialogues.h"
#include "FormStorage.h"
#include "Horloge.h"
#include "Images.h"
#include "Sortie.h"

namespace {

const QString TexteTempsEcoule =
    QStringLiteral("Le temps imparti est écoulé.\r\nIl faut mélanger pour recommencer.");
const QString TexteMelanger = QStringLiteral("Il faut mélanger avant de commencer.");
const QString TexteGagne = QStringLiteral("Bravo, vous avez gagné");
const QString TexteConfirmation =
    QStringLiteral("Le plateau actuel va être effacé, Voulez-vous continuer ?");

constexpr std::int32_t CoteDesItems[] = {CoteMinimal, 6, 8, CoteMaximal};

// The view of cell c, which must be on the board: every cell 1..NbPieces
// has one from the first show until the board is rebuilt or the window closes.
TPanel* VueDeCase(const TForm1& fenetre, std::int32_t c) {
  assert(c >= 1 && c <= fenetre.damier.NbPieces);
  TPanel* vue = fenetre.Vue(c);
  assert(vue != nullptr);
  return vue;
}

// The move's view of the board: the window's tile views, found by name.
class VuesFenetre final : public VuesCases {
public:
  explicit VuesFenetre(const TForm1& fenetre) : fenetre_(fenetre) {}
  std::string Legende(std::int32_t c) const override {
    return VueDeCase(fenetre_, c)->Caption().toStdString();
  }
  void Aspect_Piece(std::int32_t c, std::int32_t n) override {
    ::Aspect_Piece(VueDeCase(fenetre_, c), n);
  }
  void Aspect_Vide(std::int32_t c) override { ::Aspect_Vide(VueDeCase(fenetre_, c)); }

private:
  const TForm1& fenetre_;
};

// The hourglass, only while some window is on the screen: before the first
// one appears nobody could see it, and setting it reads its pictures from
// the cursor theme, which start-up need not pay for
// (Demarrage.HourglassOnlyOnceTheWindowIsOnTheScreen).
class CurseurSablier {
public:
  CurseurSablier() : pose_(UneFenetreAffichee()) {
    if (pose_) QApplication::setOverrideCursor(Qt::WaitCursor);
  }
  ~CurseurSablier() {
    if (pose_) QApplication::restoreOverrideCursor();
  }
  CurseurSablier(const CurseurSablier&) = delete;
  CurseurSablier& operator=(const CurseurSablier&) = delete;

private:
  static bool UneFenetreAffichee() {
    const QWindowList fenetres = QGuiApplication::topLevelWindows();
    return std::any_of(fenetres.begin(), fenetres.end(),
                       [](const QWindow* fenetre) { return fenetre->isVisible(); });
  }
  const bool pose_;
};

QPushButton* Bouton(const QString& caption, int haut, const QString& bulle, QWidget* parent) {
  auto* bouton = new QPushButton(caption, parent);
  bouton->setGeometry(0, haut, 89, 33);
  bouton->setPalette(AvecCouleur(bouton->palette(), QPalette::ButtonText, Couleur::Marine));
  bouton->setToolTip(bulle);
  return bouton;
}

TLabel* Etiquette(const QString& caption, int haut, QWidget* parent) {
  auto* etiquette = new TLabel(caption, parent);
  etiquette->move(0, haut);
  etiquette->SetColors(Couleur::Jaune, QColor());
  return etiquette;
}

TLabel* Afficheur(const QString& caption, int haut, const QString& bulle, QWidget* parent) {
  auto* afficheur = new TLabel(caption, parent);
  afficheur->SetFont(Police(27, true));
  afficheur->SetColors(Couleur::Citron, Couleur::Noir);
  afficheur->move(0, haut);
  afficheur->setToolTip(bulle);
  return afficheur;
}

}  // namespace

void Aspect_Piece(TPanel* vue, std::int32_t numero) {
  vue->SetColor(Couleur::Jaune);
  vue->SetBevels(TPanel::Biseau::Relief, TPanel::Biseau::Creux);
  vue->SetFontColor(Couleur::Marron);
  vue->SetCaption(QString::number(numero));
}

void Aspect_Vide(TPanel* vue) {
  vue->SetColor(Couleur::Noir);
  vue->SetBevels(TPanel::Biseau::Aucun, TPanel::Biseau::Aucun);
  vue->SetFontColor(Couleur::Noir);
  vue->SetCaption(QString());
}

TForm1::TForm1(Environnement environnement) : env_(std::move(environnement)) {
  assert(env_.dialogues && env_.sortie && env_.seconde && env_.graine);
  CreeControles();
  FormStorage1->OnRestorePlacement = [this] { FormStorage1RestorePlacement(); };
  new ApercuClavier(this, [this](int code) { FormKeyDown(code); });  // owned by the window
  FormCreate();
}

TForm1::~TForm1() {
  FormStorage1->FormDestroy();
}

void TForm1::CreeControles() {
  InstalleAccessibilite();
  Fixe_Style();
  setWindowTitle(QStringLiteral("Vrillonet"));
  setFont(Police(13));
  setPalette(AvecCouleur(Palette_Fixe(), QPalette::Window, Couleur::Vert));
  setAutoFillBackground(true);
  move(0, 0);
  resize(504, 362);  // the design's size; the layout replaces it before the first show

  // Creation order is painting order: the frame over the title picture, the
  // tile views (created later) over the frame.
  Image1 = new QLabel(this);
  Image1->setPixmap(ImageTitre());
  Image1->move(31, 0);
  Image1->adjustSize();
  Image1->setAccessibleName(QStringLiteral("Vrillonet"));

  Shape1 = new TShape(Couleur::Jaune, Couleur::Citron, 6, this);
  Shape1->hide();

  Lscore = Afficheur(QStringLiteral("0"), 37,
                     QStringLiteral("Nombre de cases en ordre,\r\n(à partir de la case 1)."), this);
  Ltemps = Afficheur(QStringLiteral("00:00"), 92, QStringLiteral("Temps écoulé."), this);
  Label1 = Etiquette(QStringLiteral("Score"), 17, this);
  Label2 = Etiquette(QStringLiteral("Temps"), 71, this);
  Lscore->SetLibelle(Label1);
  Ltemps->SetLibelle(Label2);

  Image_0 = new TPanel(this);
  Image_0->setObjectName(QStringLiteral("Image_0"));
  Image_0->setGeometry(47, 341, 31, 31);
  Image_0->SetCaption(QStringLiteral("0"));
  Image_0->hide();
  connect(Image_0, &TPanel::clicked, this, [this] { Image_0Click(Image_0); });

  Quitter = Bouton(QStringLiteral("&Quitter"), 292, QStringLiteral("Quitter"), this);
  connect(Quitter, &QPushButton::clicked, this, &TForm1::QuitterClick);
  melanger = Bouton(QStringLiteral("&Mélanger"), 250,
                    QStringLiteral("Mélange les cases,\r\net relance une partie."), this);
  connect(melanger, &QPushButton::clicked, this, &TForm1::melangerClick);

  RadioGroup1 = new TRadioGroup(QStringLiteral("Taille : "),
                                {QStringLiteral("4 x 4"), QStringLiteral("6 x 6"),
                                 QStringLiteral("8 x 8"), QStringLiteral("10 x 10")},
                                this);
  RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
  RadioGroup1->setGeometry(0, 132, 103, 105);
  RadioGroup1->setPalette(AvecCouleur(RadioGroup1->palette(), QPalette::WindowText, Couleur::Jaune));
  RadioGroup1->setToolTip(QStringLiteral("Taille du plateau"));
  RadioGroup1->SetItemIndex(0);
  RadioGroup1->Tag = CoteDesItems[0];
  connect(RadioGroup1, &TRadioGroup::Click, this, &TForm1::RadioGroup1Click);

  vtemps = new TSpinEdit(this);
  vtemps->setObjectName(QStringLiteral("vtemps"));
  vtemps->setRange(1, 60);
  vtemps->setValue(3);
  vtemps->resize(41, vtemps->height());
  vtemps->setPalette(AvecCouleur(vtemps->palette(), QPalette::Text, Couleur::Marine));
  vtemps->setToolTip(
      QStringLiteral("Temps imparti pour jouer.\r\nParamètre non modifiable\r\nen cours de partie."));
  vtemps->setAccessibleName(QStringLiteral("Temps imparti"));  // else a reader takes the tooltip

  Btnaide = new QToolButton(this);
  Btnaide->setIcon(ImageBoutonAide());
  Btnaide->setIconSize(QSize(16, 13));
  Btnaide->setGeometry(0, 43, 16, 13);
  Btnaide->setFocusPolicy(Qt::TabFocus);
  Btnaide->setToolTip(QStringLiteral("Affiche l'aide"));
  Btnaide->setAccessibleName(QStringLiteral("Aide"));
  connect(Btnaide, &QToolButton::clicked, this, &TForm1::BtnaideClick);

  setTabOrder(Quitter, melanger);
  setTabOrder(melanger, RadioGroup1);
  setTabOrder(RadioGroup1, vtemps);
  setTabOrder(vtemps, Btnaide);
  // The board is the stop after the help button. Qt gives a window its
  // first focus from the head of the chain, where the frame was created:
  // that first focus stays on Quitter.
  curseur_ = std::make_unique<CurseurPlateau>(*this);
  setTabOrder(Btnaide, Shape1);
  Quitter->setFocus();

  Timer1 = new QTimer(this);
  Timer1->setInterval(300);
  connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);

  FormStorage1 = new TFormStorage(this, env_.dialogues);
  FormStorage1->StoredProps = {QStringLiteral("RadioGroup1.Tag"),
                               QStringLiteral("RadioGroup1.ItemIndex"),
                               QStringLiteral("vtemps.Value")};
}

void TForm1::FormCreate() {
  etat.Temps_Ecoule = Faux;
  etat.Demarrage = Vrai;
  FormStorage1->IniFileName = env_.fichierIni;
}

std::int32_t TForm1::CaseDuCurseur() const {
  return curseur_->CaseActive();
}

TPanel* TForm1::Vue(std::int32_t cellule) const {
  return findChild<TPanel*>(QStringLiteral("Image_%1").arg(cellule), Qt::FindDirectChildrenOnly);
}

void TForm1::limites_cadre() {
  damier.limites_cadre();
}

void Ajuste_Fenetre(TForm1& Form1) {
  const int W = Form1.Image_0->width();
  const int H = Form1.Image_0->height();
  const int X = W * (Form1.damier.Cote + 2);
  Form1.Label1->move(X, Form1.Label1->y());
  Form1.Lscore->move(X, Form1.Lscore->y());
  Form1.Btnaide->move(X + Form1.Lscore->width() + 60, Form1.Btnaide->y());
  Form1.Label2->move(X, Form1.Label2->y());
  Form1.Ltemps->move(X, Form1.Ltemps->y());
  Form1.vtemps->setGeometry(X + Form1.Ltemps->width() + 10, Form1.Ltemps->y(),
                            Form1.vtemps->width(), Form1.Ltemps->height());
  for (QWidget* controle : {static_cast<QWidget*>(Form1.RadioGroup1),
                            static_cast<QWidget*>(Form1.melanger),
                            static_cast<QWidget*>(Form1.Quitter)})
    controle->move(X, controle->y());
  const int hauteur = std::max(Form1.Quitter->y() + Form1.Quitter->height() + 15,
                               H * (Form1.damier.Cote + 1) + 15);
  const int largeur = Form1.vtemps->x() + Form1.vtemps->width() + 15;
  Form1.resize(largeur, hauteur);
}

void TForm1::Trace_Cadre() {
  const int W = Image_0->width();
  const int H = Image_0->height();
  NbCrees = 0;
  Ligne = 1;
  Shape1->hide();
  Shape1->setGeometry(W - 3, H - 3, W * damier.Cote + 6, H * damier.NbLignes + 6);
  while (NbCrees < damier.NbPieces) {
    ++NbCrees;
    Colonne = NbCrees % damier.Modulo;
    if (Colonne == 0) Colonne = damier.Modulo;
    if (Colonne == 1 && NbCrees != 1) ++Ligne;
    const TPanel* precedente = Vue(NbCrees - 1);
    auto* vue = new TPanel(this);
    vue->hide();
    vue->setFont(Police(13, true));
    Aspect_Piece(vue, NbCrees);
    vue->setGeometry(W * Colonne, H * (Ligne - 1) + H, precedente->width(), precedente->height());
    vue->setObjectName(QStringLiteral("Image_%1").arg(NbCrees));
    connect(vue, &TPanel::clicked, this, [this, vue] { Image_0Click(vue); });
    vue->Tag = NbCrees;
    if (NbCrees == damier.NbPieces) Aspect_Vide(vue);
    damier.Plateau[NbCrees] = NbCrees;
  }
  for (std::int32_t c = 1; c <= damier.NbPieces; ++c) VueDeCase(*this, c)->show();
  Shape1->show();
  AnnonceNom(Shape1);  // the board group is named by its size
}

void TForm1::Efface_Cadre() {
  Shape1->hide();
  if (NbCrees <= 0) return;
  // A second close request during the exit sequence finds the views gone.
  for (std::int32_t c = 1; c <= damier.NbPieces; ++c)
    if (TPanel* vue = Vue(c)) vue->hide();
  for (std::int32_t c = NbCrees; c >= 1; --c) delete Vue(c);
}

void TForm1::FormStorage1RestorePlacement() {
  CurseurSablier sablier;
  const std::int32_t s = std::clamp(RadioGroup1->Tag, CoteMinimal, CoteMaximal);
  damier.Fixe_Dimensions(s);
  generateur_.Initialise(env_.graine());
  Reconstruit_Plateau();
  Arrete_Partie();
  etat.Demarrage = Faux;
}

// The neighbour table, the layout for the side, then a solved board of new views.
void TForm1::Reconstruit_Plateau() {
  limites_cadre();
  Ajuste_Fenetre(*this);
  Trace_Cadre();
}

void TForm1::Arrete_Partie() {
  etat.Derniere_Seconde = 0;
  etat.Partie_En_Cours = Faux;
  Timer1->stop();
}

void TForm1::Remet_Horloge() {
  Zero_Horloge(etat);
  Ltemps->SetCaption(QStringLiteral("00:00"));
}

void TForm1::Melange() {
  melangeEnCours_ = true;
  ::Melange(damier, [this](std::int32_t n) { return Hasard(n); },
            [] { QCoreApplication::processEvents(); });
  melangeEnCours_ = false;
}

void TForm1::melangerClick() {
  if (enSortie_) return;
  // Disabling the focused button sends the focus on to the size group, where
  // the next arrow key would ask to erase the game: it comes back after. The
  // window's focus is asked, since a window that is not active has none.
  const bool avaitLeFocus = focusWidget() == melanger;
  melanger->setEnabled(false);
  {
    CurseurSablier sablier;
    etat.Partie_En_Cours = Vrai;
    etat.Temps_Ecoule = Faux;
    vtemps->setEnabled(false);
    limites_cadre();
    damier.Range_Plateau();
    Melange();
    for (std::int32_t c = 1; c <= damier.NbPieces; ++c) {
      TPanel* vue = VueDeCase(*this, c);
      if (damier.Plateau[c] == damier.NbPieces)
        Aspect_Vide(vue);
      else
        Aspect_Piece(vue, damier.Plateau[c]);
    }
    Lscore->SetCaption(QStringLiteral("0"));
    Remet_Horloge();
    if (!Timer1->isActive()) Timer1->start();  // a running clock keeps its phase
  }
  melanger->setEnabled(true);
  if (avaitLeFocus) melanger->setFocus();
}

void TForm1::Image_0Click(TPanel* sender) {
  if (melangeEnCours_ || enSortie_) return;
  VuesFenetre vues(*this);
  const Resultat resultat = Clic_Case(damier, etat, vtemps->Value(), vues, sender->Tag);
  switch (resultat.reponse) {
    case Reponse::TempsEcoule:
      vtemps->setEnabled(true);
      env_.dialogues->ShowMessage(TexteTempsEcoule);
      break;
    case Reponse::AMelanger:
      env_.dialogues->ShowMessage(TexteMelanger);
      break;
    case Reponse::Bip:
      env_.dialogues->Bip();
      break;
    case Reponse::Deplacement:
      Lscore->SetCaption(QString::number(resultat.score));
      break;
    case Reponse::Victoire:
      Lscore->SetCaption(QString::number(resultat.score));
      Timer1->stop();
      env_.dialogues->ShowMessage(TexteGagne);
      vtemps->setEnabled(true);
      break;
  }
}

void TForm1::Timer1Timer() {
  if (melangeEnCours_ || enSortie_) return;
  const bool fini = Tic_Horloge(etat, env_.seconde(), vtemps->Value());
  Ltemps->SetCaption(QString::fromStdString(Texte_Temps(etat.Minutes, etat.Secondes)));
  if (fini) {
    Timer1->stop();
    vtemps->setEnabled(true);
  }
}

void TForm1::RadioGroup1Click() {
  if (etat.Demarrage) return;
  // Until a change is confirmed the group shows the board on show: so does
  // a quit that comes while the question is open.
  const int demande = RadioGroup1->ItemIndex();
  RadioGroup1->RemetItemIndex(RadioGroup1->ItemPrecedent());
  if (melangeEnCours_ || enSortie_ || !env_.dialogues->Confirme(TexteConfirmation)) return;
  RadioGroup1->RemetItemIndex(demande);
  CurseurSablier sablier;
  Efface_Cadre();
  const int item = RadioGroup1->ItemIndex();
  assert(item >= 0 && item < static_cast<int>(std::size(CoteDesItems)));
  damier.Fixe_Dimensions(CoteDesItems[item]);
  Reconstruit_Plateau();
  RadioGroup1->Tag = damier.Cote;
  Arrete_Partie();
  vtemps->setEnabled(true);
  etat.Temps_Ecoule = Faux;
  Remet_Horloge();
  Lscore->SetCaption(QStringLiteral("0"));
}

void TForm1::QuitterClick() {
  if (enSortie_) return;
  close();
}

void TForm1::closeEvent(QCloseEvent* evenement) {
  // The close never completes normally: the exit sequence ends the process.
  evenement->ignore();
  FormCloseQuery();
}

void TForm1::FormCloseQuery() {
  enSortie_ = true;
  hide();
  Efface_Cadre();
  env_.sortie->Halt(0);
}

void TForm1::BtnaideClick() {
  if (enSortie_) return;
  if (!Form2) Form2 = new TForm2(this);
  const QRect principale = frameGeometry();
  // Until the help window has been shown its frame is unknown: take this
  // window's border and title bar, but no resize grip at the bottom, since a
  // window of fixed size gets none.
  const int bord = geometry().left() - principale.left();
  const QMargins cadre(bord, geometry().top() - principale.top(), bord, bord);
  Form2->move(Centre_Sur(principale, Form2->CadreExterieur(cadre).size()));
  Form2->exec();
}

void TForm1::FormKeyDown(int Key) {
  if (enSortie_) return;
  if (Key == ToucheF1) BtnaideClick();
}
