// Where the settings file lives: beside the program built and run from a
// folder of its own, or in the player's configuration folder when the program
// is installed system-wide, where its own folder cannot be written.
#pragma once

#include <QString>

// The program's path with its extension replaced by ".ini" (a name without
// an extension gets ".ini" appended).
QString FichierIniPortable(const QString& executable);

// vrillonet/vrillonet.ini in $XDG_CONFIG_HOME, ~/.config when it is unset
// or relative; the home from the password database when $HOME is unset or
// empty.
QString FichierIniUtilisateur();
