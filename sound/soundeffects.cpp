#include "sound/soundeffects.h"

#include "sound/volume.h"

namespace game {

void soundeffects::playclip(rt::World& w, Sfx effect) const {
  const int i = static_cast<int>(effect);
  int clip = i >= 0 && i < static_cast<int>(audioclips.size()) ? audioclips[i] : -1;
  // The effect is recorded even where its clip is missing, so what the game asked for shows.
  // The option may have been set since the last effect (by the menu or the driver's `set`).
  applyVolume(w, rt::Channel::Effects);
  w.play(rt::Channel::Effects, clip, i);
}

}  // namespace game
