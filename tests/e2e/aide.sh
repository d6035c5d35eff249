#!/usr/bin/env bash
# The real program in Xvfb under a window manager: F1 and the help button open
# the help window centred over the main window; Escape and Enter close it.
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

TITRE_AIDE='^Aide de Vrillonet$'

# Prints "x y width height" of a window's outer rectangle, frame included.
exterieur() {
  local x y w h gauche droite haut bas
  read -r x y w h < <(geometrie "$1")
  read -r gauche droite haut bas < <(borne xprop -id "$1" _NET_FRAME_EXTENTS |
    sed -n 's/.*= *\([0-9]*\), *\([0-9]*\), *\([0-9]*\), *\([0-9]*\).*/\1 \2 \3 \4/p')
  [ -n "$bas" ] || echoue "window $1 has no frame extents"
  echo $((x - gauche)) $((y - haut)) $((w + gauche + droite)) $((h + haut + bas))
}

# True if the help window $1 stands where the centring puts it over the main
# window; bash's division drops the remainder toward zero, as it must. The
# window manager may still be placing it: the caller asks again for a moment.
centree() {
  local mx my mw mh ax ay aw ah x y
  read -r mx my mw mh < <(exterieur "$FENETRE")
  read -r ax ay aw ah < <(exterieur "$1")
  x=$((mx + (mw - aw) / 2)) y=$((my + (mh - ah) / 2))
  [ "$ax $ay" = "$x $y" ] ||
    { explique "help at $ax,$ay ($aw x $ah), expected $x,$y over the main window at $mx,$my ($mw x $mh)"; return 1; }
}

# Openbox centres a dialog over its parent by itself unless the program gave
# it a place: the place must come from the program.
verifie_centree() {
  borne xprop -id "$1" WM_NORMAL_HINTS | grep -q "specified location" ||
    echoue "the program gave the help window no place of its own"
  attend "$DELAI" "the help window is not centred over the main window" centree "$1"
}

# Moves the main window to $1,$2 and returns once the program has been told.
# The window manager moves the frame, then tells the program with an event of
# its own; a key sent as soon as the frame has moved could reach the program
# before that event, and the help would be centred on the old place. The
# manager handles requests in order: once it has set, then taken back, a
# state asked after the move, the event is out.
deplace_principale() {
  borne xdotool windowmove --sync "$FENETRE" "$1" "$2"
  borne wmctrl -i -r "$FENETRE" -b add,above
  attend "$DELAI" "the window manager did not set the state asked after the move" au_dessus "$FENETRE"
  borne wmctrl -i -r "$FENETRE" -b remove,above
  attend "$DELAI" "the window manager did not take the state back" pas_au_dessus "$FENETRE"
}

au_dessus() {
  borne xprop -id "$1" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE
}

pas_au_dessus() {
  ! au_dessus "$1"
}

aide_fermee() {
  ! borne xdotool search --onlyvisible --name "$TITRE_AIDE" >/dev/null 2>&1
}

# Waits until no visible window has the help's title.
attend_fermeture() {
  attend "$DELAI" "the help window is still open" aide_fermee
}

touche() {
  active_fenetre "$1"
  borne xdotool key --clearmodifiers "$2"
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
  BOUTON_AVANT=""
  attend "$DELAI" "no help button on row 49" bouton_stable
  echo "$BOUTON"
}

bouton_stable() {
  BOUTON=$(premier_non_vert "$FENETRE" 49 210)
  [ -n "$BOUTON" ] && [ "$BOUTON" = "$BOUTON_AVANT" ] && return 0
  BOUTON_AVANT=$BOUTON
  return 1
}

demarre_x
demarre_wm
lance_jeu
active_fenetre "$FENETRE"
deplace_principale 200 150
BOUTON=$(bouton_aide)

# F1 opens it, centred; Escape closes it.
touche "$FENETRE" F1
AIDE=$(attend_fenetre "$TITRE_AIDE")
verifie_centree "$AIDE"
touche "$AIDE" Escape
attend_fermeture

# The help button, beside the score, opens it again; Enter presses OK.
active_fenetre "$FENETRE"
borne xdotool mousemove --window "$FENETRE" $((BOUTON + 7)) 49 click 1
AIDE=$(attend_fenetre "$TITRE_AIDE")
verifie_centree "$AIDE"
touche "$AIDE" Return
attend_fermeture

# The place is worked out again after the main window has moved.
deplace_principale 20 30
touche "$FENETRE" shift+F1
AIDE=$(attend_fenetre "$TITRE_AIDE")
verifie_centree "$AIDE"
touche "$AIDE" Escape
attend_fermeture

kill -9 "$PID_JEU"
echo "aide: ok"
