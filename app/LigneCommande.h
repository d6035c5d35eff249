// The program's own command line: --help and --version, answered without a
// window. Every other argument is ignored.
#pragma once

// The usage or the version when one of the two options is among the
// arguments (the first one named wins); nullptr when the game should start.
// Plain text rather than a stream: the standard streams' set-up would cost
// every start of the game memory for an answer it seldom gives.
const char* ReponseSansJeu(int argc, const char* const* argv);
