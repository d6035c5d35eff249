// The wall clock as the game reads it.
#pragma once

#include <cstdint>

// The seconds field (0..59) of the current local time.
std::int32_t SecondeCourante();
// A seed for the generator, taken from the clock.
std::uint32_t GraineHorloge();
