# Helpers for the end-to-end tests: a private X server, an optional window
# manager, and the real program started from a copy in a fresh folder.
# Source it with the built binary as $1.
set -euo pipefail

BINAIRE=$(readlink -f "$1")
TRAVAIL=$(mktemp -d)
PIDS=()
PID_JEU=""

nettoie() {
  local pid
  [ -n "$PID_JEU" ] && kill -9 "$PID_JEU" 2>/dev/null || true
  for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${PIDS[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$TRAVAIL"
}
trap nettoie EXIT

echoue() {
  echo "ÉCHEC: $*" >&2
  exit 1
}

# Waits up to $1 seconds for the command "${@:3}" to succeed, polling; fails
# with the message $2 (what did not happen) when the bound runs out. The
# command itself should be quick: give each X tool call its own timeout.
attend() {
  local delai=$1 message=$2
  shift 2
  local fin=$((SECONDS + delai))
  until "$@"; do
    [ "$SECONDS" -lt "$fin" ] || echoue "$message (waited ${delai}s)"
    sleep 0.05
  done
}

# Starts Xvfb on a free display and exports DISPLAY.
demarre_x() {
  Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp 5>"$TRAVAIL/affichage" 2>/dev/null &
  PIDS+=($!)
  for _ in $(seq 100); do
    [ -s "$TRAVAIL/affichage" ] && break
    sleep 0.05
  done
  [ -s "$TRAVAIL/affichage" ] || echoue "Xvfb did not start"
  export DISPLAY=":$(cat "$TRAVAIL/affichage")"
}

# Starts openbox, for the close box, Alt+F4 and window frames.
demarre_wm() {
  openbox --sm-disable >/dev/null 2>&1 &
  PIDS+=($!)
  for _ in $(seq 300); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && return 0
    sleep 0.05
  done
  echoue "openbox did not start"
}

# Copies the program into the work folder and starts it there.
lance_jeu() {
  cp "$BINAIRE" "$TRAVAIL/vrillonet"
  (cd "$TRAVAIL" && exec ./vrillonet) >"$TRAVAIL/sortie.log" 2>&1 &
  PID_JEU=$!
  FENETRE=$(attend_fenetre '^Vrillonet$')
}

# Waits for a visible window whose title matches $1 and prints its id. Once
# the program runs, only its own windows count: X reuses the ids of windows
# that just closed.
attend_fenetre() {
  local id critere=()
  [ -n "$PID_JEU" ] && critere=(--all --pid "$PID_JEU")
  for _ in $(seq 100); do
    id=$(xdotool search "${critere[@]}" --onlyvisible --name "$1" 2>/dev/null | head -1 || true)
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.05
  done
  echoue "no window titled $1"
}

# Prints "x y width height" of a window's client area, on the screen.
geometrie() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
    /^  Width/{w=$2} /^  Height/{h=$2} END{print x, y, w, h}'
}

# Saves a picture of the whole screen for pixel checks.
photographie() {
  import -window root "$TRAVAIL/ecran.png"
}

# Prints "r,g,b" of the screen pixel at ($1, $2) in the last picture.
pixel() {
  convert "$TRAVAIL/ecran.png" -format "%[fx:int(255*p{$1,$2}.r)],%[fx:int(255*p{$1,$2}.g)],%[fx:int(255*p{$1,$2}.b)]" info:
}

# Checks that the pixel at client coordinates ($2, $3) of window $1 is $4.
verifie_pixel() {
  local x y w h couleur
  read -r x y w h < <(geometrie "$1")
  couleur=$(pixel $((x + $2)) $((y + $3)))
  [ "$couleur" = "$4" ] || echoue "pixel ($2, $3) is $couleur, expected $4"
}

# Waits up to $2 seconds (default 10) for process $1 to end; prints its status.
attend_fin() {
  local pid=$1 delai=${2:-10} i
  for i in $(seq $((delai * 20))); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  kill -0 "$pid" 2>/dev/null && echoue "process $pid still running after ${delai}s"
  # Under a window manager, let it forget the window before the next one comes.
  for i in $(seq 100); do
    [ -n "${FENETRE:-}" ] && geree "$FENETRE" || break
    sleep 0.05
  done
  wait "$pid"
}

# True while the window manager manages window $1.
geree() {
  wmctrl -l 2>/dev/null | grep -q "^$(printf '0x%08x' "$1") "
}

# Gives window $1 the focus and waits until it has it, so that keys reach it.
# A new window can get the id of one that just closed: wait for the window
# manager to manage it before trusting what it says of the focus.
active_fenetre() {
  for _ in $(seq 100); do geree "$1" && break; sleep 0.05; done
  geree "$1" || echoue "window $1 is not managed"
  xdotool windowactivate --sync "$1" >/dev/null 2>&1 || true
  for _ in $(seq 100); do
    [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ] && { sleep 0.2; return 0; }
    sleep 0.05
  done
  echoue "window $1 never got the focus"
}
