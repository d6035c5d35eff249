#include "FormStorage.h"

#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMetaObject>
#include <QRegularExpression>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <array>
#include <optional>

#include "Dialogues.h"
#include "EcritureFichier.h"
#include "Profil.h"

namespace {

// Where the window system has no minimised or maximised positions to keep,
// and no placement flags, the keys hold these.
const QString AucunDrapeau = QStringLiteral("0");
const QString AucunePosition = QStringLiteral("-1,-1,-1,-1");

enum ShowCmd { Normal = 1, Minimise = 2, Maximise = 3, MinimiseSuivant = 6, MinimiseInactif = 7 };

std::string EnUtf8(const QString& texte) {
  return texte.toStdString();
}

// Text that is not a 32-bit integer reads 0.
int EntierOuZero(const QString& texte) {
  bool entier = false;
  const int valeur = texte.toInt(&entier, 10);
  return entier ? valeur : 0;
}

// The numbers of a position value, separated by commas or blanks, a run of
// separators counting as one; a missing or unreadable one keeps its default.
std::array<int, 4> Nombres(const QString& texte, std::array<int, 4> nombres) {
  static const QRegularExpression separateurs(QStringLiteral("[,\\s]+"));
  const QStringList morceaux = texte.split(separateurs, Qt::SkipEmptyParts);
  for (int i = 0; i < 4 && i < morceaux.size(); ++i) {
    bool entier = false;
    const int valeur = morceaux[i].toInt(&entier, 10);
    if (entier) nombres[i] = valeur;
  }
  return nombres;
}

QString Rectangle(const QRect& r) {
  return QStringLiteral("%1,%2,%3,%4").arg(r.left()).arg(r.top()).arg(r.left() + r.width()).arg(
      r.top() + r.height());
}

// A place that lies outside every screen is moved onto the primary one, as
// near as it fits to where it was.
QPoint SurUnEcran(const QRect& place) {
  for (const QScreen* ecran : QGuiApplication::screens())
    if (ecran->geometry().intersects(place)) return place.topLeft();
  const QRect zone = QGuiApplication::primaryScreen()->availableGeometry();
  return {std::clamp(place.left(), zone.left(), std::max(zone.left(), zone.right() + 1 - place.width())),
          std::clamp(place.top(), zone.top(), std::max(zone.top(), zone.bottom() + 1 - place.height()))};
}

// A "Component.Property" entry, found among the window's children.
struct ProprieteStockee {
  QObject* composant;
  QByteArray nom;
  QString cle;  // "Component_Property"
};

std::optional<ProprieteStockee> Trouve(const QWidget& fenetre, const QString& entree) {
  QObject* composant = fenetre.findChild<QObject*>(entree.section(QLatin1Char('.'), 0, 0));
  const QByteArray nom = entree.section(QLatin1Char('.'), 1).toLatin1();
  if (!composant || !composant->property(nom).isValid()) return std::nullopt;
  return ProprieteStockee{composant, nom, QString(entree).replace(QLatin1Char('.'), QLatin1Char('_'))};
}

QString Valeur(const ProprieteStockee& propriete) {
  return QString::number(propriete.composant->property(propriete.nom).toInt());
}

// The screen size as the placement keys carry it, "(WxH)".
QString TailleEcran(const QWidget& fenetre) {
  const QSize ecran = fenetre.screen()->geometry().size();
  return QStringLiteral("(%1x%2)").arg(ecran.width()).arg(ecran.height());
}

Profil ProfilDe(const QString& chemin) {
  QFile fichier(chemin);
  const QByteArray contenu = fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
  return Profil(std::string_view(contenu.constData(), static_cast<std::size_t>(contenu.size())));
}

}  // namespace

TFormStorage::TFormStorage(QWidget* fenetre, Dialogues* dialogues)
    : QObject(fenetre),
      fenetre_(fenetre),
      dialogues_(dialogues),
      ecriture_(std::make_unique<EcritureAtomique>()) {
  fenetre_->installEventFilter(this);
}

TFormStorage::~TFormStorage() = default;

void TFormStorage::UtiliseEcriture(std::unique_ptr<EcritureFichier> ecriture) {
  ecriture_ = std::move(ecriture);
}

bool TFormStorage::eventFilter(QObject* objet, QEvent* evenement) {
  if (objet != fenetre_) return false;
  switch (evenement->type()) {
    case QEvent::Show:
      // The show event arrives before the window is mapped on the screen.
      if (!montree_) {
        montree_ = true;
        Restaure();
      }
      break;
    case QEvent::Close:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowStateChange:
      NoteRectangleNormal();
      break;
    default:
      break;
  }
  return false;
}

// Once the window is hidden at quit its frame may no longer be known: keep
// the last outer rectangle seen in the normal state.
void TFormStorage::NoteRectangleNormal() {
  const Qt::WindowStates autres = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;
  if (fenetre_->isVisible() && !(fenetre_->windowState() & autres))
    normale_ = fenetre_->windowHandle()->frameGeometry();
}

// Without a rectangle seen in the normal state, the normal client rectangle
// within the current frame.
QRect TFormStorage::RectangleNormal() const {
  if (normale_.isValid()) return normale_;
  return fenetre_->normalGeometry().marginsAdded(fenetre_->windowHandle()->frameMargins());
}

void TFormStorage::Restaure() {
  const Profil profil = ProfilDe(IniFileName);
  const int showCmd = RestaurePlacement(profil);
  RestaureProprietes(profil);
  if (OnRestorePlacement) OnRestorePlacement();
  PlaceLeCadre();
  AppliqueEtat(showCmd);
}

// The window's place is its frame's, as the stored rectangle is. Qt forgets
// that at every resize, and the layout has just resized the window: say it
// again, last, before the window is mapped.
void TFormStorage::PlaceLeCadre() {
  fenetre_->windowHandle()->setFramePosition(fenetre_->geometry().topLeft());
}

QString TFormStorage::Lit(const Profil& profil, const QString& cle, const QString& defaut) const {
  return QString::fromStdString(
      profil.Lit(fenetre_->metaObject()->className(), EnUtf8(cle), EnUtf8(defaut)));
}

// The key for the current screen size first, the plain one if that is
// missing or empty.
QString TFormStorage::LitSelonEcran(const Profil& profil, const QString& cle) const {
  const QString valeur = Lit(profil, cle + TailleEcran(*fenetre_), QString());
  return valeur.isEmpty() ? Lit(profil, cle, QString()) : valeur;
}

// Places the window and returns the stored show command.
int TFormStorage::RestaurePlacement(const Profil& profil) {
  const bool positions = !LitSelonEcran(profil, QStringLiteral("MinMaxPos")).isEmpty();
  const QString normale = LitSelonEcran(profil, QStringLiteral("NormPos"));
  const QRect actuelle = PlaceActuelle();
  const auto [gauche, haut, droite, bas] =
      Nombres(normale, {actuelle.left(), actuelle.top(), actuelle.left() + actuelle.width(),
                        actuelle.top() + actuelle.height()});
  if ((positions || !normale.isEmpty()) && droite > gauche)
    fenetre_->move(SurUnEcran(QRect(gauche, haut, droite - gauche, std::max(bas - haut, 1))));
  return EntierOuZero(Lit(profil, QStringLiteral("ShowCmd"), QStringLiteral("0")));
}

// Until the window is mapped, its position is where its frame will stand.
QRect TFormStorage::PlaceActuelle() const {
  return QRect(fenetre_->geometry().topLeft(), fenetre_->frameGeometry().size());
}

// Applied once the layout has sized the window: resizing a maximised window
// would give up the state.
void TFormStorage::AppliqueEtat(int showCmd) {
  switch (showCmd) {
    case Maximise:
      fenetre_->setWindowState(fenetre_->windowState() | Qt::WindowMaximized);
      break;
    case Minimise:
    case MinimiseSuivant:
    case MinimiseInactif:
      QMetaObject::invokeMethod(fenetre_, &QWidget::showMinimized, Qt::QueuedConnection);
      break;
    default:
      break;
  }
}

// Each "Component.Property" under the key "Component_Property"; one that
// cannot be found or set is passed over.
void TFormStorage::RestaureProprietes(const Profil& profil) {
  for (const QString& entree : StoredProps)
    if (const auto propriete = Trouve(*fenetre_, entree))
      propriete->composant->setProperty(
          propriete->nom, EntierOuZero(Lit(profil, propriete->cle, Valeur(*propriete))));
}

void TFormStorage::FormDestroy() {
  fenetre_->removeEventFilter(this);  // nothing more to watch on a window that goes
  if (!montree_ || sauvee_) return;
  sauvee_ = true;
  Sauve();
}

void TFormStorage::Sauve() {
  Profil profil = ProfilDe(IniFileName);
  SauvePlacement(profil);
  Ecrit(profil, QStringLiteral("Visible"), QStringLiteral("1"));
  SauveProprietes(profil);
  Enregistre(profil);
}

void TFormStorage::Ecrit(Profil& profil, const QString& cle, const QString& valeur) const {
  profil.Ecrit(fenetre_->metaObject()->className(), EnUtf8(cle), EnUtf8(valeur));
}

void TFormStorage::SauvePlacement(Profil& profil) const {
  const QString taille = TailleEcran(*fenetre_);
  const int etat = fenetre_->isMinimized() ? Minimise : fenetre_->isMaximized() ? Maximise : Normal;
  const QString normale = Rectangle(RectangleNormal());
  Ecrit(profil, QStringLiteral("Flags"), AucunDrapeau);
  Ecrit(profil, QStringLiteral("ShowCmd"), QString::number(etat));
  Ecrit(profil, QStringLiteral("MinMaxPos") + taille, AucunePosition);
  Ecrit(profil, QStringLiteral("MinMaxPos"), AucunePosition);
  Ecrit(profil, QStringLiteral("NormPos") + taille, normale);
  Ecrit(profil, QStringLiteral("NormPos"), normale);
}

void TFormStorage::SauveProprietes(Profil& profil) const {
  for (const QString& entree : StoredProps)
    if (const auto propriete = Trouve(*fenetre_, entree)) Ecrit(profil, propriete->cle, Valeur(*propriete));
}

// The first step that fails stops the save, and the player is told once.
void TFormStorage::Enregistre(const Profil& profil) {
  const std::string octets = profil.Octets();
  if (ecriture_->Ouvre(IniFileName) &&
      ecriture_->Ecrit(QByteArray(octets.data(), static_cast<qsizetype>(octets.size()))) &&
      ecriture_->Remplace())
    return;
  ecriture_->Abandonne();
  dialogues_->Erreur(QStringLiteral("Ne peut écrire dans ") +
                     QFileInfo(IniFileName).absoluteFilePath() + QStringLiteral("."));
}
