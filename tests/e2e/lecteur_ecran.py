#!/usr/bin/python3
"""Reads and plays Vrillonet through the accessibility bus, as a screen
reader would, and checks what it reads against the screen.

Usage: lecteur_ecran.py PID   (the running program's process id; DISPLAY set)
Every wait is bounded and fails with what did not happen.
"""
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

JAUNE = (255, 255, 0)
NOIR = (0, 0, 0)
CITRON = (0, 255, 0)
# Seconds anything the program does may take before it counts as not
# happening: generous, a shared machine slows down without warning.
DELAI = 30
VIDE = "Case vide"
TEXTE_MELANGER = "Il faut mélanger avant de commencer."
TEXTE_CONFIRMATION = "Le plateau actuel va être effacé, Voulez-vous continuer ?"


def echoue(message):
    print("ÉCHEC: " + message, file=sys.stderr)
    sys.exit(1)


def pompe():
    """Lets the events that came from the bus reach the listeners."""
    contexte = GLib.MainContext.default()
    while contexte.pending():
        contexte.iteration(False)


def guette(delai, condition):
    """Polls condition() until it gives something true, and returns that, or
    None after delai s. A call that the bus refuses (object gone, program
    busy) counts as false."""
    fin = time.monotonic() + delai
    while True:
        pompe()
        try:
            valeur = condition()
        except GLib.Error:
            valeur = None
        if valeur:
            return valeur
        if time.monotonic() > fin:
            return None
        time.sleep(0.05)


def attend(delai, message, condition):
    """As guette, but fails with message after delai s."""
    valeur = guette(delai, condition)
    if not valeur:
        echoue(f"{message} (waited {delai}s)")
    return valeur


def enfants(objet):
    return [objet.getChildAtIndex(i) for i in range(objet.childCount)]


def presse(objet, action="Press"):
    """Runs one of the object's actions, as a screen reader offers them. The
    call must come back while what it started (a message box) is still open."""
    actions = objet.queryAction()
    noms = [actions.getName(i) for i in range(actions.nActions)]
    if action not in noms:
        echoue(f"{objet.name!r} has no {action} action, only {noms}")
    try:
        actions.doAction(noms.index(action))
    except GLib.Error as erreur:
        echoue(f"the {action} action of {objet.name!r} did not return: {erreur}")


def cherche(objet, predicat):
    """The first object under objet, depth first, for which predicat holds."""
    for enfant in enfants(objet):
        if enfant is None:
            continue
        if predicat(enfant):
            return enfant
        trouve = cherche(enfant, predicat)
        if trouve is not None:
            return trouve
    return None


def rectangle(objet):
    e = objet.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x, e.y, e.width, e.height


class Ecran:
    """One picture of the whole screen, read pixel by pixel."""

    def __init__(self):
        ppm = subprocess.run(["timeout", "10", "import", "-window", "root", "-depth", "8", "ppm:-"],
                             capture_output=True, check=True).stdout
        champs, position = [], 0
        while len(champs) < 4:
            while ppm[position:position + 1].isspace():
                position += 1
            if ppm[position:position + 1] == b"#":
                position = ppm.index(b"\n", position)
                continue
            debut = position
            while not ppm[position:position + 1].isspace():
                position += 1
            champs.append(ppm[debut:position])
        if champs[0] != b"P6" or champs[3] != b"255":
            echoue(f"unexpected picture header {champs}")
        self.largeur = int(champs[1])
        self.donnees = ppm[position + 1:]

    def pixel(self, x, y):
        i = 3 * (y * self.largeur + x)
        return tuple(self.donnees[i:i + 3])


def application(pid):
    bureau = pyatspi.Registry.getDesktop(0)
    for app in enfants(bureau):
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def fenetre_principale(app):
    for f in enfants(app):
        if f.getRoleName() == "frame" and f.name == "Vrillonet":
            return f
    return None


def par_nom(fenetre, debut):
    for objet in enfants(fenetre):
        if objet.name.startswith(debut):
            return objet
    return None


def par_role(fenetre, role):
    for objet in enfants(fenetre):
        if objet.getRoleName() == role:
            return objet
    return None


def lit_plateau(plateau):
    """The tiles' names in cell order, with their descriptions."""
    cases = enfants(plateau)
    return [c.name for c in cases], [c.description for c in cases], cases


def score_de(noms):
    """Tiles in order from cell 1, the blank skipped."""
    compte = 0
    for nom in noms:
        if nom == VIDE:
            continue
        if nom != str(compte + 1):
            break
        compte += 1
    return compte


def verifie_permutation(noms, cote):
    attendus = sorted([str(n) for n in range(1, cote * cote)] + [VIDE])
    if sorted(noms) != attendus:
        echoue(f"the tree's board is no arrangement of the tiles: {noms}")


def ecran_conforme(cases, noms):
    """True when every tile the tree names shows yellow on screen and the
    blank black, at a corner inside the bevels, away from the number."""
    ecran = Ecran()
    for case, nom in zip(cases, noms):
        x, y, _, _ = rectangle(case)
        attendu = NOIR if nom == VIDE else JAUNE
        if ecran.pixel(x + 4, y + 4) != attendu:
            return False
    return True


def verifie_places(cases, cote):
    x0, y0, _, _ = rectangle(cases[0])
    for i, case in enumerate(cases):
        ligne, colonne = i // cote + 1, i % cote + 1
        if case.getRoleName() != "push button":
            echoue(f"cell {i + 1} is a {case.getRoleName()!r}, not a push button")
        if case.description != f"ligne {ligne}, colonne {colonne}":
            echoue(f"cell {i + 1} is described as {case.description!r}")
        attendu = (x0 + 31 * (colonne - 1), y0 + 31 * (ligne - 1), 31, 31)
        if rectangle(case) != attendu:
            echoue(f"cell {i + 1} is at {rectangle(case)} on the bus, expected {attendu}")


def boite_ouverte(app, principale):
    """The first window of the program other than the main one, with a label
    and a button: a message box."""
    for f in enfants(app):
        # A window that is closing reads as None.
        if f is None or f == principale:
            continue
        libelles, boutons = [], []
        a_voir = enfants(f)
        while a_voir:
            objet = a_voir.pop()
            if objet is None:
                continue
            if objet.getRoleName() == "label" and objet.name:
                libelles.append(objet.name)
            if objet.getRoleName() == "push button":
                boutons.append(objet)
            a_voir.extend(enfants(objet))
        if libelles and boutons:
            return f, libelles, boutons
    return None


def repond(app, principale, texte, bouton):
    """Reads the open box's text and presses its button through the tree."""
    _, libelles, boutons = attend(DELAI, f"no box saying {texte!r}", lambda: boite_ouverte(app, principale))
    if texte not in libelles:
        echoue(f"the box reads {libelles}, not {texte!r}")
    choisis = [b for b in boutons if b.name == bouton]
    if len(choisis) != 1:
        echoue(f"the box's buttons are {[b.name for b in boutons]}")
    presse(choisis[0])
    attend(DELAI, f"the {bouton} action did not close the box", lambda: boite_ouverte(app, principale) is None)


class Ecouteur:
    """The name changes the program announces, each with the description of
    the object that announced it (a tile's place)."""

    def __init__(self):
        self.annonces = []
        pyatspi.Registry.registerEventListener(self.recoit, "object:property-change:accessible-name")

    def recoit(self, evenement):
        # The cache takes each new name before the listeners hear of it.
        try:
            self.annonces.append((evenement.source.description, evenement.source.name))
        except GLib.Error:
            pass

    def __str__(self):
        return f"heard {self.annonces[-20:]}"

    def a_entendu(self, nom, description=None):
        return any(n == nom and (description is None or d == description)
                   for d, n in self.annonces)


def main():
    pid = int(sys.argv[1])
    app = attend(DELAI, "the program never showed on the accessibility bus", lambda: application(pid))
    principale = attend(DELAI, "no frame named Vrillonet", lambda: fenetre_principale(app))
    plateau = attend(DELAI, "no board group", lambda: par_nom(principale, "Plateau "))
    if plateau.name != "Plateau 4 x 4":
        echoue(f"the board group is named {plateau.name!r}")
    barre = attend(DELAI, "no status bar", lambda: par_role(principale, "status bar"))
    score = attend(DELAI, "no score label in the status bar", lambda: par_nom(barre, "Score : "))
    temps = attend(DELAI, "no clock label in the status bar", lambda: par_nom(barre, "Temps : "))
    melanger = attend(DELAI, "no Mélanger button", lambda: par_nom(principale, "Mélanger"))
    if par_nom(principale, "Aide") is None or par_nom(principale, "Vrillonet") is None:
        echoue("the help button or the title picture is nameless")

    # The solved board, read from the tree and seen on screen.
    noms, _, cases = lit_plateau(plateau)
    resolu = [str(n) for n in range(1, 16)] + [VIDE]
    if noms != resolu:
        echoue(f"the first board reads {noms}")
    verifie_places(cases, 4)
    attend(DELAI, "the screen does not show the board the tree reads", lambda: ecran_conforme(cases, noms))
    x, y, _, _ = rectangle(plateau)
    if Ecran().pixel(x + 1, y + 1) != CITRON:
        echoue("no lime frame around the board group")
    if score.name != "Score : 0" or temps.name != "Temps : 00:00":
        echoue(f"the counters read {score.name!r} and {temps.name!r}")

    # Before any shuffle a tile asks to shuffle: the box is read and closed
    # through the tree. The press returns at once, the box still open.
    presse(cases[14])
    repond(app, principale, TEXTE_MELANGER, "OK")
    if lit_plateau(plateau)[0] != resolu:
        echoue("the refused press changed the board")

    ecouteur = Ecouteur()

    # Mélanger through its action: the tree and the screen show the same
    # shuffled board.
    presse(melanger)

    def melange():
        noms = lit_plateau(plateau)[0]
        pompe()
        stable = lit_plateau(plateau)[0] == noms
        return noms if stable and noms != resolu and sorted(noms) == sorted(resolu) else None

    noms = attend(60, "the tree never showed a shuffled board", melange)
    noms, descriptions, cases = lit_plateau(plateau)
    verifie_permutation(noms, 4)
    attend(DELAI, "the screen does not show the shuffled board the tree reads",
           lambda: ecran_conforme(cases, noms))
    attend(DELAI, "the score does not read 0 after the shuffle", lambda: score.name == "Score : 0")

    # A tile beside the blank, pressed through its action, takes its place.
    vide = noms.index(VIDE)
    voisins = [vide - 4 if vide >= 4 else None, vide + 1 if vide % 4 < 3 else None,
               vide + 4 if vide < 12 else None, vide - 1 if vide % 4 > 0 else None]
    cible = next(v for v in voisins if v is not None)
    apres = list(noms)
    apres[vide], apres[cible] = noms[cible], VIDE
    presse(cases[cible])
    attend(DELAI, f"the tree did not follow the move of {noms[cible]} ({descriptions[cible]})",
           lambda: lit_plateau(plateau)[0] == apres)
    attendu = f"Score : {score_de(apres)}"
    attend(DELAI, f"the score does not read {attendu!r}", lambda: score.name == attendu)
    attend(DELAI, "the screen did not follow the move", lambda: ecran_conforme(cases, apres))

    # What changed was announced: both tiles, the score if it moved, the clock.
    attend(DELAI, f"no announcement of the blank on {descriptions[cible]}; {ecouteur}",
           lambda: ecouteur.a_entendu(VIDE, descriptions[cible]))
    attend(DELAI, f"no announcement of tile {noms[cible]} on {descriptions[vide]}",
           lambda: ecouteur.a_entendu(noms[cible], descriptions[vide]))
    if attendu != "Score : 0":
        attend(DELAI, f"no announcement of {attendu!r}", lambda: ecouteur.a_entendu(attendu))
    # Any second past the start: on a loaded machine the program may learn of
    # the listener (through the registry) after the first second has gone.
    attend(DELAI, f"the clock's seconds were not announced; {ecouteur}",
           lambda: any(n.startswith("Temps : ") and n != "Temps : 00:00" for _, n in ecouteur.annonces))

    # A change of size through the 6 x 6 item: the confirmation is read and
    # answered through the tree, and the new board read and seen.
    six = attend(DELAI, "no 6 x 6 item", lambda: cherche(principale, lambda o: o.name == "6 x 6"))
    presse(six, "Toggle")
    repond(app, principale, TEXTE_CONFIRMATION, "Oui")
    attend(DELAI, "the board group was not renamed", lambda: plateau.name == "Plateau 6 x 6")
    resolu = [str(n) for n in range(1, 36)] + [VIDE]
    attend(DELAI, "the tree does not read a solved 6 x 6 board", lambda: lit_plateau(plateau)[0] == resolu)
    cases = lit_plateau(plateau)[2]
    verifie_places(cases, 6)
    attend(DELAI, "the screen does not show the 6 x 6 board the tree reads",
           lambda: ecran_conforme(cases, resolu))
    print(f"lecteur d'écran: read {noms}, moved {noms[cible]}, {attendu}, then a 6 x 6 board")


if __name__ == "__main__":
    main()
