// The audio device: SDL's output, fed by a Mixer from its own thread. Without a device the
// game runs silent.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/common/mixer.h"

namespace plat {

class AudioDevice {
 public:
  AudioDevice() = default;
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // Opens the default output (44100 Hz, float, mono); false with `error` when there is none.
  bool open(std::shared_ptr<const rt::Assets> assets, std::string& error);
  bool isOpen() const { return device_ != 0; }
  // Hands the frame's events to the mixer. Does nothing when no device is open.
  void apply(const std::vector<rt::AudioEvent>& events);
  void pause(bool paused);

 private:
  static void callback(void* self, std::uint8_t* stream, int bytes);

  std::uint32_t device_ = 0;
  std::unique_ptr<Mixer> mixer_;
};

}  // namespace plat
