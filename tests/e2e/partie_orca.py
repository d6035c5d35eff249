#!/usr/bin/python3
"""Plays a whole 4 x 4 game of Vrillonet with the keyboard alone while Orca
runs, and checks in Orca's debug log what Orca said at each step.

Usage: partie_orca.py PID WINDOW LOG OUTPUT   (DISPLAY and the session bus set)
OUTPUT is the file where the program's standard error goes.

The arrangement after the shuffle is read over the accessibility bus; a
weighted A* search finds a short solution, which is played with the arrows
and Enter: the cursor goes from the blank to a tile in line with it, Enter
slides the run, and the cursor then stands on the new blank. Every wait is
bounded and fails with what did not happen.

Qt 6.4's accessibility bridge waits only 100 ms for the screen reader's
verdict on each key. Past that, it hands the key to the program anyway, and
the late verdicts then apply to the next keys in its queue: a verdict that
Orca kept a key of its own can swallow a game key that follows. On a loaded
machine this happens, so a game key that left the game as it was, after the
bridge reported such a delay, is pressed again (at most RELANCES times).
"""
import heapq
import re
import subprocess
import sys
import time

import pyatspi

from lecteur_ecran import DELAI, VIDE, application, attend, cherche, echoue, guette, score_de

COTE = 4
GAGNE = "Bravo, vous avez gagné"
# How long a key may go unanswered before it is looked at as lost, and how
# many lost keys the game may press again.
DELAI_PERTE = 10
RELANCES = 3
RETARD_DU_PONT = "QSpiApplication::keyEventError"
FLECHES = {(-1, 0): "Up", (1, 0): "Down", (0, -1): "Left", (0, 1): "Right"}


class Journal:
    """What Orca said, read from its log as it grows."""

    def __init__(self, chemin):
        self.fichier = open(chemin, encoding="utf-8", errors="replace")
        self.dites = []
        self.repere = 0
        self.debut_de_ligne = ""

    def lit(self):
        """Reads what was written since the last call; a line still being
        written waits for its end."""
        lignes = (self.debut_de_ligne + self.fichier.read()).split("\n")
        self.debut_de_ligne = lignes.pop()
        for ligne in lignes:
            trouve = re.search(r"SPEECH OUTPUT: '(.*)'", ligne)
            if trouve:
                self.dites.append(trouve.group(1))

    def marque(self):
        """From now on: what Orca says after the next key."""
        self.lit()
        self.repere = len(self.dites)

    def depuis(self):
        self.lit()
        return self.dites[self.repere:]

    def dit(self, motifs):
        """What Orca said since the mark, if phrases in it match each of the
        motifs (regular expressions)."""
        dites = self.depuis()
        return dites if all(any(re.search(m, d) for d in dites) for m in motifs) else None

    def entend(self, *motifs, delai=DELAI, quoi=""):
        """Waits until Orca has said what matches the motifs; returns it."""
        return attend(delai, f"Orca did not say {motifs} {quoi}; it said {self.depuis()}",
                      lambda: self.dit(motifs))


def touches(*noms, delai_ms=12):
    subprocess.run(["xdotool", "key", "--clearmodifiers", "--delay", str(delai_ms), *noms],
                   check=True, timeout=20)


def score(cases):
    return score_de([str(t) if t else VIDE for t in cases])


def focalise(app):
    """The object of the program that has the focus, if any."""
    return cherche(app, lambda o: o.getState().contains(pyatspi.STATE_FOCUSED))


def identite(objet):
    """What tells two focused objects apart: the role, the name and the place."""
    return None if objet is None else (objet.getRoleName(), objet.name, objet.description)


def place(description):
    trouve = re.fullmatch(r"ligne (\d+), colonne (\d+)", description)
    return (int(trouve.group(1)) - 1, int(trouve.group(2)) - 1) if trouve else None


def arrangement(plateau):
    """The tiles by cell, 0 for the blank, read from the cells' names and places."""
    cases = [0] * (COTE * COTE)
    for i in range(plateau.childCount):
        case = plateau.getChildAtIndex(i)
        ligne, colonne = place(case.description)
        cases[ligne * COTE + colonne] = 0 if case.name == VIDE else int(case.name)
    return cases


# The solution: weighted A* on Manhattan distance plus linear conflicts.

def voisins(v):
    ligne, colonne = divmod(v, COTE)
    if ligne > 0:
        yield v - COTE
    if ligne < COTE - 1:
        yield v + COTE
    if colonne > 0:
        yield v - 1
    if colonne < COTE - 1:
        yield v + 1


def conflits(suite):
    return sum(2 for i in range(len(suite)) for j in range(i + 1, len(suite)) if suite[i] > suite[j])


def estime(cases):
    h = 0
    for i, t in enumerate(cases):
        if t:
            h += abs(i // COTE - (t - 1) // COTE) + abs(i % COTE - (t - 1) % COTE)
    for k in range(COTE):
        ligne = [t for t in cases[k * COTE:(k + 1) * COTE] if t and (t - 1) // COTE == k]
        colonne = [t for t in cases[k::COTE] if t and (t - 1) % COTE == k]
        h += conflits(ligne) + conflits(colonne)
    return h


def solution(depart, poids, limite=300000):
    """The blank's successive cells to the solved board, or None past limite nodes."""
    but = tuple(range(1, COTE * COTE)) + (0,)
    depart = tuple(depart)
    ouverts = [(poids * estime(depart), 0, depart, depart.index(0))]
    parent, cout = {depart: None}, {depart: 0}
    while ouverts and len(cout) < limite:
        _, g, etat, v = heapq.heappop(ouverts)
        if etat == but:
            chemin = []
            while parent[etat]:
                etat, vide = parent[etat]
                chemin.append(vide)
            return chemin[::-1]
        if g > cout[etat]:
            continue
        for w in voisins(v):
            suivant = list(etat)
            suivant[v], suivant[w] = suivant[w], 0
            suivant = tuple(suivant)
            if g + 1 < cout.get(suivant, g + 2):
                cout[suivant], parent[suivant] = g + 1, (etat, w)
                heapq.heappush(ouverts, (g + 1 + poids * estime(suivant), g + 1, suivant, w))
    return None


def coups(cases):
    """The game as runs: (cell clicked, blank's cells on the way), cut at the
    first arrangement the game counts as won."""
    for poids in (2, 3, 5):
        chemin = solution(cases, poids)
        if chemin is not None:
            break
    else:
        echoue(f"no solution found for {cases}")
    vide, cases = cases.index(0), list(cases)
    rangees = []
    for w in chemin:
        pas = w - vide
        if rangees and rangees[-1][1] == pas:
            rangees[-1][0] = w
        else:
            rangees.append([w, pas])
        cases[vide], cases[w], vide = cases[w], 0, w
        if score(cases) == COTE * COTE - 1:
            break
    return [cellule for cellule, _ in rangees]


class Partie:
    def __init__(self, pid, journal, sortie):
        self.journal = Journal(journal)
        self.sortie = sortie
        self.relances = 0
        self.app = attend(DELAI, "the program is not on the accessibility bus",
                          lambda: application(pid))
        self.plateau = attend(DELAI, "no board on the bus", lambda: cherche(
            self.app, lambda o: o.getRoleName() == "panel" and o.name.startswith("Plateau")))

    def presse(self, touche, *motifs, quoi="", etat=None):
        """Presses touche and waits for Orca to say the motifs. With etat (what
        the key must change in the game), a key the bridge lost is pressed
        again."""
        self.journal.marque()
        avant = etat() if etat else None
        touches(touche)
        if etat and not guette(DELAI_PERTE, lambda: self.journal.dit(motifs)) \
                and self.perdue_par_le_pont(etat, avant):
            self.relances += 1
            print(f"the bridge lost {touche} {quoi}; pressed again", flush=True)
            touches(touche)
        return self.journal.entend(*motifs, quoi=f"after {touche} {quoi}")

    def perdue_par_le_pont(self, etat, avant):
        with open(self.sortie, encoding="utf-8", errors="replace") as sortie:
            retard = RETARD_DU_PONT in sortie.read()
        return retard and self.relances < RELANCES and etat() == avant

    def demande(self, action, *motifs, quoi=""):
        """A request to Orca that changes nothing in the game, made again when
        Orca did not answer it: a loaded machine can split a double press in
        two single ones."""
        for _ in range(3):
            self.journal.marque()
            action()
            if guette(DELAI_PERTE, lambda: self.journal.dit(motifs)):
                return
        echoue(f"Orca did not say {motifs} {quoi}, asked three times; it said {self.journal.depuis()}")

    def tabule(self, quoi, predicat):
        """Tab until predicat holds for the focused object. Each Tab waits for
        the focus to move, so that none is lost in a slow program."""
        for _ in range(8):
            avant = identite(focalise(self.app))
            self.journal.marque()
            touches("Tab")
            focus = attend(DELAI, "Tab moved no focus", lambda: (
                lambda f: f if f is not None and identite(f) != avant else None)(
                    focalise(self.app)))
            if predicat(focus):
                return focus
        echoue(f"eight Tabs did not reach {quoi}")

    def tabule_au_plateau(self):
        """Tab until the board has the focus: the cursor stands on the blank,
        and Orca says so with its place."""
        self.tabule("the board", lambda f: f.getRoleName() == "push button" and
                    f.parent.name.startswith("Plateau"))
        cases = arrangement(self.plateau)
        vide = cases.index(0)
        self.journal.entend(f"^{VIDE}", self.lieu(vide), quoi="when the board took the focus")
        return cases, vide

    @staticmethod
    def lieu(cellule):
        return rf"ligne {cellule // COTE + 1}, colonne {cellule % COTE + 1}\b"

    def statut(self, cases):
        """Orca's status bar command (Orca key and keypad Enter, twice) says the
        score and the time; its detailed where am I says the cell and its place.
        Asked on the blank: a keypad Enter can reach the game too (Qt waits
        only 100 ms for Orca's verdict on a key), and the blank's place is
        then the one the detailed where am I must say."""
        vide = cases.index(0)
        self.demande(lambda: touches("KP_Enter", "KP_Enter", delai_ms=150),
                     f"^{VIDE} push button {self.lieu(vide)}", quoi="on a detailed where am I")
        self.demande(lambda: subprocess.run(
            ["xdotool", "keydown", "Insert", "key", "--delay", "150", "KP_Enter", "KP_Enter",
             "keyup", "Insert"], check=True, timeout=20),
                     rf"Score : {score(cases)}\b", r"Temps : \d\d:\d\d",
                     quoi="on the status bar command")

    def joue(self, cases, vide, cibles):
        """Plays the runs: the arrows to the tile, Enter, and checks what
        Orca says: the tile and its place at each arrow, the blank after the
        move, the win at the end."""
        curseur = vide
        for n, cible in enumerate(cibles):
            dl, dc = (cible // COTE - vide // COTE), (cible % COTE - vide % COTE)
            pas = (dl // abs(dl), 0) if dl else (0, dc // abs(dc))
            while curseur != cible:
                curseur += pas[0] * COTE + pas[1]
                nom = str(cases[curseur])
                self.presse(FLECHES[pas], f"^{nom} push button", self.lieu(curseur),
                            quoi=f"(move {n + 1} of {len(cibles)})",
                            etat=lambda: identite(focalise(self.app)))
            # The run slides toward the blank; the cursor's cell is the new blank.
            cellule = vide
            while cellule != cible:
                suivante = cellule + pas[0] * COTE + pas[1]
                cases[cellule] = cases[suivante]
                cellule = suivante
            cases[cible], vide = 0, cible
            dernier = n == len(cibles) - 1
            self.presse("Return", GAGNE if dernier else f"^{VIDE}",
                        quoi=f"(move {n + 1} of {len(cibles)})",
                        etat=lambda: arrangement(self.plateau))
            if n == 0:
                self.statut(cases)
        lu = arrangement(self.plateau)
        if lu != cases:
            echoue(f"the board reads {lu}, the moves played should give {cases}")


def main():
    pid, fenetre, journal, sortie = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
    debut = time.monotonic()
    subprocess.run(["xdotool", "windowactivate", "--sync", fenetre], check=True, timeout=20)
    partie = Partie(pid, journal, sortie)
    # A limit long enough for a slow machine, set from the keyboard in the
    # time limit field, which Orca must name.
    partie.tabule("the time limit", lambda f: f.name == "Temps imparti")
    partie.journal.entend("Temps imparti", quoi="when the time limit took the focus")
    partie.presse("Page_Up", r"^13\b", quoi="in the time limit")
    touches("alt+m")
    resolu = list(range(1, COTE * COTE)) + [0]
    attend(DELAI, "Alt+M shuffled nothing", lambda: arrangement(partie.plateau) != resolu)
    cases, vide = partie.tabule_au_plateau()
    cibles = coups(cases)
    print(f"{len(cibles)} runs to play from {cases}", flush=True)
    partie.joue(cases, vide, cibles)
    print(f"won in {time.monotonic() - debut:.0f} s", flush=True)


if __name__ == "__main__":
    main()
