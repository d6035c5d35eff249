// The game's pictures, compiled in.
#pragma once

#include <QIcon>
#include <QPixmap>

QPixmap ImageTitre();        // the title picture, 124 x 31
QPixmap ImageBoutonAide();   // the help button's picture, 16 x 13
QPixmap IconeAide();         // the help window's icon, 32 x 32
QIcon IconeJeu();            // the game's own icon, a small board, 16, 32 and 48 pixels
