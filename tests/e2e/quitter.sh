#!/usr/bin/env bash
# Every way of closing the real program ends it with status 0 and saves.
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

demarre_x
demarre_wm

# Starts the program, runs "$@" to ask it to close, and checks the end.
verifie_fermeture() {
  rm -f "$TRAVAIL/vrillonet.ini"
  lance_jeu
  active_fenetre "$FENETRE"
  lit_disposition
  "$@"
  local statut=0
  attend_fin "$PID_JEU" || statut=$?
  PID_JEU=""
  [ "$statut" = 0 ] || echoue "'$*' ended with status $statut"
  grep -q '^vtemps_Value=3' "$TRAVAIL/vrillonet.ini" || echoue "'$*' did not save the settings"
}

touche() {
  borne xdotool key "$1"
}

clique_quitter() {
  borne xdotool mousemove --window "$FENETRE" "$QUITTER_X" "$QUITTER_Y" click 1
}

verifie_fermeture touche alt+q
verifie_fermeture clique_quitter
# The window manager's close request, as a task bar sends it (Alt+F4 makes
# the same request: tests/e2e/persistance.sh).
ferme_par_wm() {
  borne wmctrl -i -c "$FENETRE"
}
verifie_fermeture ferme_par_wm
# A logout's signal; the window tests go through every termination signal.
envoie_signal() {
  kill -s "$1" "$PID_JEU"
}
verifie_fermeture envoie_signal TERM
# A logout while a message box is open: the box goes with the windows.
signal_pendant_message() {
  borne xdotool mousemove --window "$FENETRE" 46 46 click 1
  attend_boite >/dev/null
  kill -s TERM "$PID_JEU"
}
verifie_fermeture signal_pendant_message
# A quit in the middle of a game: the board shows the shuffle, so the game
# has begun, before Alt+Q.
pendant_partie() {
  plateau 4 resolu
  touche alt+m
  attend "$DELAI" "the board did not change after Alt+M" plateau_change 4 resolu
  touche alt+q
}
verifie_fermeture pendant_partie
echo "quitter: ok"
