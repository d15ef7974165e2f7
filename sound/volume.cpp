/*
 * Turns a channel's stored 0 to 10 option into a loudness from 0 to 1 for its source.
 */
#include "sound/volume.h"

#include <algorithm>

namespace game {

const char* volumeKey(rt::Channel c) {
  return c == rt::Channel::Effects ? "volumeeffects" : "volumemusic";
}

int volumeSetting(const rt::World& w, rt::Channel c) {
  return std::clamp(w.settings().get(volumeKey(c), kVolumeSteps), 0, kVolumeSteps);
}

void applyVolume(rt::World& w, rt::Channel c) {
  // The cast avoids integer division: 5 gives 0.5, not 0.
  w.setVolume(c, static_cast<float>(volumeSetting(w, c)) / kVolumeSteps);
}

}  // namespace game
