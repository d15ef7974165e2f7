// The effects and music volume options: 0 to 10 in the settings (`volumeeffects`,
// `volumemusic`), a missing key meaning 10, full loudness. The mute stays above them: muted,
// both are silent whatever they say.
#pragma once

#include "runtime/world.h"

namespace game {

constexpr int kVolumeSteps = 10;

// The settings key of the channel's volume.
const char* volumeKey(rt::Channel c);
// The channel's volume option, 0 to 10 (a stored value out of range is clamped).
int volumeSetting(const rt::World& w, rt::Channel c);
// Gives the channel's source the loudness its option asks for.
void applyVolume(rt::World& w, rt::Channel c);

}  // namespace game
