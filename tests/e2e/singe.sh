#!/usr/bin/env bash
# A monkey on the real program in Xvfb under openbox: for a fixed time, random
# clicks on tiles, buttons, size items and the time limit's arrows, Alt+M
# pressed again and again while the board is being shuffled, F1, and every box
# that opens answered at random; then a quit. The program must neither die
# nor stop reading its input, must end with status 0, and must leave a whole,
# valid settings file.
#
# The sequence of choices comes from a seed printed at the start; set
# SINGE_GRAINE to that number to replay it (the program's own timing may
# still differ from run to run).
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

# Seconds of random actions.
DUREE=${SINGE_DUREE:-60}
# Seconds the program may take to answer anything before it counts as hung.
LIMITE=30
# At most this many seconds between two proofs that the program answers.
ENTRE_SONDES=10

GRAINE=${SINGE_GRAINE:-$(od -An -N2 -tu2 /dev/urandom | tr -d ' ')}
RANDOM=$GRAINE
echo "singe: seed $GRAINE (replay with SINGE_GRAINE=$GRAINE)"

JOURNAL="$TRAVAIL/journal"
INI="$TRAVAIL/vrillonet.ini"
TITRE_AIDE='Aide de Vrillonet'
DEBUT=$SECONDS

# Draws a number from 0 to $1 - 1 into HASARD. Bash reseeds its generator in
# every subshell: draw only here, never inside $(...).
tire() {
  HASARD=$((RANDOM % $1))
}

journal() {
  printf '%3ds %s\n' $((SECONDS - DEBUT)) "$*" >>"$JOURNAL"
}

echec() {
  SIGNALE=1
  dernieres_actions
  echoue "$* (seed $GRAINE; replay with SINGE_GRAINE=$GRAINE)"
}

dernieres_actions() {
  echo "--- last actions:" >&2
  tail -n 30 "$JOURNAL" >&2 || true
  if [ -s "$TRAVAIL/sortie.log" ]; then
    echo "--- program output:" >&2
    tail -n 30 "$TRAVAIL/sortie.log" >&2
  fi
}

# Any other way out of the script still names the seed.
SIGNALE=""
trap 'statut=$?
  if [ "$statut" != 0 ] && [ -z "$SIGNALE" ]; then
    dernieres_actions
    echo "ÉCHEC: stopped at status $statut (seed $GRAINE; replay with SINGE_GRAINE=$GRAINE)" >&2
  fi
  nettoie' EXIT

# Fails for a program that stopped answering, with its threads' stacks when a
# debugger can attach.
bloque() {
  if command -v gdb >/dev/null && [ -n "$PID_JEU" ]; then
    echo "--- stacks of the hung program:" >&2
    timeout 60 gdb -p "$PID_JEU" -batch -ex 'thread apply all bt' 2>/dev/null |
      grep -E '^(Thread|#)' >&2 || true
  fi
  echec "hang: $*"
}

# A wait that runs out here means the program stopped answering.
attente_vaine() {
  bloque "$@"
}

# Sends input with xdotool. If that fails, the window may be gone with the
# program: say so. Anything else shows at the next check.
envoie() {
  borne xdotool "$@" 2>/dev/null || verifie_vie
}

# Fails if the program has ended.
verifie_vie() {
  vivant "$PID_JEU" && return 0
  local statut=0 cause=""
  wait "$PID_JEU" || statut=$?
  PID_JEU=""
  [ "$statut" -gt 128 ] && cause=" (signal $(kill -l $((statut - 128)) 2>/dev/null || echo ?))"
  echec "the program ended by itself with status $statut$cause"
}

visible() {
  borne xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'
}

active() {
  [ "$(borne xdotool getactivewindow 2>/dev/null)" = "$1" ]
}

# The titles of the program's boxes: a message, the confirmation or the
# help. Qt may show the program's name after a box's own title.
BOITES="^(Vrillonet|Confirmation|$TITRE_AIDE)"

# Gives box $1 the focus and answers it: Enter for a message, Enter or
# Escape at random for the confirmation and the help. Then waits until it is
# gone. A board-size change that was accepted is waited for as well, so that
# the next clicks aim at the new board.
ferme_boite() {
  local boite=$1 titre touche
  titre=$(borne xdotool getwindowname "$boite" 2>/dev/null) || return 0
  touche=Return
  case "$titre" in
    Confirmation* | "$TITRE_AIDE"*)
      tire 2
      [ "$HASARD" = 0 ] || touche=Escape
      ;;
  esac
  attend "$LIMITE" "the box '$titre' never got the focus" focus_ou_disparue "$boite"
  visible "$boite" || return 0
  journal "box '$titre': $touche"
  envoie key "$touche"
  attend "$LIMITE" "the box '$titre' is still open after $touche" disparue "$boite"
  if [[ "$titre" = Confirmation* ]] && [ "$touche" = Return ]; then
    sonde
  fi
}

# True once window $1 has the focus or is gone; asks for the focus meanwhile.
focus_ou_disparue() {
  ! visible "$1" || active "$1" && return 0
  borne xdotool windowactivate "$1" >/dev/null 2>&1 || true
  return 1
}

disparue() {
  verifie_vie
  ! visible "$1"
}

# Closes every open box, then gives the main window the focus, so that the
# next keys reach the window on top. Each box closed gives the main window
# a new bound.
prend_la_main() {
  BOITE_FERMEE=1
  while [ "$BOITE_FERMEE" = 1 ]; do
    BOITE_FERMEE=0
    attend "$LIMITE" "the main window is hidden or never gets the focus" main_prise
  done
}

main_prise() {
  local boite
  verifie_vie
  boite=$(boite_du_jeu "$BOITES")
  if [ -n "$boite" ]; then
    ferme_boite "$boite"
    BOITE_FERMEE=1
    return 0
  fi
  visible "$FENETRE" || return 1
  active "$FENETRE" && return 0
  borne xdotool windowactivate "$FENETRE" >/dev/null 2>&1 || true
  return 1
}

# Presses F1 and waits for the help window: it only opens once the program
# has handled every earlier input, so it proves the program still answers.
# A box that opens first is answered, and F1 pressed again; so is F1 after a
# few seconds without an answer, in case the key went astray.
DERNIERE_SONDE=$SECONDS
RELANCES=0
sonde() {
  while :; do
    prend_la_main
    journal "F1"
    envoie key F1
    RELANCE=$SECONDS
    attend "$LIMITE" "F1 opened no help window" aide_ou_boite
    if [ -n "$AIDE" ]; then
      ferme_boite "$AIDE"
      DERNIERE_SONDE=$SECONDS
      return 0
    fi
  done
}

# True once the help or another box is open (AIDE holds the help's id, or
# nothing). F1 is pressed again every few seconds, in case it went astray.
aide_ou_boite() {
  AIDE=$(boite_du_jeu "^$TITRE_AIDE")
  [ -n "$AIDE" ] && return 0
  [ -n "$(boite_du_jeu "$BOITES")" ] && return 0
  verifie_vie
  if [ $((SECONDS - RELANCE)) -ge 5 ]; then
    RELANCE=$SECONDS
    RELANCES=$((RELANCES + 1))
    active "$FENETRE" || envoie windowactivate "$FENETRE"
    journal "F1 again"
    envoie key F1
  fi
  return 1
}

# Reads the board size N, with the places of the layout, from the main
# window's client width.
lit_plateau() {
  attend "$LIMITE" "the client width matches no board" plateau_lisible
  N=$COTE
}

plateau_lisible() {
  verifie_vie
  lit_disposition 2>/dev/null
}

clique() {
  envoie mousemove --window "$FENETRE" "$1" "$2" click --repeat "${3:-1}" --delay 40 1
}

# Sets PX, PY to a random point inside a tile of the board.
point_de_case() {
  tire "$N"
  local colonne=$((HASARD + 1))
  tire "$N"
  local ligne=$((HASARD + 1))
  tire 27
  PX=$((CELLULE * colonne + 2 + HASARD))
  tire 27
  PY=$((CELLULE * ligne + 2 + HASARD))
}

# A tile, once or twice in a row.
clic_case() {
  point_de_case
  tire 4
  local fois=$((HASARD == 0 ? 2 : 1))
  journal "tile at $PX,$PY x$fois (board $N)"
  clique "$PX" "$PY" "$fois"
}

clic_melanger() {
  tire 60
  journal "Mélanger"
  clique $((MELANGER[0] + 15 + HASARD)) "$MELANGER_Y"
}

alt_m() {
  journal "Alt+M"
  envoie key alt+m
}

# Alt+M again and again while the first shuffle runs, and sometimes a click
# on a tile or a size item, or F1, before it ends.
rafale() {
  tire 7
  local fois=$((HASARD + 2)) touches=() i
  for ((i = 0; i < fois; i++)); do touches+=(alt+m); done
  journal "Alt+M x$fois"
  envoie key --delay 15 "${touches[@]}"
  tire 4
  case $HASARD in
    0)
      point_de_case
      journal "  then tile at $PX,$PY"
      clique "$PX" "$PY"
      ;;
    1)
      point_d_item
      journal "  then size item $ITEM"
      clique "$PX" "$PY"
      ;;
    2)
      journal "  then F1"
      envoie key F1
      ;;
  esac
}

# Sets PX, PY to a random point on one of the size items, and ITEM to it.
point_d_item() {
  tire 4
  ITEM=$HASARD
  tire 40
  PX=$((ITEMS_X - 2 + HASARD))
  tire 7
  PY=$((ITEMS_Y[ITEM] - 3 + HASARD))
}

clic_taille() {
  point_d_item
  journal "size item $ITEM at $PX,$PY"
  clique "$PX" "$PY"
}

# The time limit's arrows: up or down, up to five times.
fleches() {
  tire 5
  local fois=$((HASARD + 1)) y sens
  tire 2
  if [ "$HASARD" = 0 ]; then
    sens=up y=$FLECHE_HAUT_Y
  else
    sens=down y=$FLECHE_BAS_Y
  fi
  journal "time limit $sens x$fois"
  clique "$FLECHES_X" "$y" "$fois"
}

# Types into the time limit: a value in range or not, or nothing at all.
saisie() {
  local textes=("" 0 1 60 61 99 -5 007) texte
  tire $((${#textes[@]} + 1))
  if [ "$HASARD" -lt "${#textes[@]}" ]; then
    texte=${textes[HASARD]}
  else
    tire 60
    texte=$((HASARD + 1))
  fi
  journal "time limit typed '$texte'"
  clique "$SAISIE_X" "$SAISIE_Y" 3
  envoie key ctrl+a BackSpace
  [ -z "$texte" ] || envoie type -- "$texte"
}

# Anywhere in the window but on Quitter, which would end the run.
clic_libre() {
  while :; do
    tire "$LARGEUR"
    PX=$HASARD
    tire "$HAUTEUR"
    PY=$HASARD
    if [ "$PX" -lt $((QUITTER[0] - 3)) ] || [ "$PX" -gt $((QUITTER[0] + QUITTER[2] + 3)) ] ||
      [ "$PY" -lt $((QUITTER[1] - 3)) ] || [ "$PY" -gt $((QUITTER[1] + QUITTER[3] + 3)) ]; then
      break
    fi
  done
  journal "click at $PX,$PY"
  clique "$PX" "$PY"
}

echappe() {
  journal "Escape"
  envoie key Escape
}

pause() {
  tire 15
  journal "pause $((HASARD / 10)).$((HASARD % 10))s"
  sleep "$((HASARD / 10)).$((HASARD % 10))"
}

demarre_x
demarre_wm
lance_jeu
: >"$JOURNAL"
ACTIONS=0
DEBUT=$SECONDS
DERNIERE_SONDE=$SECONDS

while [ $((SECONDS - DEBUT)) -lt "$DUREE" ]; do
  prend_la_main
  if [ $((SECONDS - DERNIERE_SONDE)) -ge "$ENTRE_SONDES" ]; then
    sonde
    continue
  fi
  lit_plateau
  tire 100
  if [ "$HASARD" -lt 30 ]; then
    clic_case
  elif [ "$HASARD" -lt 38 ]; then
    clic_melanger
  elif [ "$HASARD" -lt 44 ]; then
    alt_m
  elif [ "$HASARD" -lt 54 ]; then
    rafale
  elif [ "$HASARD" -lt 62 ]; then
    sonde
  elif [ "$HASARD" -lt 74 ]; then
    clic_taille
  elif [ "$HASARD" -lt 82 ]; then
    fleches
  elif [ "$HASARD" -lt 86 ]; then
    saisie
  elif [ "$HASARD" -lt 93 ]; then
    clic_libre
  elif [ "$HASARD" -lt 96 ]; then
    echappe
  else
    pause
  fi
  ACTIONS=$((ACTIONS + 1))
  verifie_vie
done

# Everything answered and the board size known for sure, then the quit.
sonde
prend_la_main
lit_plateau
tire 3
case $HASARD in
  0)
    journal "Alt+Q"
    borne xdotool key alt+q
    ;;
  1)
    journal "Quitter"
    # The window goes away with the click: no error counts here.
    borne xdotool mousemove --window "$FENETRE" "$QUITTER_X" "$QUITTER_Y" click 1 2>/dev/null || true
    ;;
  2)
    journal "Alt+M then Alt+Q at once, to quit while shuffling"
    borne xdotool key alt+m alt+q
    ;;
esac
# Ended, with no box opened on the way.
fini_sans_boite() {
  local boite
  fini "$PID_JEU" && return 0
  boite=$(boite_du_jeu "$BOITES")
  [ -z "$boite" ] || echec "a box '$(borne xdotool getwindowname "$boite" 2>/dev/null)' opened at the quit"
  return 1
}
attend "$LIMITE" "still running after the quit" fini_sans_boite
statut=0
wait "$PID_JEU" || statut=$?
PID_JEU=""
[ "$statut" = 0 ] || echec "the quit ended with status $statut"

# The settings file: one section, the ten keys once each, sane values, and
# no temporary file left beside it.
[ -s "$INI" ] || echec "no settings file after the quit"
[ -z "$(tail -c 1 "$INI")" ] || echec "the settings file does not end with a line break"
restes=$(find "$TRAVAIL" -maxdepth 1 -name 'vrillonet*' ! -name vrillonet ! -name vrillonet.ini)
[ -z "$restes" ] || echec "files left beside the settings: $restes"
verifie_cles "$INI"
lignes=$(wc -l <"$INI")
[ "$lignes" = 11 ] || echec "$lignes lines in the settings file"
ecran=$(borne xdpyinfo | awk '/dimensions:/{print $2}')
entier='^-?[0-9]+$'
rectangle='^-?[0-9]+,-?[0-9]+,-?[0-9]+,-?[0-9]+$'
for cle in Flags ShowCmd Visible; do
  [[ "$(valeur "$cle")" =~ $entier ]] || echec "$cle=$(valeur "$cle")"
done
for cle in "MinMaxPos($ecran)" MinMaxPos "NormPos($ecran)" NormPos; do
  [[ "$(valeur "$cle")" =~ $rectangle ]] || echec "$cle=$(valeur "$cle")"
done
case "$(valeur RadioGroup1_Tag)" in 4 | 6 | 8 | 10) ;; *) echec "RadioGroup1_Tag=$(valeur RadioGroup1_Tag)" ;; esac
[ "$(valeur RadioGroup1_Tag)" = "$N" ] || echec "RadioGroup1_Tag=$(valeur RadioGroup1_Tag), board $N"
case "$(valeur RadioGroup1_ItemIndex)" in 0 | 1 | 2 | 3) ;; *) echec "RadioGroup1_ItemIndex=$(valeur RadioGroup1_ItemIndex)" ;; esac
temps=$(valeur vtemps_Value)
if ! [[ "$temps" =~ ^[0-9]+$ ]] || [ "$temps" -lt 1 ] || [ "$temps" -gt 60 ]; then
  echec "vtemps_Value=$temps"
fi

echo "singe: $ACTIONS actions, $(grep -c "^ *[0-9]*s box" "$JOURNAL") boxes answered," \
  "F1 pressed again $RELANCES times; saved: board $(valeur RadioGroup1_Tag)," \
  "item $(valeur RadioGroup1_ItemIndex), limit $temps"
echo "singe: ok"
