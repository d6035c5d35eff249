#!/usr/bin/env bash
# The real program on a screen scaled by two (QT_SCALE_FACTOR=2), in Xvfb
# without a window manager: the client area doubles, the tiles keep their
# looks at the doubled places, and the help window opens centred.
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

ECHELLE=2
CELLULE=$((31 * ECHELLE))

# Prints how many pixels of the last picture's rectangle ($1, $2) of size
# $3 x $4 are the colour $5 (as "#RRGGBB").
compte_couleur() {
  convert "$TRAVAIL/ecran.png" -crop "$3x$4+$1+$2" +repage -depth 8 txt:- |
    awk -v c="$5" 'NR > 1 && $3 == c { n++ } END { print n + 0 }'
}

# Prints the colours of the last picture's line from ($1, $2), $3 pixels
# across, or down when $4 is "bas".
ligne_de_couleurs() {
  local taille="$3x1"
  [ "${4:-}" = bas ] && taille="1x$3"
  convert "$TRAVAIL/ecran.png" -crop "$taille+$1+$2" +repage -depth 8 txt:- |
    awk 'NR > 1 { printf "%s ", $3 }'
}

# What a line across a tile's bevels shows: light then shadow on each side,
# each one logical pixel wide, the tile's yellow between them.
coupe_attendue() {
  local couleurs=()
  for _ in $(seq $ECHELLE); do couleurs+=('#FFFFFF'); done
  for _ in $(seq $ECHELLE); do couleurs+=('#808080'); done
  for _ in $(seq $((CELLULE - 4 * ECHELLE))); do couleurs+=("$1"); done
  for _ in $(seq $ECHELLE); do couleurs+=('#FFFFFF'); done
  for _ in $(seq $ECHELLE); do couleurs+=('#808080'); done
  printf '%s ' "${couleurs[@]}"
}

# Checks the cell in row $2 and column $3 of window $1: a yellow tile with a
# maroon number, or the black blank when $4 is "vide"; each bevel is one
# logical pixel, so the checks look inside them.
verifie_case() {
  local x y w h gauche haut
  read -r x y w h < <(geometrie "$1")
  gauche=$((x + CELLULE * $3)) haut=$((y + CELLULE * $2))
  if [ "$4" = vide ]; then
    [ "$(compte_couleur $gauche $haut $CELLULE $CELLULE '#000000')" -eq $((CELLULE * CELLULE)) ] ||
      echoue "the blank at row $2, column $3 is not all black"
    return 0
  fi
  local interieur=$((CELLULE - 4 * ECHELLE))
  local jaune marron
  jaune=$(compte_couleur $((gauche + 2 * ECHELLE)) $((haut + 2 * ECHELLE)) $interieur $interieur '#FFFF00')
  marron=$(compte_couleur $((gauche + 2 * ECHELLE)) $((haut + 2 * ECHELLE)) $interieur $interieur '#800000')
  [ "$jaune" -gt $((interieur * interieur / 2)) ] ||
    echoue "the tile at row $2, column $3 has $jaune yellow pixels of $((interieur * interieur))"
  [ "$marron" -gt 0 ] || echoue "the tile at row $2, column $3 shows no maroon number"
  # Across near the top and down near the left, clear of the number.
  local attendue travers descente
  attendue=$(coupe_attendue '#FFFF00')
  travers=$(ligne_de_couleurs $gauche $((haut + 3 * ECHELLE)) $CELLULE)
  descente=$(ligne_de_couleurs $((gauche + 3 * ECHELLE)) $haut $CELLULE bas)
  [ "$travers" = "$attendue" ] || echoue "the tile at row $2, column $3 reads across: $travers"
  [ "$descente" = "$attendue" ] || echoue "the tile at row $2, column $3 reads down: $descente"
}

demarre_x
export QT_SCALE_FACTOR=$ECHELLE
lance_jeu

# The client area: 320 x 340 logical pixels on the 4 x 4 board.
taille_doublee() {
  local x y w h
  read -r x y w h < <(geometrie "$FENETRE")
  [ "$w $h" = "$((320 * ECHELLE)) $((340 * ECHELLE))" ]
}
attend 10 "the client area is not $((320 * ECHELLE)) x $((340 * ECHELLE))" taille_doublee

# The board, once painted: the lime frame 6 logical pixels wide around it,
# the tiles and the blank at the doubled places.
photographie_plateau() {
  photographie
  pixels_sont "$FENETRE" "$(((31 - 3) * ECHELLE)) $(((31 - 3) * ECHELLE)) 0,255,0" \
    "$((CELLULE * 4 + 4 * ECHELLE)) $((CELLULE * 4 + 4 * ECHELLE)) 0,0,0"
}
attend 10 "the board was not painted at the doubled places" photographie_plateau
pixels_sont "$FENETRE" "$(((31 - 3) * ECHELLE + 3 * ECHELLE - 1)) $((CELLULE * 2)) 0,255,0" \
  "$((CELLULE * 5 + 3 * ECHELLE - 1)) $((CELLULE * 2)) 0,255,0" ||
  echoue "the frame is not 6 logical pixels wide: $(cat "$TRAVAIL/raison")"
for ligne in 1 2 3 4; do
  for colonne in 1 2 3 4; do
    if [ "$ligne$colonne" = 44 ]; then
      verifie_case "$FENETRE" "$ligne" "$colonne" vide
    else
      verifie_case "$FENETRE" "$ligne" "$colonne" piece
    fi
  done
done

# F1 opens the help window centred over the main window, up to the one
# device pixel that halving a logical size may drop.
borne xdotool windowfocus --sync "$FENETRE"
borne xdotool key --clearmodifiers F1
AIDE=$(attend_fenetre '^Aide de Vrillonet$')
centree() {
  local mx my mw mh ax ay aw ah dx dy
  read -r mx my mw mh < <(geometrie "$FENETRE")
  read -r ax ay aw ah < <(geometrie "$AIDE")
  [ "$aw $ah" = "$((277 * ECHELLE)) $((273 * ECHELLE))" ] || return 1
  dx=$((ax - (mx + (mw - aw) / 2))) dy=$((ay - (my + (mh - ah) / 2)))
  [ "${dx#-}" -lt "$ECHELLE" ] && [ "${dy#-}" -lt "$ECHELLE" ]
}
attend 10 "the help window is not $((277 * ECHELLE)) x $((273 * ECHELLE)) centred over the main window" \
  centree

kill -9 "$PID_JEU"
echo "echelle: ok"
