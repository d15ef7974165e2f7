// The sound the game's audio events make: two channels (effects, music) of one voice each,
// mixed to mono floats for an audio device. Knows nothing of SDL, so the device's callback,
// the web build and tests all drive the same code.
//
// Play starts a clip from its first sample; a sound still playing on that channel is cut with
// a fade of about 5 ms rather than stopped dead, which would click. Stop fades out the same way.
// Mute ramps the channel to silence while its clip goes on playing unheard, so music unmuted
// later is where it would have been. A looping clip wraps around; others end by themselves.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "runtime/assets.h"
#include "runtime/audio.h"

namespace plat {

class Mixer {
 public:
  Mixer(std::shared_ptr<const rt::Assets> assets, int sampleRate);

  void apply(const rt::AudioEvent& event);
  // Writes `frames` mono samples.
  void render(float* out, std::size_t frames);
  // Whether the channel's clip is still sounding (fading tails do not count).
  bool playing(rt::Channel channel) const;
  int sampleRate() const { return rate_; }
  // The fade length in samples.
  int fadeSamples() const { return fadeSamples_; }

 private:
  struct Voice {
    std::shared_ptr<const std::vector<float>> samples;
    double position = 0, step = 1;
    bool loop = false;
    int fadeLeft = 0, fadeLength = 1;  // fadeLeft > 0: fading out, dropped when it reaches 0
    bool active() const { return samples != nullptr; }
    float next();
  };
  struct Channel {
    Voice voice, tail;  // tail: the sound being cut, fading out
    float level = 1, target = 1;
  };

  std::shared_ptr<const rt::Assets> assets_;
  int rate_;
  int fadeSamples_;
  Channel channels_[2];
};

}  // namespace plat
