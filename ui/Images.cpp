// The pictures are compiled in as XPM data, which Qt decodes itself: the
// program reads no picture file, and its window icon is the packaged one
// pixel for pixel (tests/e2e/paquet.sh).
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
