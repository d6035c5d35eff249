// The program's own command line: --help and --version, answered without a
// window. Every other argument is ignored.
#pragma once

#include <ostream>

// Writes the usage or the version on sortie when one of the two options is
// among the arguments (the first one named wins) and returns true; returns
// false, writing nothing, when the game should start.
bool RepondSansJouer(int argc, const char* const* argv, std::ostream& sortie);
