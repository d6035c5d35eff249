#!/usr/bin/env bash
# The real program in Xvfb under a window manager: F1 and the help button open
# the help window centred over the main window; Escape and Enter close it.
source "$(dirname "$0")/lib.sh"

TITRE_AIDE='^Aide de Vrillonet$'

# Prints "x y width height" of a window's outer rectangle, frame included.
exterieur() {
  local x y w h gauche droite haut bas
  read -r x y w h < <(geometrie "$1")
  read -r gauche droite haut bas < <(xprop -id "$1" _NET_FRAME_EXTENTS |
    sed -n 's/.*= *\([0-9]*\), *\([0-9]*\), *\([0-9]*\), *\([0-9]*\).*/\1 \2 \3 \4/p')
  [ -n "$bas" ] || echoue "window $1 has no frame extents"
  echo $((x - gauche)) $((y - haut)) $((w + gauche + droite)) $((h + haut + bas))
}

# Checks that the help window $1 stands where the centring puts it over the
# main window; bash's division drops the remainder toward zero, as it must.
# The window manager may still be placing it: ask again for a moment.
verifie_centree() {
  local mx my mw mh ax ay aw ah x y
  for _ in $(seq 40); do
    read -r mx my mw mh < <(exterieur "$FENETRE")
    read -r ax ay aw ah < <(exterieur "$1")
    x=$((mx + (mw - aw) / 2)) y=$((my + (mh - ah) / 2))
    [ "$ax $ay" = "$x $y" ] && return 0
    sleep 0.05
  done
  echoue "help at $ax,$ay ($aw x $ah), expected $x,$y over the main window at $mx,$my ($mw x $mh)"
}

# Waits until no visible window has the help's title.
attend_fermeture() {
  for _ in $(seq 100); do
    xdotool search --onlyvisible --name "$TITRE_AIDE" >/dev/null 2>&1 || return 0
    sleep 0.05
  done
  echoue "the help window is still open"
}

touche() {
  xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1"
  xdotool key --clearmodifiers "$2"
}

# Prints the client x of the first pixel that is not the window's green on
# row $2 of window $1, from client x $3 on.
premier_non_vert() {
  local x y w h
  read -r x y w h < <(geometrie "$1")
  photographie
  convert "$TRAVAIL/ecran.png" -crop "$((w - $3))x1+$((x + $3))+$((y + $2))" +repage txt:- |
    awk -v debut="$3" 'NR > 1 && $3 != "#008000" { split($1, p, ","); print debut + p[1]; exit }'
}

# Prints the client x of the help button's left edge, right of the score, once
# two pictures in a row agree (the window may still be painting).
bouton_aide() {
  local avant="" maintenant
  for _ in $(seq 50); do
    maintenant=$(premier_non_vert "$FENETRE" 49 210)
    if [ -n "$maintenant" ] && [ "$maintenant" = "$avant" ]; then
      echo "$maintenant"
      return 0
    fi
    avant=$maintenant
    sleep 0.1
  done
  echoue "no help button on row 49"
}

demarre_x
demarre_wm
lance_jeu
xdotool windowmove --sync "$FENETRE" 200 150
BOUTON=$(bouton_aide)

# F1 opens it, centred; Escape closes it.
touche "$FENETRE" F1
AIDE=$(attend_fenetre "$TITRE_AIDE")
verifie_centree "$AIDE"
touche "$AIDE" Escape
attend_fermeture

# The help button, beside the score, opens it again; Enter presses OK.
xdotool windowactivate --sync "$FENETRE"
xdotool mousemove --window "$FENETRE" $((BOUTON + 7)) 49 click 1
AIDE=$(attend_fenetre "$TITRE_AIDE")
verifie_centree "$AIDE"
touche "$AIDE" Return
attend_fermeture

# The place is worked out again after the main window has moved.
xdotool windowmove --sync "$FENETRE" 20 30
touche "$FENETRE" shift+F1
AIDE=$(attend_fenetre "$TITRE_AIDE")
verifie_centree "$AIDE"
touche "$AIDE" Escape
attend_fermeture

kill -9 "$PID_JEU"
echo "aide: ok"
