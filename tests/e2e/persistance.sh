#!/usr/bin/env bash
# The real program in Xvfb under openbox: the settings file written at quit,
# the window's place kept from run to run, a new board size and time limit
# kept, and a read-only folder.
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

demarre_x
demarre_wm

INI="$TRAVAIL/vrillonet.ini"

# Gives the window the focus and presses the keys $1 (through the server, so
# that openbox sees its own bindings); the program must end with status 0.
quitte_par() {
  active_fenetre "$FENETRE"
  borne xdotool key "$1"
  attend_fin "$PID_JEU" || echoue "exit status $? after $1"
  PID_JEU=""
}

verifie_valeur() {
  [ "$(valeur "$1")" = "$2" ] || echoue "$1 is '$(valeur "$1")', expected '$2'"
}

largeur_est() {
  lit_disposition || true
  [ "$LARGEUR" = "$1" ] || { explique "client width $LARGEUR"; return 1; }
}

# Starts the program and waits until the window manager manages its window:
# before that its place is not yet the one it keeps.
lance_et_attend() {
  lance_jeu
  attend "$DELAI" "window $FENETRE is not managed" geree "$FENETRE"
}

place() {
  local x y
  read -r x y _ _ < <(geometrie "$FENETRE")
  echo "$x $y"
}

# A first run without a file, quit with Alt+Q.
lance_et_attend
[ "$(place)" = "1 20" ] || echoue "first window's client area at $(place), its frame not at 0 0"
quitte_par alt+q
verifie_cles "$INI"
verifie_valeur RadioGroup1_Tag 4
verifie_valeur RadioGroup1_ItemIndex 0
verifie_valeur vtemps_Value 3
verifie_valeur ShowCmd 1
case "$(valeur NormPos)" in 0,0,*) ;; *) echoue "NormPos $(valeur NormPos)" ;; esac

# Moved, then closed by the window manager: the next run opens there.
lance_et_attend
borne xdotool windowmove --sync "$FENETRE" 150 120
deplacee=$(place)
quitte_par alt+F4
case "$(valeur NormPos)" in 150,120,*) ;; *) echoue "NormPos $(valeur NormPos) after a move" ;; esac

# Runs without a move do not move the window: a creep by the frame would show
# by the second.
for tour in 1 2; do
  lance_et_attend
  [ "$(place)" = "$deplacee" ] || echoue "run $tour opens at $(place), not at $deplacee"
  quitte_par alt+q
done

# "8 x 8" confirmed with Enter and a limit of 10, quit by the button: the next
# run shows the 8 x 8 board and reads the limit back.
lance_jeu
active_fenetre "$FENETRE"
lit_disposition
borne xdotool mousemove --window "$FENETRE" "$ITEMS_X" "${ITEMS_Y[2]}" click 1
CONFIRMATION=$(attend_fenetre '^Confirmation$')
# The title the window manager shows is the box's own, nothing appended.
titre=$(borne xprop -id "$CONFIRMATION" _NET_WM_NAME)
[ "$titre" = '_NET_WM_NAME(UTF8_STRING) = "Confirmation"' ] || echoue "the confirmation is titled $titre"
active_fenetre "$CONFIRMATION"
borne xdotool key Return
attend "$DELAI" "the window did not grow to the 8 x 8 board" largeur_est 444
active_fenetre "$FENETRE"
borne xdotool mousemove --window "$FENETRE" "$SAISIE_X" "$SAISIE_Y" click --repeat 3 1
borne xdotool key ctrl+a type 10
borne xdotool mousemove --window "$FENETRE" "$QUITTER_X" "$QUITTER_Y" click 1
attend_fin "$PID_JEU" || echoue "exit status $? after Quitter"
PID_JEU=""
verifie_valeur RadioGroup1_Tag 8
verifie_valeur RadioGroup1_ItemIndex 2
verifie_valeur vtemps_Value 10
lance_jeu
read -r _ _ largeur hauteur < <(geometrie "$FENETRE")
[ "$largeur x $hauteur" = "444 x 340" ] || echoue "client area $largeur x $hauteur after 8 x 8"
quitte_par alt+q
verifie_valeur RadioGroup1_Tag 8
verifie_valeur RadioGroup1_ItemIndex 2
verifie_valeur vtemps_Value 10

# A read-only folder, for a user who is not root: the error box, closed by
# Enter, and the usual end.
chmod 755 "$TRAVAIL"
dossier="$TRAVAIL/lecture_seule"
mkdir "$dossier"
cp "$BINAIRE" "$dossier/vrillonet"
chmod 555 "$dossier"
(cd "$dossier" && exec setpriv --reuid=65534 --regid=65534 --clear-groups env HOME=/tmp ./vrillonet) \
  >"$TRAVAIL/sortie.log" 2>&1 &
PID_JEU=$!
FENETRE=$(attend_fenetre '^Vrillonet$')
active_fenetre "$FENETRE"
borne xdotool key alt+q
# The box takes the focus while the program waits on it.
active_fenetre "$(attend_boite)"
vivant "$PID_JEU" || echoue "the program ended before the box was closed"
borne xdotool key Return
attend_fin "$PID_JEU" || echoue "exit status $? after the error box"
PID_JEU=""
[ ! -e "$dossier/vrillonet.ini" ] || echoue "a file appeared in the read-only folder"
echo "persistance: ok"
