// The pictures are compiled in as XPM data: Qt decodes XPM arrays itself,
// while loading an image file first loads every image-format plugin, which
// made start-up measurably slower.
#include "Images.h"

#include "aide.xpm"
#include "icone_aide.xpm"
#include "icone_vrillonet.xpm"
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

QIcon IconeJeu() {
  QIcon icone;
  for (const char* const* donnees : {icone_vrillonet_16, icone_vrillonet_32, icone_vrillonet_48})
    icone.addPixmap(QPixmap(donnees));
  return icone;
}
