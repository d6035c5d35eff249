#!/usr/bin/env bash
# The real program in Xvfb against settings files it cannot use: a full disk
# (a small tmpfs), a file it may write but not read and a FIFO in the file's
# place (as an unprivileged user, since root reads anything). The old file
# must stay as it was, the quit must show the error box and end with status
# 0, and a termination signal while the box is up must end it: nobody answers
# that box, so only the signal can end the program within the bound.
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

NOBODY=65534
PLEIN=$(mktemp -d)
nettoyage_du_script() {
  umount "$PLEIN" 2>/dev/null || true
  rmdir "$PLEIN" 2>/dev/null || true
}

REGLAGES='[TForm1]
RadioGroup1_Tag=8
RadioGroup1_ItemIndex=2
vtemps_Value=25
; le joueur garde ses notes ici
'

# Starts the copy of the program in folder $1, as the user $2 (root if
# empty), and waits for its window.
lance_dans() {
  local dossier=$1 utilisateur=$2 prefixe=()
  [ -n "$utilisateur" ] &&
    prefixe=(setpriv --reuid="$utilisateur" --regid="$utilisateur" --clear-groups env HOME="$dossier")
  (cd "$dossier" && exec "${prefixe[@]}" ./vrillonet) >"$TRAVAIL/sortie.log" 2>&1 &
  PID_JEU=$!
  FENETRE=$(attend_fenetre '^Vrillonet$')
}

# Asks the program to quit as a logout does, and waits for the error box;
# sets BOITE to its id.
quitte_vers_la_boite() {
  kill -TERM "$PID_JEU"
  BOITE=$(attend_boite)
}

largeur() {
  local w
  read -r _ _ w _ < <(geometrie "$FENETRE")
  echo "$w"
}

# "inode mode owner size mtime" of a path, links not followed.
empreinte() {
  stat -c '%i %f %u:%g %s %Y.%y' "$1"
}

demarre_x

# 1. A full disk: the save cannot write the new file. The box is closed
# with Enter; the old file stays byte for byte, and no temporary file stays.
cp "$BINAIRE" "$TRAVAIL/vrillonet"
taille=$(( $(stat -c %s "$TRAVAIL/vrillonet") / 1024 + 200 ))
mount -t tmpfs -o size="${taille}k" vrillonet_plein "$PLEIN" || echoue "cannot mount a tmpfs"
cp "$TRAVAIL/vrillonet" "$PLEIN/vrillonet"
printf '%s' "$REGLAGES" >"$PLEIN/vrillonet.ini"
cp "$PLEIN/vrillonet.ini" "$TRAVAIL/attendu.ini"
dd if=/dev/zero of="$PLEIN/remplissage" bs=1k 2>/dev/null || true
[ "$(df --output=avail -k "$PLEIN" | tail -1 | tr -d ' ')" = 0 ] || echoue "the tmpfs is not full"
lance_dans "$PLEIN" ""
largeur_du_fichier=$(largeur)  # its 8 x 8 board
quitte_vers_la_boite
borne xdotool windowfocus --sync "$BOITE" || echoue "cannot give the box the focus"
borne xdotool key Return
attend_fin "$PID_JEU" || echoue "exit status $? after the box on a full disk"
PID_JEU=""
cmp -s "$PLEIN/vrillonet.ini" "$TRAVAIL/attendu.ini" || echoue "the settings file changed on a full disk"
restants=$(find "$PLEIN" -mindepth 1 -maxdepth 1 ! -name vrillonet ! -name vrillonet.ini \
  ! -name remplissage -printf '%f ')
[ -z "$restants" ] || echoue "left on the full disk: $restants"
umount "$PLEIN"

# An unprivileged user's folder with the program, for the cases below.
dossier() {
  local d
  d=$(mktemp -d -p "$TRAVAIL")
  cp "$TRAVAIL/vrillonet" "$d/vrillonet"
  chown -R "$NOBODY:$NOBODY" "$d"
  chmod 755 "$TRAVAIL" "$d"
  echo "$d"
}

# 2. A file that may be written but not read: the design's 4 x 4 board, and
# a termination signal while the box is up ends the program with status 0.
d=$(dossier)
printf '%s' "$REGLAGES" >"$d/vrillonet.ini"
chown "$NOBODY:$NOBODY" "$d/vrillonet.ini"
chmod 0200 "$d/vrillonet.ini"
avant=$(empreinte "$d/vrillonet.ini")
lance_dans "$d" "$NOBODY"
[ "$(largeur)" -lt "$largeur_du_fichier" ] || echoue "an unreadable file gave its 8 x 8 board"
quitte_vers_la_boite
kill -TERM "$PID_JEU"
attend_fin "$PID_JEU" || echoue "exit status $? after a signal while the box was up"
PID_JEU=""
[ "$(empreinte "$d/vrillonet.ini")" = "$avant" ] || echoue "the unreadable file was replaced"
cmp -s "$d/vrillonet.ini" "$TRAVAIL/attendu.ini" || echoue "the unreadable file changed"

# 3. A FIFO in the file's place: the window shows, the quit tells, the FIFO
# stays. SIGINT ends the box as SIGTERM does (the window tests go through
# every termination signal).
d=$(dossier)
mkfifo -m 0666 "$d/vrillonet.ini"
chown "$NOBODY:$NOBODY" "$d/vrillonet.ini"
avant=$(empreinte "$d/vrillonet.ini")
lance_dans "$d" "$NOBODY"
quitte_vers_la_boite
kill -INT "$PID_JEU"
attend_fin "$PID_JEU" || echoue "exit status $? after SIGINT while the box was up"
PID_JEU=""
[ "$(empreinte "$d/vrillonet.ini")" = "$avant" ] || echoue "the FIFO was replaced"
echo "fichier: OK"
