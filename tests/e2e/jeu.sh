#!/usr/bin/env bash
# The real program in Xvfb: a click before any shuffle, the shuffle by click
# and by Alt+M, a move, and clicks that change nothing.
source "$(dirname "$0")/lib.sh"

demarre_x
demarre_wm
lance_jeu
xdotool windowactivate --sync "$FENETRE"

# Clicks the middle of cell $1 of the 4 x 4 board.
clique_case() {
  local c=$(($1 - 1))
  xdotool mousemove --window "$FENETRE" $((31 * (c % 4 + 1) + 15)) $((31 * (c / 4 + 1) + 15)) click 1
}

# Prints the cells whose inside is black, as the board is on screen now.
cases_noires() {
  local c x y w h
  photographie
  read -r x y w h < <(geometrie "$FENETRE")
  for c in $(seq 0 15); do
    [ "$(pixel $((x + 31 * (c % 4 + 1) + 6)) $((y + 31 * (c / 4 + 1) + 6)))" = "0,0,0" ] && echo $((c + 1))
  done
  return 0
}

fenetres_vrillonet() {
  xdotool search --onlyvisible --name '^Vrillonet$' 2>/dev/null | wc -l
}

attend_fenetres() {
  for _ in $(seq 100); do
    [ "$(fenetres_vrillonet)" = "$1" ] && return 0
    sleep 0.05
  done
  echoue "expected $1 windows titled Vrillonet, found $(fenetres_vrillonet)"
}

# Every shuffle ends with one blank on a cell whose row plus column is even.
verifie_melange() {
  local noires
  noires=$(cases_noires)
  [ "$(echo "$noires" | wc -w)" = 1 ] || echoue "black cells after a shuffle: $noires"
  case " 1 3 6 8 9 11 14 16 " in *" $noires "*) ;; *) echoue "blank on cell $noires" ;; esac
  VIDE=$noires
}

# Before any shuffle, a click on a tile opens a message box that Enter closes.
clique_case 1
attend_fenetres 2
xdotool key Return
attend_fenetres 1
[ "$(cases_noires)" = "16" ] || echoue "the board changed before any shuffle"

# Shuffle with the button, then with Alt+M.
read -r _ _ largeur _ < <(geometrie "$FENETRE")
xdotool mousemove --window "$FENETRE" $((largeur - 90)) 266 click 1
sleep 0.5
verifie_melange
xdotool windowactivate --sync "$FENETRE" key alt+m
sleep 0.5
verifie_melange

# A tile next to the blank moves into it.
c=$((VIDE - 1))
if [ $((c / 4)) -gt 0 ]; then voisin=$((VIDE - 4)); else voisin=$((VIDE + 4)); fi
clique_case "$voisin"
sleep 0.3
[ "$(cases_noires)" = "$voisin" ] || echoue "the blank did not move from $VIDE to $voisin"
VIDE=$voisin

# The blank itself, and a tile in neither its row nor its column, change
# nothing on the board (the clock goes on, so only the board is compared).
plateau() {
  local x y w h
  photographie
  read -r x y w h < <(geometrie "$FENETRE")
  convert "$TRAVAIL/ecran.png" -crop "130x130+$((x + 28))+$((y + 28))" +repage "$TRAVAIL/$1.png"
}
c=$((VIDE - 1))
hors_ligne=$(( ((c / 4 + 1) % 4) * 4 + (c % 4 + 1) % 4 + 1 ))
plateau avant
clique_case "$VIDE"
clique_case "$hors_ligne"
sleep 0.3
plateau apres
[ "$(compare -metric AE "$TRAVAIL/avant.png" "$TRAVAIL/apres.png" null: 2>&1)" = "0" ] ||
  echoue "a click on the blank or on cell $hors_ligne changed the board"
[ "$(fenetres_vrillonet)" = 1 ] || echoue "an unplayable click opened a box"
echo "jeu: ok"
