// The windows' look against the desktop's theme: their own style and palette.
#include <gtest/gtest.h>

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>
#include <utility>

#include "Aide.h"
#include "Apparence.h"
#include "Doublures.h"

namespace {

using Rendus = std::pair<QImage, QImage>;

// The main window and the help window on show, as painted.
Rendus PeintLesFenetres() {
  Banc banc;
  TForm1& principale = banc.Montre();
  TForm2 aide(&principale);
  aide.show();
  return {principale.grab().toImage(), aide.grab().toImage()};
}

// A desktop theme for the whole program while it lives: another style and a
// dark palette. Qt's own look comes back after.
class ThemeSombre {
public:
  ThemeSombre() : palette_(QApplication::palette()) {
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    QPalette sombre(QColor(50, 50, 50), QColor(40, 40, 40));
    sombre.setColor(QPalette::Base, QColor(30, 30, 30));
    sombre.setColor(QPalette::Text, Qt::white);
    QApplication::setPalette(sombre);
  }
  ~ThemeSombre() {
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(palette_);
  }

private:
  const QPalette palette_;
};

}  // namespace

TEST(Apparence, PinnedPaletteIsTheOneQtShowsWithoutADesktopTheme) {
  const QPalette qt = QApplication::palette();
  const QPalette fixe = Palette_Fixe();
  for (const auto groupe : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
      const auto r = static_cast<QPalette::ColorRole>(role);
      EXPECT_EQ(fixe.color(groupe, r), qt.color(groupe, r)) << "group " << groupe << ", role " << role;
    }
}

TEST(Apparence, WindowsLookTheSameUnderAnotherStyleAndADarkPalette) {
  const Rendus clair = PeintLesFenetres();
  Rendus sombre;
  {
    ThemeSombre theme;
    ASSERT_NE(QApplication::style()->name(), "fusion");
    sombre = PeintLesFenetres();
  }
  EXPECT_EQ(sombre.first, clair.first) << "main window";
  EXPECT_EQ(sombre.second, clair.second) << "help window";
}
