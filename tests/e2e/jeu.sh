#!/usr/bin/env bash
# The real program in Xvfb: a click before any shuffle, the shuffle by click
# and by Alt+M, a move, and clicks that change nothing.
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

TITRE_AIDE='^Aide de Vrillonet$'

demarre_x
demarre_wm
lance_jeu
active_fenetre "$FENETRE"
lit_disposition

# Clicks the middle of cell $1 of the 4 x 4 board.
clique_case() {
  point_case "$1" 4 15
  borne xdotool mousemove --window "$FENETRE" "$PX" "$PY" click 1
}

# Prints the cells whose inside is black, as the board is on screen now.
cases_noires() {
  local c x y format="" noires
  photographie
  read -r x y _ _ < <(geometrie "$FENETRE")
  for c in $(seq 16); do
    point_case "$c" 4 6
    format+="%[fx:p{$((x + PX)),$((y + PY))}.r+p{$((x + PX)),$((y + PY))}.g+p{$((x + PX)),$((y + PY))}.b==0] "
  done
  noires=$(convert "$TRAVAIL/ecran.png" -format "$format" info:)
  c=0
  for noire in $noires; do
    c=$((c + 1))
    [ "$noire" = 0 ] || echo "$c"
  done
}

fenetres_vrillonet() {
  borne xdotool search --onlyvisible --name '^Vrillonet$' 2>/dev/null | wc -l
}

nombre_de_fenetres() {
  local n
  n=$(fenetres_vrillonet)
  [ "$n" = "$1" ] || { explique "$n windows titled Vrillonet"; return 1; }
}

blanc_sur() {
  local noires
  noires=$(cases_noires)
  [ "$noires" = "$1" ] || { explique "black cells: $(echo "$noires" | paste -sd' ')"; return 1; }
}

# Every shuffle ends with one blank on a cell whose row plus column is even.
verifie_melange() {
  local noires
  noires=$(cases_noires)
  [ "$(echo "$noires" | wc -w)" = 1 ] || echoue "black cells after a shuffle: $noires"
  case $noires in 1 | 3 | 6 | 8 | 9 | 11 | 14 | 16) ;; *) echoue "blank on cell $noires" ;; esac
  VIDE=$noires
}

# F1 opens the help only once every earlier input has been handled: after
# it, whatever those inputs did shows. Escape closes the help.
sonde() {
  local aide
  active_fenetre "$FENETRE"
  borne xdotool key F1
  aide=$(attend_fenetre "$TITRE_AIDE")
  active_fenetre "$aide"
  borne xdotool key Escape
  attend "$DELAI" "the help window is still open" aide_fermee
}

aide_fermee() {
  ! borne xdotool search --onlyvisible --name "$TITRE_AIDE" >/dev/null 2>&1
}

# Before any shuffle, a click on a tile opens a message box that Enter closes.
plateau 4 resolu
clique_case 1
active_fenetre "$(attend_boite)"
borne xdotool key Return
attend "$DELAI" "the message box did not close" nombre_de_fenetres 1
[ "$(cases_noires)" = "16" ] || echoue "the board changed before any shuffle"

# Shuffle with the button, then with Alt+M: each time the board must change
# (a shuffle that leaves the board solved is too unlikely to count).
active_fenetre "$FENETRE"
borne xdotool mousemove --window "$FENETRE" "$MELANGER_X" "$MELANGER_Y" click 1
attend "$DELAI" "the board is still solved after a click on Mélanger" plateau_change 4 resolu
verifie_melange
plateau 4 premier
active_fenetre "$FENETRE"
borne xdotool key alt+m
attend "$DELAI" "the board did not change after Alt+M" plateau_change 4 premier
verifie_melange

# A tile next to the blank moves into it.
c=$((VIDE - 1))
if [ $((c / 4)) -gt 0 ]; then voisin=$((VIDE - 4)); else voisin=$((VIDE + 4)); fi
clique_case "$voisin"
attend "$DELAI" "the blank did not move from $VIDE to $voisin" blanc_sur "$voisin"
VIDE=$voisin

# The blank itself, and a tile in neither its row nor its column, change
# nothing on the board (the clock goes on, so only the board is compared).
c=$((VIDE - 1))
hors_ligne=$(( ((c / 4 + 1) % 4) * 4 + (c % 4 + 1) % 4 + 1 ))
plateau 4 avant
clique_case "$VIDE"
clique_case "$hors_ligne"
sonde
plateau 4 apres
memes_images avant apres || echoue "a click on the blank or on cell $hors_ligne changed the board"
[ "$(fenetres_vrillonet)" = 1 ] || echoue "an unplayable click opened a box"
echo "jeu: ok"
