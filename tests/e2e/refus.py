#!/usr/bin/python3
"""What a screen reader's actions may not do to Vrillonet: act behind an open
box or the help window, stack boxes, hold up the reader's call, or reach the
main window once the quit has begun.

Usage: refus.py boites PID          (the game at rest, never shuffled)
       refus.py sortie PID FICHIER  (writes FICHIER once it holds the
                                     main window's objects, then waits for
                                     the quit's error box, which the caller
                                     brings on)
Every wait is bounded and fails with what did not happen.
"""
import os
import sys
import time

from gi.repository import GLib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from lecteur_ecran import (DELAI, TEXTE_MELANGER, application, attend, cherche, echoue,  # noqa: E402
                           enfants, fenetre_principale, lit_plateau, par_nom, pompe, presse)

import pyatspi  # noqa: E402

TITRE_AIDE = "Aide de Vrillonet"


def noms_actions(objet):
    actions = objet.queryAction()
    return [actions.getName(i) for i in range(actions.nActions)]


def tente(objet):
    """Runs the object's first action if it offers one; what the call gave."""
    try:
        actions = objet.queryAction()
        return actions.doAction(0) if actions.nActions else None
    except GLib.Error as erreur:
        return f"error {erreur.message}"


def refuse(objet, quoi):
    """The object offers no action, and running its first one anyway
    fails or answers false; says what the reader's call gave."""
    noms = noms_actions(objet)
    if noms:
        echoue(f"{quoi} still offers {noms}")
    try:
        reponse = objet.queryAction().doAction(0)
    except GLib.Error as erreur:
        reponse = f"error {erreur.message}"
    if reponse is True:
        echoue(f"running {quoi}'s action answered true")
    return reponse


def fenetres(app):
    return [f for f in enfants(app) if f is not None]


def boites(app, principale):
    """The program's windows other than the main one that are showing."""
    return [f for f in fenetres(app)
            if f != principale and f.getState().contains(pyatspi.STATE_SHOWING)]


def boite_disant(app, principale, debut):
    for f in boites(app, principale):
        a_voir = enfants(f)
        while a_voir:
            objet = a_voir.pop()
            if objet is None:
                continue
            if objet.getRoleName() == "label" and objet.name.startswith(debut):
                return f
            a_voir.extend(enfants(objet))
    return None


def bouton_ok(fenetre):
    return attend(DELAI, f"no OK button in {fenetre.name!r}",
                  lambda: cherche(fenetre, lambda b: b.getRoleName() == "push button" and b.name == "OK"))


def ferme_boite(app, principale, texte):
    presse(bouton_ok(boite_disant(app, principale, texte)))
    attend(DELAI, f"the box saying {texte!r} did not close", lambda: boite_disant(app, principale, texte) is None)


def objets(pid):
    app = attend(DELAI, "the program never showed on the accessibility bus", lambda: application(pid))
    principale = attend(DELAI, "no frame named Vrillonet", lambda: fenetre_principale(app))
    plateau = attend(DELAI, "no board group", lambda: par_nom(principale, "Plateau "))
    return {
        "app": app,
        "principale": principale,
        "tuile": lit_plateau(plateau)[2][14],
        "melanger": attend(DELAI, "no Mélanger button", lambda: par_nom(principale, "Mélanger")),
        "aide": attend(DELAI, "no help button", lambda: par_nom(principale, "Aide")),
        "six": attend(DELAI, "no 6 x 6 item", lambda: cherche(principale, lambda o: o.name == "6 x 6")),
    }


def refuse_tout(o, quand):
    reponses = [refuse(o[cle], f"{nom} {quand}") for cle, nom in
                (("tuile", "the tile"), ("melanger", "Mélanger"), ("aide", "the help button"),
                 ("six", "the 6 x 6 item")) if cle in o]
    return reponses[0]


def boites_au_repos(o):
    app, principale = o["app"], o["principale"]
    # Five presses before any shuffle, as fast as the reader can: one box,
    # not five. Once the first one's box is open the others are refused.
    presse(o["tuile"])
    for _ in range(4):
        tente(o["tuile"])
    attend(DELAI, "no box asking to shuffle", lambda: boite_disant(app, principale, TEXTE_MELANGER))
    reponse = refuse_tout(o, "behind the box")
    if len(boites(app, principale)) != 1:
        echoue(f"{len(boites(app, principale))} boxes open after five presses")
    ferme_boite(app, principale, TEXTE_MELANGER)
    attend(DELAI, "the tile's action did not come back once the box closed",
           lambda: "Press" in noms_actions(o["tuile"]))

    # The help button's press returns before the help shows, and the help
    # keeps the main window's actions away as a box does.
    debut = time.monotonic()
    presse(o["aide"])
    duree = time.monotonic() - debut
    if duree > 5:
        echoue(f"the help button's press took {duree:.1f}s to return")
    aide = attend(DELAI, "the help window did not open",
                  lambda: next((f for f in boites(app, principale) if f.name == TITRE_AIDE), None))
    refuse_tout(o, "behind the help")
    presse(bouton_ok(aide))
    attend(DELAI, "the help did not close", lambda: not boites(app, principale))
    attend(DELAI, "the actions did not come back once the help closed",
           lambda: "Press" in noms_actions(o["melanger"]))
    print(f"refus: one box for five presses, actions refused behind it ({reponse}), "
          f"the help's press returned in {duree:.2f}s")


def sortie(o, fichier):
    app, principale = o["app"], o["principale"]
    del o["tuile"]  # the quit takes the board away
    with open(fichier, "w") as f:
        f.write("prêt\n")
    attend(60, "no box saying it cannot write the settings",
           lambda: boite_disant(app, principale, "Ne peut écrire dans "))
    # Alt+M clicks Mélanger 100 ms after the key, holding it down till then:
    # let that click come while the box is open.
    attend(DELAI, "Mélanger stays held down",
           lambda: not o["melanger"].getState().contains(pyatspi.STATE_PRESSED))
    reponse = refuse_tout(o, "once the quit has begun")
    pompe()
    if len(boites(app, principale)) != 1:
        echoue(f"{len(boites(app, principale))} windows open during the quit, not the one box")
    presse(bouton_ok(boite_disant(app, principale, "Ne peut écrire dans ")))
    print(f"refus: the quit's box alone, every action refused ({reponse})")


def main():
    o = objets(int(sys.argv[2]))
    if sys.argv[1] == "boites":
        boites_au_repos(o)
    else:
        sortie(o, sys.argv[3])


if __name__ == "__main__":
    main()
