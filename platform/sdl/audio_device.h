// The audio device: SDL's output, fed by a Mixer from its own thread. Without a device the
// game runs silent. The mixer is there from the start and takes the game's events at once; the
// device may open later (the window opens it after its first frame, since opening an output can
// take a while, a browser's a third of a second), and then plays on from where the mixer is.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/common/mixer.h"

namespace plat {

class AudioDevice {
 public:
  AudioDevice(std::shared_ptr<const rt::Assets> assets);
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // Opens the default output (44100 Hz, float, mono); false with `error` when there is none.
  bool open(std::string& error);
  bool isOpen() const { return device_ != 0; }
  // Hands the frame's events to the mixer.
  void apply(const std::vector<rt::AudioEvent>& events);
  void pause(bool paused);

 private:
  static void callback(void* self, std::uint8_t* stream, int bytes);

  std::uint32_t device_ = 0;
  Mixer mixer_;
};

}  // namespace plat
