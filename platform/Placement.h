// The numbers of a stored window place, read in standard C++ alone.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The first four numbers of a position value, separated by commas or blanks,
// a run of separators counting as one. A number that is missing, or that is
// not a whole 32-bit decimal integer, keeps its default.
std::array<std::int32_t, 4> NombresPlacement(std::string_view texte,
                                             std::array<std::int32_t, 4> defauts);
