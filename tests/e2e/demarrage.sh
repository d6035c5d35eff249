#!/usr/bin/env bash
# The real program in Xvfb: the first window, its size and its colours.
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

# True once the picture of the screen shows each pixel checked with its
# colour; says which one differs otherwise.
couleurs_attendues() {
  photographie
  pixels_sont "$FENETRE" "38 38 255,255,0" "139 139 0,0,0" "29 80 0,255,0" "170 300 0,128,0"
}

demarre_x
lance_jeu
read -r _ _ largeur hauteur < <(geometrie "$FENETRE")
[ "$largeur x $hauteur" = "320 x 340" ] || echoue "client area $largeur x $hauteur"

# Inside cell 1 away from its number; the centre of cell 16, the blank; the
# frame's outline; the window's background. The window may still be painting.
attend "$DELAI" "the first window does not show its colours" couleurs_attendues

echo "demarrage: ok"
