#!/usr/bin/env bash
# The Debian package, checked as a player's machine would see it, without
# installing it: its control fields and contents, the validators and lintian,
# then the extracted program in Xvfb under openbox: its window icon, the quit,
# and the settings kept in the player's configuration folder.
# Usage: paquet.sh vrillonet_<version>_<arch>.deb
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

DEB=$BINAIRE
RACINE="$TRAVAIL/racine"
PROGRAMME="$RACINE/usr/games/vrillonet"
ID=example.vrillonet.vrillonet
TAILLES="16 22 24 32 48 64 128 256"

champ() {
  dpkg-deb --field "$DEB" "$1"
}

# The control fields: the file's name is made of them; the dependencies come
# from the libraries the binary links to.
paquet=$(champ Package)
[ "$paquet" = vrillonet ] || echoue "Package is '$paquet'"
[ "$(champ Section)" = games ] || echoue "Section is '$(champ Section)'"
[ "$(champ Architecture)" = "$(dpkg --print-architecture)" ] ||
  echoue "Architecture is '$(champ Architecture)'"
[ "$(basename "$DEB")" = "${paquet}_$(champ Version)_$(champ Architecture).deb" ] ||
  echoue "the package file is named $(basename "$DEB")"
dependances=$(champ Depends)
for bibliotheque in libqt6core6 libqt6gui6 libqt6widgets6 libc6 libstdc++6; do
  tr ',' '\n' <<<"$dependances" | awk '{print $1}' | grep -qxF "$bibliotheque" ||
    echoue "Depends does not name $bibliotheque: $dependances"
done
[ -n "$(champ Description)" ] || echoue "no Description"

# The contents: everything the desktop looks for, under /usr.
dpkg-deb --contents "$DEB" | awk '{print $1, $2, $6}' >"$TRAVAIL/contenu"
contient() {
  grep -qxF -e "$1" "$TRAVAIL/contenu" || echoue "the package holds no $1"
}
contient "-rwxr-xr-x root/root ./usr/games/vrillonet"
for fichier in applications/$ID.desktop metainfo/$ID.metainfo.xml man/man6/vrillonet.6.gz \
  doc/vrillonet/copyright doc/vrillonet/changelog.gz icons/hicolor/scalable/apps/vrillonet.svg; do
  contient "-rw-r--r-- root/root ./usr/share/$fichier"
done
for taille in $TAILLES; do
  contient "-rw-r--r-- root/root ./usr/share/icons/hicolor/${taille}x${taille}/apps/vrillonet.png"
done
autres=$(awk '$1 !~ /^d/ && $3 !~ /^\.\/usr\/(games|share)\//' "$TRAVAIL/contenu")
[ -z "$autres" ] || echoue "files outside /usr/games and /usr/share: $autres"

dpkg-deb -x "$DEB" "$RACINE"
for taille in $TAILLES; do
  icone="$RACINE/usr/share/icons/hicolor/${taille}x${taille}/apps/vrillonet.png"
  file -b "$icone" | grep -q "^PNG image data, $taille x $taille," ||
    echoue "the ${taille}x${taille} icon is $(file -b "$icone")"
done
file -b "$PROGRAMME" | grep -q ', stripped$' || echoue "the program is not stripped: $(file -b "$PROGRAMME")"

# The validators: no error and no warning.
sortie=$(desktop-file-validate "$RACINE/usr/share/applications/$ID.desktop" 2>&1) ||
  echoue "desktop-file-validate: $sortie"
[ -z "$sortie" ] || echoue "desktop-file-validate: $sortie"
sortie=$(appstreamcli validate --no-net "$RACINE/usr/share/metainfo/$ID.metainfo.xml" 2>&1) ||
  echoue "appstreamcli validate: $sortie"
! grep -Eq '^(E|W):' <<<"$sortie" || echoue "appstreamcli validate: $sortie"
sortie=$(lintian --fail-on error "$DEB" 2>&1) || echoue "lintian: $sortie"
[ -z "$sortie" ] || echo "$sortie"

# The extracted program, in a player's session whose files all lie in the
# work folder.
demarre_x
demarre_wm
MAISON="$TRAVAIL/maison"
CONFIGURATION="$TRAVAIL/configuration"
mkdir -p "$MAISON"

# Starts the extracted program with XDG_CONFIG_HOME=$1 (unset when empty);
# the other arguments come before the program (setpriv and its options).
lance_paquet() {
  local variables=(-u XDG_CONFIG_HOME HOME="$MAISON")
  [ -n "$1" ] && variables+=(XDG_CONFIG_HOME="$1")
  shift
  (cd "$TRAVAIL" && exec env "${variables[@]}" "$@" "$PROGRAMME") >"$TRAVAIL/sortie.log" 2>&1 &
  PID_JEU=$!
  FENETRE=$(attend_fenetre '^Vrillonet$')
}

quitte() {
  active_fenetre "$FENETRE"
  borne xdotool key alt+q
  attend_fin "$PID_JEU" || echoue "exit status $? after Alt+Q"
  PID_JEU=""
}

# Prints "<width>x<height> <ARGB in decimal>..." for each picture of the
# window's _NET_WM_ICON, one a line.
icones_fenetre() {
  borne xprop -id "$FENETRE" -notype 32c _NET_WM_ICON |
    sed 's/^_NET_WM_ICON = //' | tr -d ' ' | tr ',' '\n' |
    awk 'reste == 0 { if (ligne != "") print ligne; l = $1; getline h; reste = l * h; ligne = l "x" h; next }
         { ligne = ligne " " $1; reste-- }
         END { if (ligne != "") print ligne }'
}

# The same line for a picture file: ARGB of each pixel, in reading order.
icone_fichier() {
  convert "$1" -depth 8 txt:- | awk -v taille="$2" '
    function hex(s,   i, v) {
      for (i = 1; i <= length(s); i++) v = v * 16 + index("0123456789ABCDEF", substr(s, i, 1)) - 1
      return v
    }
    BEGIN { printf "%s", taille }
    /^[0-9]/ { c = toupper(substr($3, 2)); a = length(c) == 8 ? substr(c, 7, 2) : "FF"
               printf " %.0f", hex(a substr(c, 1, 6)) }
    END { print "" }'
}

avant=$(find "$RACINE" | sort)
lance_paquet "$CONFIGURATION"
# The window icon, 16, 32 and 48 pixels, is the packaged icon, pixel for pixel.
icone_posee() {
  borne xprop -id "$FENETRE" _NET_WM_ICON | grep -q '= '
}
attend 10 "the main window has no icon" icone_posee
icones=$(icones_fenetre)
[ "$(awk '{print $1}' <<<"$icones" | sort -n | paste -sd' ')" = "16x16 32x32 48x48" ] ||
  echoue "window icon sizes: $(awk '{print $1}' <<<"$icones" | paste -sd' ')"
for taille in 16 32 48; do
  attendue=$(icone_fichier "$RACINE/usr/share/icons/hicolor/${taille}x${taille}/apps/vrillonet.png" \
    "${taille}x${taille}")
  grep -qx "$attendue" <<<"$icones" || echoue "the ${taille}-pixel window icon is not the packaged one"
done
quitte

# The file holds the ten keys, in the configuration folder it created, and
# nothing was written beside the program or in the working folder.
INI="$CONFIGURATION/vrillonet/vrillonet.ini"
[ -f "$INI" ] || echoue "no $INI after the first run"
verifie_cles "$INI"
[ "$(find "$RACINE" | sort)" = "$avant" ] || echoue "the run wrote into the extracted package"
[ -z "$(find "$TRAVAIL" -maxdepth 1 -name '*.ini')" ] || echoue "a file appeared in the working folder"

# A limit changed in the file is read by the next run, which writes it back.
[ "$(valeur vtemps_Value)" = 3 ] || echoue "first limit $(valeur vtemps_Value)"
sed -i 's/^vtemps_Value=3/vtemps_Value=17/' "$INI"
lance_paquet "$CONFIGURATION"
quitte
[ "$(valeur vtemps_Value)" = 17 ] || echoue "the changed limit came back as $(valeur vtemps_Value)"

# Without XDG_CONFIG_HOME the file goes to ~/.config.
lance_paquet ""
quitte
[ -f "$MAISON/.config/vrillonet/vrillonet.ini" ] || echoue "no ~/.config/vrillonet/vrillonet.ini"

# A configuration folder that cannot be written, for a user who is not root:
# the error box, closed by Enter, then the usual end, and no file.
chmod 755 "$TRAVAIL"
chmod -R a+rX "$RACINE"
mkdir -m 555 "$TRAVAIL/lecture_seule"
lance_paquet "$TRAVAIL/lecture_seule" setpriv --reuid=65534 --regid=65534 --clear-groups
active_fenetre "$FENETRE"
borne xdotool key alt+q
BOITE=$(attend_boite)
vivant "$PID_JEU" || echoue "the program ended before the box was closed"
FENETRE=$BOITE
active_fenetre "$BOITE"
borne xdotool key Return
attend_fin "$PID_JEU" || echoue "exit status $? after the error box"
PID_JEU=""
[ -z "$(ls -A "$TRAVAIL/lecture_seule")" ] || echoue "something appeared in the read-only folder"
echo "paquet: ok"
