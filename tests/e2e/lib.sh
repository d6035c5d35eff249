# shellcheck shell=bash
# Helpers for the end-to-end tests: a private X server, an optional window
# manager, the real program started from a copy in a fresh folder, bounded
# waits, and where the main window's controls stand.
# Source it with the built binary as $1.
set -euo pipefail

BINAIRE=$(readlink -f "$1")
TRAVAIL=$(mktemp -d)
PIDS=()
PID_JEU=""
FENETRE=""
# Logs printed with a failure: those of the helpers being started.
A_MONTRER=()
# Seconds one X tool call may take: a stuck call fails on its own instead of
# eating the whole test's time.
DELAI_X=20
# Seconds anything the program or a helper does may take before it counts as
# not happening. Generous: a shared machine slows down without warning.
DELAI=30

# What a script adds to the clean-up, run first; a script may redefine it.
nettoyage_du_script() {
  :
}

nettoie() {
  local pid
  nettoyage_du_script || true
  if [ -n "$PID_JEU" ]; then kill -9 "$PID_JEU" 2>/dev/null || true; fi
  for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  # A helper still busy ending (a screen reader saying goodbye to a speech
  # server that is gone) gets a bound, then is killed: the clean-up must not
  # outlive the test.
  local fin=$((SECONDS + 10))
  for pid in "${PIDS[@]}"; do
    while vivant "$pid" && [ "$SECONDS" -lt "$fin" ]; do sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$TRAVAIL"
}
trap nettoie EXIT

echoue() {
  local journal
  echo "ÉCHEC: $*" >&2
  for journal in "${A_MONTRER[@]}"; do
    if [ -s "$journal" ]; then
      echo "--- $(basename "$journal"):" >&2
      cat "$journal" >&2
    fi
  done
  exit 1
}

# Runs an X tool with its own bound.
borne() {
  timeout "$DELAI_X" "$@"
}

# Waits up to $1 seconds for the command "${@:3}" to succeed, polling; fails
# with the message $2 (what did not happen), and the reason the command gave
# last through `explique`, when the bound runs out. The command itself should
# be quick: give each X tool call in it its own bound.
attend() {
  local delai=$1 message=$2
  shift 2
  local fin=$((SECONDS + delai))
  : >"$TRAVAIL/raison"
  until "$@"; do
    if [ "$SECONDS" -ge "$fin" ]; then
      local raison
      raison=$(cat "$TRAVAIL/raison")
      attente_vaine "$message (waited ${delai}s)${raison:+: $raison}"
    fi
    sleep 0.1
  done
}

# A condition may say why it does not hold yet; attend shows the last reason.
explique() {
  echo "$*" >"$TRAVAIL/raison"
}

# What a wait that ran out does; a script may add to it.
attente_vaine() {
  echoue "$@"
}

# True while process $1 runs; a zombie counts as ended.
vivant() {
  kill -0 "$1" 2>/dev/null && [ "$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null)" != Z ]
}

fini() {
  ! vivant "$1"
}

# Starts Xvfb on a free display and exports DISPLAY. Without -noreset the
# server resets whenever its last client leaves, and a client that connects
# meanwhile (a window manager while a probe disconnects) is dropped.
demarre_x() {
  A_MONTRER=("$TRAVAIL/xvfb.log")
  Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp -noreset 5>"$TRAVAIL/affichage" \
    2>"$TRAVAIL/xvfb.log" &
  PID_X=$!
  PIDS+=("$PID_X")
  attend "$DELAI" "Xvfb gave no display number" x_pret
  vivant "$PID_X" || echoue "Xvfb ended at start"
  DISPLAY=":$(cat "$TRAVAIL/affichage")"
  export DISPLAY
  A_MONTRER=()
}

x_pret() {
  [ -s "$TRAVAIL/affichage" ] || fini "$PID_X"
}

# Starts the accessibility bus on the session bus (run the script inside
# dbus-run-session) and waits until it answers.
demarre_bus_accessibilite() {
  /usr/libexec/at-spi-bus-launcher --launch-immediately >"$TRAVAIL/bus.log" 2>&1 &
  PIDS+=($!)
  attend "$DELAI" "the accessibility bus did not start: $(cat "$TRAVAIL/bus.log")" bus_pret
}

bus_pret() {
  timeout 5 dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.a11y.Bus.GetAddress 2>/dev/null | grep -q unix
}

# Starts openbox, for the close box, Alt+F4 and window frames, and waits
# until it manages the screen. An openbox that ends at start is started once
# more; what it said is shown when it fails.
demarre_wm() {
  local essai
  A_MONTRER=("$TRAVAIL/openbox.log")
  for essai in 1 2; do
    openbox --sm-disable >"$TRAVAIL/openbox.log" 2>&1 &
    PID_WM=$!
    PIDS+=("$PID_WM")
    attend "$DELAI" "openbox neither managed the screen nor ended" wm_decide
    if vivant "$PID_WM"; then
      A_MONTRER=()
      return 0
    fi
    echo "openbox ended at start (try $essai), saying: $(cat "$TRAVAIL/openbox.log")" >&2
  done
  echoue "openbox ended at start twice"
}

wm_decide() {
  fini "$PID_WM" || borne xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"
}

# Copies the program into the work folder and starts it there.
lance_jeu() {
  cp "$BINAIRE" "$TRAVAIL/vrillonet"
  (cd "$TRAVAIL" && exec ./vrillonet) >"$TRAVAIL/sortie.log" 2>&1 &
  PID_JEU=$!
  # What the program printed (a sanitizer's report, say) shows with a failure.
  [[ " ${A_MONTRER[*]} " == *" $TRAVAIL/sortie.log "* ]] || A_MONTRER+=("$TRAVAIL/sortie.log")
  FENETRE=$(attend_fenetre '^Vrillonet$')
}

# Waits for a visible window whose title matches $1 and prints its id. Once
# the program runs, only its own windows count: X reuses the ids of windows
# that just closed.
attend_fenetre() {
  attend "$DELAI" "no window titled $1" fenetre_titree "$1"
  echo "$TROUVEE"
}

fenetre_titree() {
  local critere=()
  [ -z "$PID_JEU" ] || critere=(--all --pid "$PID_JEU")
  TROUVEE=$(borne xdotool search "${critere[@]}" --onlyvisible --name "$1" 2>/dev/null | head -1 || true)
  [ -n "$TROUVEE" ]
}

# Prints the id of a visible window of the program other than the main one
# whose title matches $1, nothing when there is none. A message box is
# titled Vrillonet.
boite_du_jeu() {
  borne xdotool search --all --pid "$PID_JEU" --onlyvisible --name "$1" 2>/dev/null |
    grep -vx "$FENETRE" | head -1 || true
}

# Waits for a message box and prints its id.
attend_boite() {
  attend "$DELAI" "no message box opened" boite_visible
  echo "$TROUVEE"
}

boite_visible() {
  TROUVEE=$(boite_du_jeu '^Vrillonet$')
  [ -n "$TROUVEE" ]
}

# Prints "x y width height" of a window's client area, on the screen.
geometrie() {
  borne xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
    /^  Width/{w=$2} /^  Height/{h=$2} END{print x, y, w, h}'
}

# Saves a picture of the whole screen for pixel checks.
photographie() {
  borne import -window root "$TRAVAIL/ecran.png"
}

# Prints "r,g,b" of the screen pixel at ($1, $2) in the last picture.
pixel() {
  convert "$TRAVAIL/ecran.png" -format "%[fx:int(255*p{$1,$2}.r)],%[fx:int(255*p{$1,$2}.g)],%[fx:int(255*p{$1,$2}.b)]" info:
}

# True when the last picture shows each "x y r,g,b" given after window $1,
# in client coordinates of that window; says which one differs otherwise.
pixels_sont() {
  local fenetre=$1 x y point px py attendue couleur
  shift
  read -r x y _ _ < <(geometrie "$fenetre")
  for point in "$@"; do
    read -r px py attendue <<<"$point"
    couleur=$(pixel $((x + px)) $((y + py)))
    [ "$couleur" = "$attendue" ] || { explique "pixel ($px, $py) is $couleur, expected $attendue"; return 1; }
  done
}

# Waits up to $2 seconds (default DELAI) for process $1 to end; returns its
# status.
attend_fin() {
  local pid=$1 delai=${2:-$DELAI}
  attend "$delai" "process $pid still running" fini "$pid"
  # Under a window manager, let it forget the window before the next one comes.
  if [ -n "$FENETRE" ]; then
    attend "$DELAI" "the window manager still manages window $FENETRE" non_geree "$FENETRE"
  fi
  wait "$pid"
}

# Prints the value of key $1 in the section [TForm1] of the settings file $2
# (by default $INI), without the carriage return of a Windows line end.
valeur() {
  awk -v cle="$1" '{ sub(/\r$/, "") } /^\[/ { dans = ($0 == "[TForm1]") }
    dans && index($0, cle "=") == 1 { print substr($0, length(cle) + 2) }' "${2:-$INI}"
}

# Prints the keys of the settings file $1 in their order, on one line.
cles_du_fichier() {
  awk -F= '/=/ { print $1 }' "$1" | paste -sd' '
}

# Prints the ten keys the game writes to a new file, in its order, for the
# screen of this X server.
cles_du_jeu() {
  local ecran
  ecran=$(borne xdpyinfo | awk '/dimensions:/ { print $2 }')
  echo "Flags ShowCmd MinMaxPos($ecran) MinMaxPos NormPos($ecran) NormPos Visible" \
    "RadioGroup1_Tag RadioGroup1_ItemIndex vtemps_Value"
}

# Fails unless the settings file $1 opens with [TForm1] and holds the ten
# keys of a new file, each once, in the game's order.
verifie_cles() {
  [ "$(head -1 "$1" | tr -d '\r')" = "[TForm1]" ] || echoue "the settings file does not open with [TForm1]"
  [ "$(cles_du_fichier "$1")" = "$(cles_du_jeu)" ] || echoue "keys: $(cles_du_fichier "$1")"
}

# True while the window manager manages window $1 (false without one).
geree() {
  borne wmctrl -l 2>/dev/null | grep -q "^$(printf '0x%08x' "$1") "
}

non_geree() {
  ! geree "$1"
}

# Gives window $1 the focus and waits until it has it, so that keys reach it.
# A new window can get the id of one that just closed: wait for the window
# manager to manage it before trusting what it says of the focus.
active_fenetre() {
  attend "$DELAI" "window $1 is not managed" geree "$1"
  attend "$DELAI" "window $1 never got the focus" prend_focus "$1"
}

prend_focus() {
  [ "$(borne xdotool getactivewindow 2>/dev/null)" = "$1" ] && return 0
  borne xdotool windowactivate "$1" >/dev/null 2>&1 || true
  return 1
}

# Where the main window's controls stand, in client coordinates: the one
# statement of the layout the scripts click on. Cells are CELLULE pixels
# square, cell (line l, column k) of the board at (CELLULE * k, CELLULE * l),
# both from 1. The side column starts at COLONNE = CELLULE * (side + 2), and
# the client area is COLONNE + 134 wide. lit_disposition reads the side from
# the width of window FENETRE and sets the points below; it fails for a width
# that fits no board.
CELLULE=31
# shellcheck disable=SC2034  # the scripts that source this file read the points
lit_disposition() {
  read -r _ _ LARGEUR HAUTEUR < <(geometrie "$FENETRE")
  COLONNE=$((LARGEUR - 134))
  COTE=$((COLONNE / CELLULE - 2))
  # Mélanger and Quitter: x y width height, then their centres.
  MELANGER=("$COLONNE" 250 89 33)
  QUITTER=("$COLONNE" 292 89 33)
  MELANGER_X=$((COLONNE + 44)) MELANGER_Y=266
  QUITTER_X=$((COLONNE + 44)) QUITTER_Y=308
  # The time limit's text, and its arrows at the right end.
  SAISIE_X=$((COLONNE + 90)) SAISIE_Y=107
  FLECHES_X=$((COLONNE + 111)) FLECHE_HAUT_Y=100 FLECHE_BAS_Y=114
  # The size items 4, 6, 8 and 10: their text starts at ITEMS_X.
  ITEMS_X=$((COLONNE + 18))
  ITEMS_Y=(165 184 202 221)
  case $COTE in 4 | 6 | 8 | 10) [ $((COLONNE % CELLULE)) = 0 ] && return 0 ;; esac
  explique "client width $LARGEUR fits no board"
  return 1
}

# Sets PX, PY to the client point $3 pixels right of and below the top left
# corner of cell $1 of a board of side $2 (15 for its middle).
# shellcheck disable=SC2034  # the scripts that source this file read PX, PY
point_case() {
  local c=$(($1 - 1))
  PX=$((CELLULE * (c % $2 + 1) + $3))
  PY=$((CELLULE * (c / $2 + 1) + $3))
}

# Saves the board of side $1 as it is on screen now to the picture $2.
plateau() {
  local x y taille=$((CELLULE * $1 + 6))
  photographie
  read -r x y _ _ < <(geometrie "$FENETRE")
  convert "$TRAVAIL/ecran.png" -crop "${taille}x${taille}+$((x + CELLULE - 3))+$((y + CELLULE - 3))" \
    +repage "$TRAVAIL/$2.png"
}

# True if the pictures $1 and $2 (names in the work folder) are the same.
memes_images() {
  [ "$(compare -metric AE "$TRAVAIL/$1.png" "$TRAVAIL/$2.png" null: 2>&1)" = "0" ]
}

# True once the board of side $1 on screen differs from the picture $2.
plateau_change() {
  plateau "$1" maintenant
  ! memes_images maintenant "$2"
}
