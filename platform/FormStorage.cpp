#include "FormStorage.h"

#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMetaObject>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <new>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "Dialogues.h"
#include "EcritureFichier.h"
#include "Placement.h"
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

QString Rectangle(const QRect& r) {
  return QStringLiteral("%1,%2,%3,%4").arg(r.left()).arg(r.top()).arg(r.left() + r.width()).arg(
      r.top() + r.height());
}

// How much of a window of outer size `taille` at `place` shows on `ecran`:
// the lesser of the width and the height shown, negative when nothing does.
// In 64 bits: a stored place may lie near the ends of the int range.
std::int64_t PartVisible(const QRect& ecran, QPoint place, QSize taille) {
  const auto visible = [](std::int64_t debut, std::int64_t longueur, std::int64_t a, std::int64_t l) {
    return std::min(debut + longueur, a + l) - std::max(debut, a);
  };
  return std::min(visible(ecran.left(), ecran.width(), place.x(), taille.width()),
                  visible(ecran.top(), ecran.height(), place.y(), taille.height()));
}

// A window of which less than a title bar's height would show on every
// screen is moved onto the primary one, as near as it fits to where it was.
QPoint SurUnEcran(QPoint place, QSize taille, int barre) {
  for (const QScreen* ecran : QGuiApplication::screens())
    if (PartVisible(ecran->geometry(), place, taille) >= barre) return place;
  const QRect zone = QGuiApplication::primaryScreen()->availableGeometry();
  return {std::clamp(place.x(), zone.left(), std::max(zone.left(), zone.right() + 1 - taille.width())),
          std::clamp(place.y(), zone.top(), std::max(zone.top(), zone.bottom() + 1 - taille.height()))};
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

// The screen size as the placement keys carry it, "(WxH)": the primary
// screen's, whichever screen the window stands on, so that a place saved on
// another monitor is found again at the next start.
QString TailleEcran() {
  const QSize ecran = QGuiApplication::primaryScreen()->geometry().size();
  return QStringLiteral("(%1x%2)").arg(ecran.width()).arg(ecran.height());
}

// Reads what is left of an open file, giving up past the size limit.
std::optional<std::string> LitJusquAuBout(int descripteur) {
  std::string octets;
  char bloc[65536];
  for (;;) {
    const ssize_t lus = ::read(descripteur, bloc, sizeof bloc);
    if (lus == 0) return octets;
    if (lus < 0 && errno == EINTR) continue;
    if (lus < 0 || octets.size() + static_cast<std::size_t>(lus) > TailleMaximaleIni) return std::nullopt;
    octets.append(bloc, static_cast<std::size_t>(lus));
  }
}

// The whole file, or nothing when it cannot be read whole. No file at all
// reads as empty. Only a regular file is opened, links followed: a FIFO
// would block the open, a device could be read for ever.
std::optional<std::string> Contenu(const QString& chemin) {
  const QByteArray nom = QFile::encodeName(chemin);
  struct stat etat;
  if (::stat(nom.constData(), &etat) != 0)
    return errno == ENOENT ? std::optional<std::string>(std::string()) : std::nullopt;
  if (!S_ISREG(etat.st_mode) || etat.st_size > static_cast<off_t>(TailleMaximaleIni)) return std::nullopt;
  // Non-blocking, in case something else has taken the file's place since.
  const int descripteur = ::open(nom.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (descripteur < 0) return std::nullopt;
  std::optional<std::string> octets;
  if (::fstat(descripteur, &etat) == 0 && S_ISREG(etat.st_mode)) octets = LitJusquAuBout(descripteur);
  ::close(descripteur);
  return octets;
}

// The file as a profile, or nothing when it cannot be read whole; an
// allocation that fails counts as a file that cannot be read.
std::optional<Profil> ProfilDe(const QString& chemin) {
  try {
    if (const auto octets = Contenu(chemin)) return Profil(*octets);
  } catch (const std::bad_alloc&) {
  }
  return std::nullopt;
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

// A file that is there but cannot be read whole leaves the design values,
// and is never replaced: what it holds is unknown.
void TFormStorage::Restaure() {
  const std::optional<Profil> lu = ProfilDe(IniFileName);
  illisible_ = !lu;
  const Profil profil = lu.value_or(Profil(std::string_view()));
  const std::optional<QPoint> place = PlaceStockee(profil);
  RestaureProprietes(profil);
  if (OnRestorePlacement) OnRestorePlacement();
  // Only the layout knows how much of the window a place would show.
  if (place) fenetre_->move(SurUnEcran(*place, PlaceActuelle().size(), HauteurDeBarre()));
  PlaceLeCadre();
  const int showCmd = EntierOuZero(Lit(profil, QStringLiteral("ShowCmd"), QStringLiteral("0")));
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
  const QString valeur = Lit(profil, cle + TailleEcran(), QString());
  return valeur.isEmpty() ? Lit(profil, cle, QString()) : valeur;
}

// The stored place of the window's frame, if a usable one is stored. The
// stored size is not used: the layout sizes the window afresh.
std::optional<QPoint> TFormStorage::PlaceStockee(const Profil& profil) const {
  const bool positions = !LitSelonEcran(profil, QStringLiteral("MinMaxPos")).isEmpty();
  const QString normale = LitSelonEcran(profil, QStringLiteral("NormPos"));
  const QRect actuelle = PlaceActuelle();
  const auto [gauche, haut, droite, bas] = NombresPlacement(
      EnUtf8(normale), {actuelle.left(), actuelle.top(), actuelle.left() + actuelle.width(),
                        actuelle.top() + actuelle.height()});
  // The edges are 32-bit, their difference is not.
  if ((positions || !normale.isEmpty()) && std::int64_t{droite} - gauche > 0) return QPoint(gauche, haut);
  return std::nullopt;
}

// The title bar's height: the window manager's once the window has been
// shown, the style's before, when the frame is not known yet.
int TFormStorage::HauteurDeBarre() const {
  return std::max(fenetre_->windowHandle()->frameMargins().top(),
                  fenetre_->style()->pixelMetric(QStyle::PM_TitleBarHeight));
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

// The file is read again: another program may have changed it meanwhile.
void TFormStorage::Sauve() {
  try {
    std::optional<Profil> profil;
    if (!illisible_) profil = ProfilDe(IniFileName);
    if (!profil) {
      SignaleEchec();
      return;
    }
    SauvePlacement(*profil);
    Ecrit(*profil, QStringLiteral("Visible"), QStringLiteral("1"));
    SauveProprietes(*profil);
    Enregistre(*profil);
  } catch (const std::bad_alloc&) {
    ecriture_->Abandonne();
    SignaleEchec();
  }
}

void TFormStorage::Ecrit(Profil& profil, const QString& cle, const QString& valeur) const {
  profil.Ecrit(fenetre_->metaObject()->className(), EnUtf8(cle), EnUtf8(valeur));
}

void TFormStorage::SauvePlacement(Profil& profil) const {
  const QString taille = TailleEcran();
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

// The first step that fails stops the save, and the player is told once. A
// file past the size limit would be ignored at every start and never
// replaced again: the old one stays instead.
void TFormStorage::Enregistre(const Profil& profil) {
  const std::string octets = profil.Octets();
  if (octets.size() <= TailleMaximaleIni && ecriture_->Ouvre(IniFileName) &&
      ecriture_->Ecrit(QByteArray(octets.data(), static_cast<qsizetype>(octets.size()))) &&
      ecriture_->Remplace())
    return;
  ecriture_->Abandonne();
  SignaleEchec();
}

void TFormStorage::SignaleEchec() {
  dialogues_->Erreur(QStringLiteral("Ne peut écrire dans ") +
                     QFileInfo(IniFileName).absoluteFilePath() + QStringLiteral("."));
}
