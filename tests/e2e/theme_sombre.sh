#!/usr/bin/env bash
# The real program in Xvfb under a window manager, once as it starts plainly
# and once under a dark GTK desktop theme (Qt's GTK 3 platform theme with
# Adwaita's dark variant): the main window and the help window must be the
# same, pixel for pixel.
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

TITRE_AIDE='^Aide de Vrillonet$'

# Saves the client area of window $1 to the picture $2 of the work folder.
client() {
  local x y w h
  photographie
  read -r x y w h < <(geometrie "$1")
  convert "$TRAVAIL/ecran.png" -crop "${w}x${h}+${x}+${y}" +repage "$TRAVAIL/$2.png"
}

# True once window $1 shows the same picture twice in a row: painted, and no
# longer changing. Leaves it in the picture $2.
stable() {
  client "$1" "$2"
  if [ -f "$TRAVAIL/$2.avant.png" ] && memes_images "$2" "$2.avant"; then return 0; fi
  cp "$TRAVAIL/$2.png" "$TRAVAIL/$2.avant.png"
  explique "window $1 still changes"
  return 1
}

# Prints the lightness (0 to 255) of the top half of window $1, where a
# message box has its text: its background (a corner), its darkest and its
# lightest pixel.
clartes() {
  local x y w h
  photographie
  read -r x y w h < <(geometrie "$1")
  convert "$TRAVAIL/ecran.png" -crop "${w}x$((h / 2))+${x}+${y}" +repage -colorspace Gray \
    -format "%[fx:int(255*p{1,1})] %[fx:int(255*minima)] %[fx:int(255*maxima)]\n" info:
}

# A click on a tile before any shuffle opens a message box: it follows the
# dark desktop, which proves the theme is in effect, and its text stands out
# from its background. Enter closes it.
verifie_boite_sombre() {
  local boite fond sombre clair
  borne xdotool mousemove --window "$FENETRE" 46 46 click 1
  boite=$(attend_boite)
  active_fenetre "$boite"
  attend "$DELAI" "the message box kept changing" stable "$boite" boite
  read -r fond sombre clair < <(clartes "$boite")
  [ "$fond" -lt 100 ] || echoue "the message box is not dark under the dark theme (lightness $fond)"
  [ $((clair - fond)) -ge 125 ] ||
    echoue "the message box's text does not stand out (background $fond, text from $sombre to $clair)"
  echo "message box under the dark theme: background lightness $fond, text up to $clair"
  borne xdotool key --clearmodifiers Return
  attend "$DELAI" "Enter left the message box open" non_geree "$boite"
  borne xdotool mousemove 1023 767
  active_fenetre "$FENETRE"
}

# Starts the game in the current environment, photographs its main window,
# opens the help with F1, photographs it, closes it and quits. The pictures
# are named after $1; the dark run checks a message box too.
photographie_fenetres() {
  local aide
  lance_jeu
  active_fenetre "$FENETRE"
  rm -f "$TRAVAIL"/*.avant.png
  attend "$DELAI" "the main window kept changing" stable "$FENETRE" "principale_$1"
  [ "$1" != sombre ] || verifie_boite_sombre
  borne xdotool key --clearmodifiers F1
  aide=$(attend_fenetre "$TITRE_AIDE")
  active_fenetre "$aide"
  attend "$DELAI" "the help window kept changing" stable "$aide" "aide_$1"
  borne xdotool key --clearmodifiers Escape
  attend "$DELAI" "Escape left the help window open" non_geree "$aide"
  active_fenetre "$FENETRE"
  borne xdotool key --clearmodifiers alt+q
  attend_fin "$PID_JEU" || echoue "the game ended with status $? on Alt+Q"
  PID_JEU=""
}

# Fails, keeping the two pictures and their difference, unless the pictures
# of window $1 in the two runs are the same.
compare_fenetre() {
  local ecart
  ecart=$(compare -metric AE "$TRAVAIL/$1_clair.png" "$TRAVAIL/$1_sombre.png" \
    "$TRAVAIL/$1_ecart.png" 2>&1 || true)
  [ "$ecart" = 0 ] && return 0
  local garde
  garde=$(mktemp -d /tmp/vrillonet-theme.XXXXXX)
  cp "$TRAVAIL/$1"_*.png "$garde/"
  echoue "the $1 window differs in $ecart pixels under the dark theme (pictures in $garde)"
}

demarre_x
demarre_wm
# The pointer stays off the windows, so that no tooltip or hover shows.
borne xdotool mousemove 1023 767

photographie_fenetres clair
QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark photographie_fenetres sombre

compare_fenetre principale
compare_fenetre aide
echo "theme_sombre: ok"
