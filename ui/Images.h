// The game's pictures, 16 colours each.
#pragma once

#include <QPixmap>

QPixmap ImageTitre();        // the title picture, 124 x 31
QPixmap ImageBoutonAide();   // the help button's picture, 16 x 13
QPixmap IconeAide();         // the help window's icon, 32 x 32
