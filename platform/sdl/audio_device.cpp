// The SDL audio device. The mixer lives on two threads: events arrive from the game loop and
// samples leave from SDL's audio thread, so every touch of it holds the device lock.
#include "platform/sdl/audio_device.h"

#include <SDL.h>

namespace plat {

namespace {
constexpr int kRate = 44100;
}  // namespace

AudioDevice::AudioDevice(std::shared_ptr<const rt::Assets> assets)
    : mixer_(std::move(assets), kRate) {}

AudioDevice::~AudioDevice() {
  if (device_) SDL_CloseAudioDevice(device_);
}

bool AudioDevice::open(std::string& error) {
  if (device_) return true;
  if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return false;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = kRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 512;  // about 12 ms: a swipe's sound follows the finger closely
  want.callback = &AudioDevice::callback;
  want.userdata = this;
  // SDL converts to whatever the hardware wants, so the mixer's format is fixed.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    error = SDL_GetError();
    return false;
  }
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void AudioDevice::apply(const std::vector<rt::AudioEvent>& events) {
  if (events.empty()) return;
  if (device_) SDL_LockAudioDevice(device_);  // before it opens, no other thread reads the mixer
  for (const rt::AudioEvent& e : events) mixer_.apply(e);
  if (device_) SDL_UnlockAudioDevice(device_);
}

void AudioDevice::pause(bool paused) {
  if (device_) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void AudioDevice::callback(void* self, std::uint8_t* stream, int bytes) {
  auto* device = static_cast<AudioDevice*>(self);
  device->mixer_.render(reinterpret_cast<float*>(stream),
                        static_cast<std::size_t>(bytes) / sizeof(float));
}

}  // namespace plat
