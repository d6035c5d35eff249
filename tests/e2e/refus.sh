#!/usr/bin/env bash
# A screen reader's actions on the real program go where the mouse can go:
# none behind an open box or the help window, one box for many presses, a
# help button's press that returns at once; and once the quit has begun
# (a save that fails keeps its box open) neither the reader nor a mnemonic
# pressed just before reaches the main window. The reader is a pyatspi
# client over a private accessibility bus (tests/e2e/refus.py).

# A session bus of our own, so that no other program's tree gets in the way.
if [ -z "${VRILLONET_E2E_SESSION:-}" ]; then
  exec timeout 250 dbus-run-session -- env VRILLONET_E2E_SESSION=1 bash "$0" "$@"
fi
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

LECTEUR="$(dirname "$0")/refus.py"

bus_pret() {
  timeout 5 dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.a11y.Bus.GetAddress 2>/dev/null | grep -q unix
}

demarre_x
demarre_wm
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$TRAVAIL/bus.log" 2>&1 &
PIDS+=($!)
attend "$DELAI" "the accessibility bus did not start: $(cat "$TRAVAIL/bus.log")" bus_pret
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

# Ends the game and checks that it ended by itself with status 0.
fin_normale() {
  local statut=0
  attend_fin "$PID_JEU" 60 || statut=$?
  PID_JEU=""
  [ "$statut" = 0 ] || echoue "$1 ended with status $statut; the program said: $(cat "$TRAVAIL/sortie.log")"
}

# The game at rest: boxes and the help keep the reader's actions away.
lance_jeu
active_fenetre "$FENETRE"
timeout 120 /usr/bin/python3 "$LECTEUR" boites "$PID_JEU" ||
  echoue "the reader's client failed (status $?); the program said: $(cat "$TRAVAIL/sortie.log")"
vivant "$PID_JEU" || echoue "the program ended while it was read"
active_fenetre "$FENETRE"
borne xdotool key alt+q
fin_normale "Alt+Q"

# A folder where the settings file goes: the quit's save fails and its box
# stays open while the reader and a mnemonic pressed just before the quit try
# the main window. The help, opened and closed first, is gone by then.
rm -f "$TRAVAIL/vrillonet.ini"
mkdir "$TRAVAIL/vrillonet.ini"
lance_jeu
active_fenetre "$FENETRE"
/usr/bin/python3 "$LECTEUR" sortie "$PID_JEU" "$TRAVAIL/lecteur_pret" >"$TRAVAIL/lecteur.log" 2>&1 &
PID_LECTEUR=$!
PIDS+=("$PID_LECTEUR")
lecteur_pret() {
  [ -s "$TRAVAIL/lecteur_pret" ] || fini "$PID_LECTEUR"
}
attend 60 "the reader's client never found the main window" lecteur_pret
vivant "$PID_LECTEUR" || echoue "the reader's client failed: $(cat "$TRAVAIL/lecteur.log")"
borne xdotool key F1
AIDE=$(attend_fenetre '^Aide de Vrillonet$')
active_fenetre "$AIDE"
borne xdotool key Escape
aide_fermee() {
  ! borne xdotool search --onlyvisible --name '^Aide de Vrillonet$' >/dev/null 2>&1
}
attend "$DELAI" "the help did not close" aide_fermee
active_fenetre "$FENETRE"
borne xdotool key --delay 20 alt+m
kill -s TERM "$PID_JEU"
attend 120 "the reader's client did not finish: $(cat "$TRAVAIL/lecteur.log")" fini "$PID_LECTEUR"
wait "$PID_LECTEUR" || echoue "the reader's client failed: $(cat "$TRAVAIL/lecteur.log")"
cat "$TRAVAIL/lecteur.log"
fin_normale "SIGTERM with the save failing"
echo "refus: ok"
