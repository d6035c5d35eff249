#!/usr/bin/env bash
# Without a window manager a click does not activate the window: Mélanger,
# clicked while the window is not active, must still hold the focus once the
# window gets it, so that a Down arrow does not reach the size group and ask
# to erase the game.
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

demarre_x
lance_jeu
lit_disposition

racine=$(borne xwininfo -root | awk '/Window id:/{print $4}')

focus_sur() {
  [ "$(borne xdotool getwindowfocus 2>/dev/null)" = "$(($1))" ] && return 0
  borne xdotool windowfocus "$1" >/dev/null 2>&1 || true
  return 1
}

# The help window once the keys before F1 are handled; a confirmation is
# modal and would swallow F1, so either ends the wait.
aide_ou_confirmation() {
  fenetre_titree '^Aide de Vrillonet$' || fenetre_titree '^Confirmation$'
}

attend "$DELAI" "the root window never got the focus" focus_sur "$racine"
borne xdotool mousemove --window "$FENETRE" "$MELANGER_X" "$MELANGER_Y" click 1
attend "$DELAI" "the window never got the focus" focus_sur "$FENETRE"
borne xdotool key Down F1
attend "$DELAI" "neither the help window nor a confirmation opened after Down and F1" \
  aide_ou_confirmation
if fenetre_titree '^Confirmation$'; then
  echoue "Down after a click on Mélanger in an inactive window asked to erase the game"
fi

