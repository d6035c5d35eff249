// The pictures are compiled in as XPM data: Qt decodes XPM arrays itself,
// while loading an image file first loads every image-format plugin, which
// made start-up measurably slower.
#include "Images.h"

#include "aide.xpm"
#include "icone_aide.xpm"
#include "titre.xpm"

QPixmap ImageTitre() {
  return QPixmap(titre);
}

QPixmap ImageBoutonAide() {
  return QPixmap(aide);
}

QPixmap IconeAide() {
  return QPixmap(icone_aide);
}
