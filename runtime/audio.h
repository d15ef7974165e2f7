// Audio as the game sees it: two sources (effects and music) that play clips. The world only
// keeps what is playing and since when; the platform turns the recorded events into sound.
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/clock.h"

namespace rt {

enum class Channel { Effects, Music };

struct AudioSource {
  int clip = -1;  // index into Assets::clips
  int cue = 0;    // the caller's own number for what plays (effect index, track number)
  bool playing = false;
  bool loop = false;
  bool mute = false;
  float volume = 1;    // 0 to 1, below the mute: a muted source is silent whatever its volume
  Tick startedAt = 0;  // on the world's real-time audio clock, not game time
};

struct AudioEvent {
  enum class Kind { Play, Stop, Mute, Volume } kind = Kind::Play;
  Channel channel = Channel::Effects;
  int clip = -1;
  int cue = 0;
  bool muted = false;
  float volume = 1;
  bool loop = false;
  Tick at = 0;
};

}  // namespace rt
