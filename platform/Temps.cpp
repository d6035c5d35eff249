/*
 * Reads the local clock for the game's second counter and generator seed.
 */
#include "Temps.h"

#include <QDateTime>
#include <QTime>

std::int32_t SecondeCourante() {
  return QTime::currentTime().second();
}

std::uint32_t GraineHorloge() {
  return static_cast<std::uint32_t>(QDateTime::currentMSecsSinceEpoch());
}
