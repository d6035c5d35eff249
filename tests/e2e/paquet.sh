#!/usr/bin/env bash
# The Debian package, checked as a player's machine would see it, without
# installing it: its control fields and contents, the validators and lintian,
# the binary's hardening, the manual pages and the icons, the command line and
# a start without a display; then the extracted program in Xvfb under openbox:
# its window icon, the quit, and the settings kept in the player's
# configuration folder.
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
  man/fr/man6/vrillonet.6.gz doc/vrillonet/copyright doc/vrillonet/changelog.gz icons/hicolor/scalable/apps/vrillonet.svg; do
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
sortie=$(appstreamcli validate --no-net --pedantic "$RACINE/usr/share/metainfo/$ID.metainfo.xml" 2>&1) ||
  echoue "appstreamcli validate: $sortie"
# The identifier lies under the reserved domain .example, which the validator
# does not know as a top-level domain: that note alone is expected.
! grep -E '^(E|W|I|P):' <<<"$sortie" | grep -qv ' cid-maybe-not-rdns ' || echoue "appstreamcli validate: $sortie"
sortie=$(lintian --fail-on error "$DEB" 2>&1) || echoue "lintian: $sortie"
[ -z "$sortie" ] || echo "$sortie"

# Every protection Debian's flags give, and no compiler identification left.
# Control-flow marking is out of reach: Debian 12's C library start files
# carry none, so no program linked with them has it, Debian's own neither.
sortie=$(hardening-check --nocfprotection "$PROGRAMME" 2>&1) || echoue "hardening-check: $sortie"
! LC_ALL=C readelf -S "$PROGRAMME" | grep -qF ' .comment ' || echoue "the program keeps a .comment section"

# lintian at its most demanding: nothing but the tags it gets wrong here.
# Its English spell-checker reads the French licence ("complet" is French).
faux=(
  'P: vrillonet: spelling-error-in-copyright complet complete'
)
# Its tags come on standard output; standard error says it runs as root.
sortie=$(lintian -I -E --pedantic --tag-display-limit 0 "$DEB" 2>"$TRAVAIL/lintian.err") ||
  echoue "lintian: $sortie $(cat "$TRAVAIL/lintian.err")"
inattendus=$(grep -vF "${faux[@]/#/-e}" <<<"$sortie" || true)
[ -z "$inattendus" ] || echoue "lintian: $inattendus"

# The manual pages, English and French, with the same sections and entries,
# render at 80 columns without a warning and without justified gaps: left
# aside the header, the footer and the short tags of the entries, no two
# spaces follow anything but the end of a sentence.
structure() {
  zcat "$1" | grep -E '^\.(SH|TP|PP)' | awk '{print $1}' | paste -sd' '
}
page_en="$RACINE/usr/share/man/man6/vrillonet.6.gz"
page_fr="$RACINE/usr/share/man/fr/man6/vrillonet.6.gz"
[ "$(structure "$page_en")" = "$(structure "$page_fr")" ] ||
  echoue "the two manual pages differ in their sections or entries"
for page in "$page_en" "$page_fr"; do
  texte=$(MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>"$TRAVAIL/man.err") ||
    echoue "man -l $page failed: $(cat "$TRAVAIL/man.err")"
  [ ! -s "$TRAVAIL/man.err" ] || echoue "man -l $page: $(cat "$TRAVAIL/man.err")"
  [ "$(wc -l <<<"$texte")" -gt 30 ] || echoue "man -l $page printed: $texte"
  ecarts=$(sed '1d;$d' <<<"$texte" | sed -E 's/^ +//; s/^[^ ]{1,6} {2,}//' | grep -E '[^ .?!] {2,}[^ ]' || true)
  [ -z "$ecarts" ] || echoue "justified lines in $page: $ecarts"
done

# Every picture of the theme: rendered from its drawing as it stands (the
# small sizes have drawings of their own), with an alpha channel, and its
# corners transparent.
DESSINS="$(dirname "$0")/../../packaging"
for taille in $TAILLES; do
  icone="$RACINE/usr/share/icons/hicolor/${taille}x${taille}/apps/vrillonet.png"
  dessin="$DESSINS/petites-icones/vrillonet-$taille.svg"
  [ -f "$dessin" ] || dessin="$DESSINS/icons/hicolor/scalable/apps/vrillonet.svg"
  rsvg-convert -w "$taille" -h "$taille" "$dessin" -o "$TRAVAIL/rendu.png"
  differents=$(compare -metric AE "$icone" "$TRAVAIL/rendu.png" null: 2>&1 || true)
  [ "$differents" = 0 ] ||
    echoue "the ${taille}x${taille} icon is not its drawing's rendering ($differents pixels differ): run packaging/icones.sh"
  [ "$(identify -format '%[channels]' "$icone")" = srgba ] ||
    echoue "the ${taille}x${taille} icon has no alpha channel: $(identify -format '%[channels]' "$icone")"
  coins=$(convert "$icone" -format '%[fx:p{0,0}.a+p{w-1,0}.a+p{0,h-1}.a+p{w-1,h-1}.a]' info:)
  [ "$coins" = 0 ] || echoue "the ${taille}x${taille} icon's corners are not transparent"
done

# --help and --version need no display, answer on standard output alone and
# end with status 0; the version is the package's.
sans_affichage=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
reponse() {
  borne "${sans_affichage[@]}" "$PROGRAMME" "$1" 2>"$TRAVAIL/reponse.err" ||
    echoue "vrillonet $1 ended with status $?: $(cat "$TRAVAIL/reponse.err")"
  [ ! -s "$TRAVAIL/reponse.err" ] || echoue "vrillonet $1 wrote on standard error: $(cat "$TRAVAIL/reponse.err")"
}
version=$(reponse --version)
[ "$version" = "vrillonet $(champ Version)" ] || echoue "vrillonet --version printed: $version"
aide=$(reponse --help)
[ "$(head -1 <<<"$aide")" = "Utilisation : vrillonet [--help | --version]" ] ||
  echoue "vrillonet --help printed: $aide"
grep -qF 'man 6 vrillonet' <<<"$aide" || echoue "vrillonet --help does not name the manual: $aide"

# No display to reach, DISPLAY unset or naming a server that does not exist:
# one French line naming it, status 1 (an abort would give 134), and no
# settings file.
absent=99
while [ -e "/tmp/.X11-unix/X$absent" ] || [ -e "/tmp/.X$absent-lock" ]; do absent=$((absent + 1)); done
for affichage in "" ":$absent"; do
  attendue="vrillonet : impossible de joindre l'affichage « $affichage »"
  [ -n "$affichage" ] || attendue="vrillonet : aucun affichage à joindre, DISPLAY n'est pas définie"
  variables=("${sans_affichage[@]}" HOME="$TRAVAIL/maison_sans_affichage" XDG_CONFIG_HOME="$TRAVAIL/sans_affichage")
  [ -z "$affichage" ] || variables+=(DISPLAY="$affichage")
  statut=0
  (cd "$TRAVAIL" && borne "${variables[@]}" "$PROGRAMME") >"$TRAVAIL/sans_affichage.out" 2>&1 || statut=$?
  [ "$statut" = 1 ] || echoue "with DISPLAY='$affichage' the status is $statut: $(cat "$TRAVAIL/sans_affichage.out")"
  [ "$(cat "$TRAVAIL/sans_affichage.out")" = "$attendue" ] ||
    echoue "with DISPLAY='$affichage' the program said: $(cat "$TRAVAIL/sans_affichage.out")"
  for dossier in sans_affichage maison_sans_affichage; do
    [ ! -e "$TRAVAIL/$dossier" ] || echoue "with DISPLAY='$affichage' the program made $dossier"
  done
done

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
attend "$DELAI" "the main window has no icon" icone_posee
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
