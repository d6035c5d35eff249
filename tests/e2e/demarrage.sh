#!/usr/bin/env bash
# The real program in Xvfb: the first window, its size and its colours.
source "$(dirname "$0")/lib.sh"

demarre_x
lance_jeu
read -r _ _ largeur hauteur < <(geometrie "$FENETRE")
[ "$largeur x $hauteur" = "320 x 340" ] || echoue "client area $largeur x $hauteur"

photographie
verifie_pixel "$FENETRE" 38 38 "255,255,0"    # inside cell 1, away from its number
verifie_pixel "$FENETRE" 139 139 "0,0,0"      # centre of cell 16, the blank
verifie_pixel "$FENETRE" 29 80 "0,255,0"      # the frame's outline
verifie_pixel "$FENETRE" 170 300 "0,128,0"    # the window's background
echo "demarrage: ok"
