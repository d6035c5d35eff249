#!/usr/bin/env bash
# Every way of closing the real program ends it with status 0 and saves.
source "$(dirname "$0")/lib.sh"

demarre_x
demarre_wm

# Starts the program, runs "$@" to ask it to close, and checks the end.
verifie_fermeture() {
  rm -f "$TRAVAIL/vrillonet.ini"
  lance_jeu
  active_fenetre "$FENETRE"
  "$@"
  local statut=0
  attend_fin "$PID_JEU" || statut=$?
  PID_JEU=""
  [ "$statut" = 0 ] || echoue "'$*' ended with status $statut"
  grep -q '^vtemps_Value=3' "$TRAVAIL/vrillonet.ini" || echoue "'$*' did not save the settings"
}

clique_quitter() {
  local largeur
  read -r _ _ largeur _ < <(geometrie "$FENETRE")
  xdotool mousemove --window "$FENETRE" $((largeur - 90)) 308 click 1
}

verifie_fermeture xdotool key alt+q
verifie_fermeture clique_quitter
verifie_fermeture xdotool key alt+F4
# The window manager's close command, as a task bar sends it.
ferme_par_wm() {
  wmctrl -i -c "$FENETRE"
}
verifie_fermeture ferme_par_wm
envoie_signal() {
  kill -s "$1" "$PID_JEU"
}
for signal in TERM HUP INT; do
  verifie_fermeture envoie_signal "$signal"
done
# A logout while a message box is open: the box goes with the windows.
signal_pendant_message() {
  local n=0
  xdotool mousemove --window "$FENETRE" 46 46 click 1
  for _ in $(seq 100); do
    n=$(xdotool search --all --pid "$PID_JEU" --onlyvisible --name '^Vrillonet$' | wc -l)
    [ "$n" = 2 ] && break
    sleep 0.05
  done
  [ "$n" = 2 ] || echoue "no message box opened"
  kill -s TERM "$PID_JEU"
}
verifie_fermeture signal_pendant_message
# A quit in the middle of a game.
verifie_fermeture bash -c 'xdotool key alt+m; sleep 0.5; xdotool key alt+q'
echo "quitter: ok"
