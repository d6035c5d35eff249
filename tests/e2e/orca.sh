#!/usr/bin/env bash
# The real screen reader: Debian's Orca on a private accessibility bus,
# speaking through speech-dispatcher and espeak-ng to a null sound device,
# while tests/e2e/partie_orca.py plays a whole 4 x 4 game with the keyboard
# alone and checks, in Orca's debug log, what Orca said.

# A session bus of our own, so that no other program's tree gets in the way.
if [ -z "${VRILLONET_E2E_SESSION:-}" ]; then
  exec timeout 290 dbus-run-session -- env VRILLONET_E2E_SESSION=1 bash "$0" "$@"
fi
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"
ICI=$(dirname "$(readlink -f "$0")")

# A home of its own for the speech server, the sound library and Orca, so
# that nothing of the machine's user is read or changed.
MAISON="$TRAVAIL/maison"
export HOME="$MAISON" XDG_CONFIG_HOME="$MAISON/.config" XDG_DATA_HOME="$MAISON/.local/share" \
  XDG_CACHE_HOME="$MAISON/.cache" XDG_RUNTIME_DIR="$TRAVAIL/execution"
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$MAISON/orca"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# The speech server speaks through ALSA (there is no sound server), whose
# default device throws the sound away.
{
  cat /etc/speech-dispatcher/speechd.conf
  echo 'AudioOutputMethod "alsa"'
  echo 'DefaultModule espeak-ng'
} >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf"
echo 'pcm.!default { type null }' >"$MAISON/.asoundrc"

demarre_x
demarre_bus_accessibilite
demarre_wm

# The speech server, started here rather than by Orca, which would leave it
# running after the test.
PAROLE="$TRAVAIL/parole"
mkdir -p "$PAROLE" "$XDG_RUNTIME_DIR/speech-dispatcher"
speech-dispatcher -s -t 0 -l 4 -L "$PAROLE" -c unix_socket \
  -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" >"$PAROLE/sortie" 2>&1 &
PIDS+=($!)
attend "$DELAI" "the speech server opened no socket: $(cat "$PAROLE/sortie")" \
  test -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock"

# Orca, its log written line by line.
JOURNAL="$TRAVAIL/orca.log"
/usr/bin/python3 "$ICI/orca_journal.py" "$JOURNAL" "$MAISON/orca" >"$TRAVAIL/orca.sortie" 2>&1 &
PID_ORCA=$!
PIDS+=("$PID_ORCA")
A_MONTRER=("$TRAVAIL/orca.sortie")
orca_parle() {
  vivant "$PID_ORCA" || echoue "Orca ended at start"
  grep -q "SPEECH OUTPUT" "$JOURNAL" 2>/dev/null
}
attend 60 "Orca said nothing after its start" orca_parle
A_MONTRER=()

# A failure keeps Orca's whole log, too long to print.
attente_vaine() {
  local garde
  garde=$(mktemp -d /tmp/vrillonet-orca.XXXXXX)
  cp "$JOURNAL" "$garde/"
  echoue "$* (Orca's log kept in $garde)"
}

lance_jeu
timeout 240 /usr/bin/python3 "$ICI/partie_orca.py" "$PID_JEU" "$FENETRE" "$JOURNAL" \
  "$TRAVAIL/sortie.log" ||
  attente_vaine "the game played through Orca failed (status $?); the program said: $(cat "$TRAVAIL/sortie.log")"
# What Orca said went through espeak-ng to the sound device.
grep -q "Sent to audio" "$PAROLE/speech-dispatcher.log" ||
  echoue "the speech server sent no sound to the sound device: $(grep -i error "$PAROLE/speech-dispatcher.log" | tail -5)"
echo "orca: ok"
