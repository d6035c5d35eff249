// Small controls that the windows need and Qt does not offer as such:
// bevelled panels, self-sizing labels, a shape, a radio group and a spin edit.
#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QPixmap>
#include <QPointer>
#include <QSpinBox>
#include <QStringList>
#include <QWidget>

class QPainter;
class QStyleOptionGroupBox;

// A rectangle with a background, an outer and an inner one-pixel bevel and a
// centred caption. Emits clicked() on a left-button press and release inside.
class TPanel : public QWidget {
  Q_OBJECT
  Q_PROPERTY(int Tag MEMBER Tag)
public:
  enum class Biseau { Aucun, Creux, Relief };

  explicit TPanel(QWidget* parent);

  int Tag = 0;

  QString Caption() const { return caption_; }
  void SetCaption(const QString& texte);
  void SetColor(const QColor& fond);
  void SetFontColor(const QColor& texte);
  void SetBevels(Biseau exterieur, Biseau interieur);
  QColor Color() const { return fond_; }
  QColor FontColor() const { return texte_; }
  Biseau BevelOuter() const { return exterieur_; }
  Biseau BevelInner() const { return interieur_; }
  // The keyboard cursor's mark, drawn inside the bevels around the caption.
  void SetMarque(bool marque);
  bool Marque() const { return marque_; }
  // What a left-button click does: emits clicked().
  void Click() { emit clicked(); }

signals:
  void clicked();

protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

private:
  QString caption_;
  QColor fond_{Qt::lightGray};
  QColor texte_{Qt::black};
  Biseau exterieur_ = Biseau::Relief;
  Biseau interieur_ = Biseau::Aucun;
  bool marque_ = false;
  bool appuye_ = false;
};

// A label that sizes itself to its caption, its text centred. A bold font is
// drawn as the design's bitmap font was emboldened: the regular face twice,
// one pixel apart, one pixel wider than the regular text.
class TLabel : public QWidget {
  Q_OBJECT
public:
  TLabel(const QString& caption, QWidget* parent);

  QString Caption() const { return caption_; }
  void SetCaption(const QString& texte);
  void SetColors(const QColor& texte, const QColor& fond);  // invalid fond: transparent
  void SetFont(const QFont& police);
  // The label whose caption names this one for assistive technology.
  const TLabel* Libelle() const { return libelle_; }
  void SetLibelle(TLabel* libelle) { libelle_ = libelle; }

protected:
  void paintEvent(QPaintEvent*) override;

private:
  void AutoSize();
  QFont FaceReguliere() const;

  QString caption_;
  QColor texte_{Qt::black};
  QColor fond_;
  bool gras_ = false;
  QPointer<TLabel> libelle_;
};

// A filled rectangle with an outline drawn inside its bounds.
class TShape : public QWidget {
  Q_OBJECT
public:
  TShape(const QColor& fond, const QColor& trait, int epaisseur, QWidget* parent);

protected:
  void paintEvent(QPaintEvent*) override;

private:
  QColor fond_;
  QColor trait_;
  int epaisseur_;
};

// A captioned group of radio items in one column. Click fires whenever the
// selected item changes, by mouse, keyboard or code, never for the same item.
class TRadioGroup : public QGroupBox {
  Q_OBJECT
  Q_PROPERTY(int Tag MEMBER Tag)
  Q_PROPERTY(int ItemIndex READ ItemIndex WRITE SetItemIndex)
public:
  TRadioGroup(const QString& caption, const QStringList& items, QWidget* parent);

  int Tag = 0;

  int ItemIndex() const { return index_; }
  // Brought into -1..count-1; -1 selects no item.
  void SetItemIndex(int index);
  // The same, without raising Click: puts back an item that did not stand.
  void RemetItemIndex(int index);
  // The item selected before the last change.
  int ItemPrecedent() const { return precedent_; }
  QAbstractButton* Item(int index) const { return groupe_.button(index); }

signals:
  void Click();

protected:
  void paintEvent(QPaintEvent* e) override;

private:
  void Selectionne(int index);
  const QPixmap& CadreFusion();
  void TraceCadreFusion(QPainter& p, const QStyleOptionGroupBox& option, const QPixmap& image) const;

  QButtonGroup groupe_;
  QPixmap cadre_;
  int index_ = -1;
  int precedent_ = -1;
  bool silencieux_ = false;
};

// A number field with arrows. Value reads the text, 1 when it is not a whole
// number, as the design's editor did; setting it brings it into range.
class TSpinEdit : public QSpinBox {
  Q_OBJECT
  Q_PROPERTY(int Value READ Value WRITE SetValue)
public:
  explicit TSpinEdit(QWidget* parent);
  int Value() const;
  void SetValue(int valeur) { setValue(valeur); }
};
