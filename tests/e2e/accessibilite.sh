#!/usr/bin/env bash
# The real program read and played through the accessibility bus, as a screen
# reader would: a private D-Bus session, the AT-SPI bus, Xvfb, Qt's bridge
# switched on, and a small pyatspi client that checks the tree against the
# screen (tests/e2e/lecteur_ecran.py).

# A session bus of our own, so that no other program's tree gets in the way.
if [ -z "${VRILLONET_E2E_SESSION:-}" ]; then
  exec timeout 110 dbus-run-session -- env VRILLONET_E2E_SESSION=1 bash "$0" "$@"
fi
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

demarre_x
demarre_bus_accessibilite

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
lance_jeu
timeout 90 /usr/bin/python3 "$(dirname "$0")/lecteur_ecran.py" "$PID_JEU" ||
  echoue "the screen reader's client failed (status $?); the program said: $(cat "$TRAVAIL/sortie.log")"
kill -0 "$PID_JEU" 2>/dev/null || echoue "the program ended while it was read"
kill -9 "$PID_JEU"
echo "accessibilite: ok"
