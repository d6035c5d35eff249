#!/usr/bin/env bash
# Runs a test program as an unprivileged user, so that read-only files and
# folders refuse it as they refuse a player: root writes anywhere.
# Usage: sans_privilege.sh PROGRAM [ARGUMENTS...]
set -euo pipefail
programme=$1
shift
if [ "$(id -u)" -ne 0 ]; then
  exec "$programme" "$@"
fi
# The build folder may be closed to other users: run a copy from an open one.
dossier=$(mktemp -d)
trap 'rm -rf "$dossier"' EXIT
chmod 755 "$dossier"
cp "$programme" "$dossier/"
HOME="$dossier" setpriv --reuid=65534 --regid=65534 --clear-groups \
  "$dossier/$(basename "$programme")" "$@"
