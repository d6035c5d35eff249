#include "Controles.h"

#include <QFontMetricsF>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QStyleOptionGroupBox>
#include <QStylePainter>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <qdrawutil.h>

#include "Accessibilite.h"
#include "Apparence.h"

namespace {

const QColor Clair{255, 255, 255};
const QColor Ombre{128, 128, 128};

// One-pixel bevel on the edge of r: raised is light above and left. Filled
// rather than stroked, so that on a scaled screen each edge covers its whole
// pixel instead of a pen centred on the pixel's border.
void Biseaute(QPainter& p, const QRect& r, TPanel::Biseau biseau) {
  if (biseau == TPanel::Biseau::Aucun) return;
  const bool relief = biseau == TPanel::Biseau::Relief;
  const QColor& haut = relief ? Clair : Ombre;
  const QColor& bas = relief ? Ombre : Clair;
  p.fillRect(QRect(r.left(), r.top(), r.width(), 1), haut);
  p.fillRect(QRect(r.left(), r.top(), 1, r.height()), haut);
  p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bas);
  p.fillRect(QRect(r.right(), r.top(), 1, r.height()), bas);
}

// A ring of the given width just inside r.
void Anneau(QPainter& p, const QRect& r, int largeur, const QColor& couleur) {
  p.fillRect(QRect(r.left(), r.top(), r.width(), largeur), couleur);
  p.fillRect(QRect(r.left(), r.bottom() - largeur + 1, r.width(), largeur), couleur);
  p.fillRect(QRect(r.left(), r.top(), largeur, r.height()), couleur);
  p.fillRect(QRect(r.right() - largeur + 1, r.top(), largeur, r.height()), couleur);
}

// The cursor's mark: a white ring then a navy one inside the bevels, so that
// one of them stands out on a yellow tile and on the black blank, clear of
// the centred number.
void TraceMarque(QPainter& p, const QRect& r) {
  Anneau(p, r.adjusted(2, 2, -2, -2), 1, Clair);
  Anneau(p, r.adjusted(3, 3, -3, -3), 2, Couleur::Marine);
}

}  // namespace

TPanel::TPanel(QWidget* parent) : QWidget(parent) {}

void TPanel::SetCaption(const QString& texte) {
  if (texte == caption_) return;
  caption_ = texte;
  update();
  AnnonceNom(this);
}

void TPanel::SetColor(const QColor& fond) {
  fond_ = fond;
  update();
}

void TPanel::SetFontColor(const QColor& texte) {
  texte_ = texte;
  update();
}

void TPanel::SetBevels(Biseau exterieur, Biseau interieur) {
  exterieur_ = exterieur;
  interieur_ = interieur;
  update();
}

void TPanel::SetMarque(bool marque) {
  if (marque == marque_) return;
  marque_ = marque;
  update();
}

void TPanel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), fond_);
  Biseaute(p, rect(), exterieur_);
  Biseaute(p, rect().adjusted(1, 1, -1, -1), interieur_);
  if (marque_) TraceMarque(p, rect());
  if (caption_.isEmpty()) return;
  p.setPen(texte_);
  p.setFont(font());
  p.drawText(rect(), Qt::AlignCenter, caption_);
}

void TPanel::mousePressEvent(QMouseEvent* e) {
  appuye_ = e->button() == Qt::LeftButton;
}

void TPanel::mouseReleaseEvent(QMouseEvent* e) {
  const bool clic = appuye_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
  appuye_ = false;
  if (clic) Click();
}

TLabel::TLabel(const QString& caption, QWidget* parent) : QWidget(parent), caption_(caption) {
  AutoSize();
}

void TLabel::SetCaption(const QString& texte) {
  if (texte == caption_) return;
  caption_ = texte;
  AutoSize();
  update();
  AnnonceNom(this);
}

void TLabel::SetColors(const QColor& texte, const QColor& fond) {
  texte_ = texte;
  fond_ = fond;
  update();
}

void TLabel::SetFont(const QFont& police) {
  gras_ = police.bold();
  setFont(police);
  AutoSize();
}

QFont TLabel::FaceReguliere() const {
  QFont police = font();
  police.setBold(false);
  return police;
}

// Extents are counted in whole pixels, as the design's bitmap font measured
// them; emboldening adds one.
void TLabel::AutoSize() {
  const QFontMetricsF m(FaceReguliere());
  resize(static_cast<int>(std::floor(m.horizontalAdvance(caption_))) + (gras_ ? 1 : 0),
         static_cast<int>(std::ceil(m.height())));
}

void TLabel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (fond_.isValid()) p.fillRect(rect(), fond_);
  p.setFont(FaceReguliere());
  p.setPen(texte_);
  const QRect zone = gras_ ? rect().adjusted(0, 0, -1, 0) : rect();
  p.drawText(zone, Qt::AlignCenter, caption_);
  if (gras_) p.drawText(zone.translated(1, 0), Qt::AlignCenter, caption_);
}

TShape::TShape(const QColor& fond, const QColor& trait, int epaisseur, QWidget* parent)
    : QWidget(parent), fond_(fond), trait_(trait), epaisseur_(epaisseur) {}

void TShape::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), trait_);
  p.fillRect(rect().adjusted(epaisseur_, epaisseur_, -epaisseur_, -epaisseur_), fond_);
}

TRadioGroup::TRadioGroup(const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent) {
  auto* colonne = new QVBoxLayout(this);
  colonne->setContentsMargins(8, 2, 4, 4);
  colonne->setSpacing(0);
  for (int i = 0; i < items.size(); ++i) {
    auto* bouton = new QRadioButton(items[i], this);
    groupe_.addButton(bouton, i);
    colonne->addWidget(bouton);
  }
  connect(&groupe_, &QButtonGroup::idToggled, this, [this](int id, bool coche) {
    if (coche) Selectionne(id);
  });
}

void TRadioGroup::SetItemIndex(int index) {
  index = std::clamp(index, -1, static_cast<int>(groupe_.buttons().size()) - 1);
  if (index == index_) return;
  if (index >= 0) {
    groupe_.button(index)->setChecked(true);  // fires through idToggled
    return;
  }
  // Qt cannot uncheck the last item of an exclusive group directly.
  groupe_.setExclusive(false);
  groupe_.button(index_)->setChecked(false);
  groupe_.setExclusive(true);
  Selectionne(-1);
}

void TRadioGroup::RemetItemIndex(int index) {
  silencieux_ = true;
  SetItemIndex(index);
  silencieux_ = false;
}

void TRadioGroup::Selectionne(int index) {
  if (index == index_) return;
  precedent_ = index_;
  index_ = index;
  if (!silencieux_) emit Click();
}

// Fusion draws the group's frame from a picture of Qt's that it loads through
// QPixmap, whose reader first loads every image-format plugin to guess the
// format: about 0.2 MB more peak memory for one PNG. The same picture, read
// by the built-in PNG reader alone and laid out as Fusion lays it, gives the
// same pixels; other styles draw their own frame.
void TRadioGroup::paintEvent(QPaintEvent* e) {
  const QPixmap cadre = style()->name() == QLatin1String("fusion") ? CadreFusion() : QPixmap();
  if (cadre.isNull()) {
    QGroupBox::paintEvent(e);
    return;
  }
  QStylePainter p(this);
  QStyleOptionGroupBox option;
  initStyleOption(&option);
  if (option.subControls & QStyle::SC_GroupBoxFrame) TraceCadreFusion(p, option, cadre);
  option.subControls &= ~QStyle::SC_GroupBoxFrame;
  p.drawComplexControl(QStyle::CC_GroupBox, option);
}

const QPixmap& TRadioGroup::CadreFusion() {
  if (cadre_.isNull()) {
    QImageReader lecteur(QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png"),
                         "png");
    lecteur.setAutoDetectImageFormat(false);
    cadre_ = QPixmap::fromImage(lecteur.read());
  }
  return cadre_;
}

// The frame starts below the title, as in Fusion: the taller of the title's
// line and a radio indicator, plus three pixels; six-pixel corners.
void TRadioGroup::TraceCadreFusion(QPainter& p, const QStyleOptionGroupBox& option,
                                   const QPixmap& image) const {
  const int titre = title().isEmpty() && !isCheckable()
                        ? 0
                        : std::max(style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, &option, this),
                                   option.fontMetrics.height());
  const QRect cadre = style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, this);
  qDrawBorderPixmap(&p, cadre.adjusted(0, titre + 3, 0, 0), QMargins(6, 6, 6, 6), image);
}

TSpinEdit::TSpinEdit(QWidget* parent) : QSpinBox(parent) {}

int TSpinEdit::Value() const {
  bool entier = false;
  const int valeur = cleanText().toInt(&entier);
  return entier ? valeur : minimum();
}
