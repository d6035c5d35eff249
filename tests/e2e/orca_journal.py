#!/usr/bin/python3
"""Runs the screen reader Orca with its debug log written line by line.

Usage: orca_journal.py LOG PREFS_DIR

Orca's own launcher opens its debug file with a buffer, so that what it said
reaches the file late and in lumps; a test that waits on the log needs each
line as soon as it is written. This does what the launcher does, with a
line-buffered file, and without the launcher's check for another copy of Orca
run by the same user: the test's copy lives on a private bus of its own.
"""
import sys

from orca import debug


def main():
    journal, preferences = sys.argv[1:3]
    debug.debugLevel = debug.LEVEL_INFO
    debug.eventDebugLevel = debug.LEVEL_OFF
    debug.debugFile = open(journal, "w", buffering=1, encoding="utf-8")

    from orca import orca
    manager = orca.getSettingsManager()
    manager.activate(preferences, {})
    sys.path.insert(0, manager.getPrefsDir())
    return orca.main()


if __name__ == "__main__":
    sys.exit(main())
