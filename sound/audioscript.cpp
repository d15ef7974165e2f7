// The music playlist; see audioscript.h.
#include "sound/audioscript.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "sound/audio_assets.h"
#include "sound/volume.h"

namespace game {

namespace {

// A delay that is due no earlier than `seconds`: the advance must find the clip ended, or it
// waits a whole second more. Delays are floats and the clock counts ticks, so round up.
float notBefore(double seconds) {
  const double need = std::ceil(seconds * rt::kTicksPerSecond - 1e-6);
  float d = static_cast<float>(need / rt::kTicksPerSecond);
  while (static_cast<double>(rt::toTicks(d)) < need)
    d = std::nextafter(d, std::numeric_limits<float>::infinity());
  return d;
}

}  // namespace

void audioscript::start(rt::World& w, rt::ObjectId self) {
  // Later in this same frame, once every component has started: a saved mute is applied by the
  // controller's start, and the first note must not sound before it.
  w.invoke(self, Op::musicstart, 0);
}

void audioscript::musicstart(rt::World& w, rt::ObjectId self) {
  // One of tracks 1 to 9 comes first: playnext advances from 0 to 8.
  track = w.cosmeticRandom().range(0, kTracks - 1);
  playnext(w, self);
}

void audioscript::run(rt::World& w, rt::ObjectId self, Op op, const rt::CallArgs&) {
  switch (op) {
    case Op::musicstart:
      return musicstart(w, self);
    case Op::playnext:
      return playnext(w, self);
    case Op::stopplaynext:
      return stopplaynext(w, self);
    case Op::playwinsong:
      return playwinsong(w, self);
  }
}

void audioscript::playnext(rt::World& w, rt::ObjectId self) {
  if (w.isPlaying(rt::Channel::Music)) {
    w.invoke(self, Op::playnext, 1);
    return;
  }
  track = track + 1 > kTracks ? 1 : track + 1;
  playTrack(w, self, trackTitle(track));
}

void audioscript::stopplaynext(rt::World& w, rt::ObjectId self) {
  w.stop(rt::Channel::Music);
  playnext(w, self);
}

void audioscript::playwinsong(rt::World& w, rt::ObjectId self) {
  track = kWinTrack;
  playTrack(w, self, "");
}

void audioscript::playTrack(rt::World& w, rt::ObjectId self, const std::string& title) {
  // At most one advance is ever pending: this schedule replaces any other.
  w.cancelInvokes<audioscript>(self);
  // A missing clip is a second of silence, not a playlist spinning through every track at once.
  w.invoke(self, Op::playnext, notBefore(std::max(1.0, w.clipLength(clip(track)))));
  applyVolume(w, rt::Channel::Music);
  w.play(rt::Channel::Music, clip(track), track);
  if (rt::Label* l = w.component<rt::Label>(songtitle)) l->text = title;
}

audioscript* musicOf(rt::World& w, rt::ObjectId* object) {
  rt::ObjectId camera = w.camera().object;
  if (object) *object = camera;
  return w.component<audioscript>(camera);
}

}  // namespace game
