// The sound the game's audio events make: two channels (effects, music) of one voice each,
// mixed to mono floats for an audio device. Knows nothing of SDL, so the device's callback,
// the web build and tests all drive the same code.
//
// Play starts a clip from its first sample; a sound still playing on that channel is cut with
// a fade of about 5 ms rather than stopped dead, which would click. Stop fades out the same way.
// Mute ramps the channel to silence while its clip goes on playing unheard, so music unmuted
// later is where it would have been. Volume ramps the channel to its new loudness the same way. A
// looping clip wraps around; others end by themselves. A clip made as it plays (synthesized sound)
// is read from its stream a block at a time, here, on the audio device's thread: nothing of it is
// made before it is heard.
#pragma once

#include <array>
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
  static constexpr std::size_t kBlock = 256;  // samples read from a stream at a time

  struct Voice {
    std::shared_ptr<const std::vector<float>> samples;  // a clip held whole
    std::shared_ptr<const rt::ClipSource> source;       // or one made as it plays
    std::unique_ptr<rt::ClipStream> stream;
    std::size_t size = 0;               // samples in the clip
    std::array<float, kBlock> block{};  // the stream's samples from `base`, `filled` of them
    std::size_t base = 0, filled = 0;
    float first = 0;  // the stream's first sample, where a loop wraps to
    double position = 0, step = 1;
    bool loop = false;
    int fadeLeft = 0, fadeLength = 1;  // fadeLeft > 0: fading out, dropped when it reaches 0
    bool active() const { return size != 0; }
    void open();
    float at(std::size_t i);
    void end();
    float next();
  };
  struct Channel {
    Voice voice, tail;  // tail: the sound being cut, fading out
    float level = 1, target = 1;
    float volume = 1;  // the source's volume; target is it, or 0 while muted
    bool muted = false;
  };

  std::shared_ptr<const rt::Assets> assets_;
  int rate_;
  int fadeSamples_;
  Channel channels_[2];
};

}  // namespace plat
