#!/usr/bin/env bash
# The real program on a screen scaled by two (QT_SCALE_FACTOR=2), in Xvfb
# without a window manager: the client area doubles, the tiles keep their
# looks at the doubled places, and the help window opens centred.
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

ECHELLE=2
CELLULE=$((31 * ECHELLE))

# Prints what is wrong with the 4 x 4 board in the last picture of the
# screen, nothing when it is right, reading the picture once. Every tile is
# yellow with a maroon number and the blank, cell 16, is all black. Each
# bevel is one logical pixel: a line across a tile near its top and one down
# near its left read light then shadow on each side, the yellow between.
defauts_du_plateau() {
  local x y
  read -r x y _ _ < <(geometrie "$FENETRE")
  convert "$TRAVAIL/ecran.png" -crop "$((4 * CELLULE))x$((4 * CELLULE))+$((x + CELLULE))+$((y + CELLULE))" \
    +repage -depth 8 txt:- | awk -v C="$CELLULE" -v E="$ECHELLE" '
    # The colour a line across the bevels shows at i pixels from the edge.
    function coupe(i) {
      if (i < E || (i >= C - 2 * E && i < C - E)) return "#FFFFFF"
      if (i < 2 * E || i >= C - E) return "#808080"
      return "#FFFF00"
    }
    NR > 1 {
      split($1, p, /[,:]/)
      px = p[1]; py = p[2]; lx = px % C; ly = py % C
      cellule = int(py / C) * 4 + int(px / C) + 1
      if (cellule == 16) { if ($3 != "#000000") noir_manque++; next }
      if (lx >= 2 * E && lx < C - 2 * E && ly >= 2 * E && ly < C - 2 * E) {
        if ($3 == "#FFFF00") jaune[cellule]++
        if ($3 == "#800000") marron[cellule]++
      }
      # The first few pixels that differ are enough to show the fault.
      if (ly == 3 * E && $3 != coupe(lx) && n_travers[cellule]++ < 6)
        travers[cellule] = travers[cellule] " " lx ":" $3
      if (lx == 3 * E && $3 != coupe(ly) && n_descente[cellule]++ < 6)
        descente[cellule] = descente[cellule] " " ly ":" $3
    }
    END {
      interieur = (C - 4 * E) * (C - 4 * E)
      if (noir_manque) print "the blank has " noir_manque " pixels that are not black"
      for (c = 1; c < 16; c++) {
        if (jaune[c] <= interieur / 2) print "tile " c " has " jaune[c] + 0 " yellow pixels of " interieur
        if (!marron[c]) print "tile " c " shows no maroon number"
        if (travers[c] != "") print "tile " c " across, pixels that differ:" travers[c]
        if (descente[c] != "") print "tile " c " down, pixels that differ:" descente[c]
      }
    }'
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
attend "$DELAI" "the client area is not $((320 * ECHELLE)) x $((340 * ECHELLE))" taille_doublee

# The board, once painted: the lime frame 6 logical pixels wide around it,
# the tiles and the blank at the doubled places.
photographie_plateau() {
  photographie
  pixels_sont "$FENETRE" "$(((31 - 3) * ECHELLE)) $(((31 - 3) * ECHELLE)) 0,255,0" \
    "$((CELLULE * 4 + 4 * ECHELLE)) $((CELLULE * 4 + 4 * ECHELLE)) 0,0,0"
}
attend "$DELAI" "the board was not painted at the doubled places" photographie_plateau
pixels_sont "$FENETRE" "$(((31 - 3) * ECHELLE + 3 * ECHELLE - 1)) $((CELLULE * 2)) 0,255,0" \
  "$((CELLULE * 5 + 3 * ECHELLE - 1)) $((CELLULE * 2)) 0,255,0" ||
  echoue "the frame is not 6 logical pixels wide: $(cat "$TRAVAIL/raison")"
defauts=$(defauts_du_plateau)
[ -z "$defauts" ] || echoue "the board at twice the size: $defauts"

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
attend "$DELAI" "the help window is not $((277 * ECHELLE)) x $((273 * ECHELLE)) centred over the main window" \
  centree

kill -9 "$PID_JEU"
echo "echelle: ok"
