// Virtual time. The world counts time in whole ticks so that delays such as 0.3 s land on
// exact frames at 60 Hz and on exact physics steps of 0.02 s, with no drift from summing floats.
#pragma once

#include <cmath>
#include <cstdint>

namespace rt {

using Tick = std::int64_t;

constexpr Tick kTicksPerSecond = 600000;               // 1/60 s and 0.02 s are both whole
constexpr Tick kHeadlessFrame = kTicksPerSecond / 60;  // 10000 ticks
constexpr Tick kPhysicsStep = kTicksPerSecond / 50;    // 0.02 s, 12000 ticks

// The settings key of the game's speed, in percent of real time (World::speedPercent).
inline constexpr const char* kGameSpeedKey = "gamespeed";

inline Tick toTicks(double seconds) {
  return static_cast<Tick>(std::llround(seconds * kTicksPerSecond));
}
inline double toSeconds(Tick t) {
  return static_cast<double>(t) / kTicksPerSecond;
}

}  // namespace rt
