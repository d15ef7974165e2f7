// The two-channel mixer: clips resampled by linear interpolation, short fades at every cut.
#include "platform/common/mixer.h"

#include <algorithm>
#include <cmath>

namespace plat {

Mixer::Mixer(std::shared_ptr<const rt::Assets> assets, int sampleRate)
    : assets_(std::move(assets)),
      rate_(std::max(1, sampleRate)),
      fadeSamples_(std::max(1, static_cast<int>(std::lround(rate_ * 0.005)))) {}

float Mixer::Voice::next() {
  const std::vector<float>& s = *samples;
  std::size_t i = static_cast<std::size_t>(position);
  float frac = static_cast<float>(position - static_cast<double>(i));
  std::size_t j = i + 1 < s.size() ? i + 1 : (loop ? 0 : i);
  float value = s[i] + (s[j] - s[i]) * frac;
  if (fadeLeft > 0) value *= static_cast<float>(fadeLeft) / fadeLength;

  position += step;
  if (position >= static_cast<double>(s.size())) {
    if (loop)
      position = std::fmod(position, static_cast<double>(s.size()));
    else
      samples.reset();
  }
  if (fadeLeft > 0 && --fadeLeft == 0) samples.reset();
  return value;
}

void Mixer::apply(const rt::AudioEvent& e) {
  Channel& c = channels_[e.channel == rt::Channel::Effects ? 0 : 1];
  auto fadeOut = [&] {
    if (!c.voice.active()) return;
    c.tail = c.voice;  // an older tail still fading is simply dropped: it is nearly silent
    c.tail.fadeLeft = c.tail.fadeLength = fadeSamples_;
    c.voice = {};
  };
  switch (e.kind) {
    case rt::AudioEvent::Kind::Play: {
      fadeOut();
      const bool wasSilent = !c.tail.active();
      c.target = e.muted ? 0.0f : 1.0f;
      if (wasSilent) c.level = c.target;  // nothing sounds yet, so no ramp is needed
      if (e.clip < 0 || e.clip >= static_cast<int>(assets_->clips.size())) return;
      const rt::Clip& clip = assets_->clips[e.clip];
      if (!clip.samples || clip.samples->empty()) return;
      c.voice.samples = clip.samples;
      c.voice.position = 0;
      c.voice.step = static_cast<double>(clip.sampleRate) / rate_;
      c.voice.loop = e.loop;
      c.voice.fadeLeft = 0;
      return;
    }
    case rt::AudioEvent::Kind::Stop:
      fadeOut();
      return;
    case rt::AudioEvent::Kind::Mute:
      c.target = e.muted ? 0.0f : 1.0f;
      return;
  }
}

void Mixer::render(float* out, std::size_t frames) {
  const float fade = 1.0f / fadeSamples_;
  for (std::size_t n = 0; n < frames; ++n) {
    float sum = 0;
    for (Channel& c : channels_) {
      if (c.level < c.target)
        c.level = std::min(c.target, c.level + fade);
      else if (c.level > c.target)
        c.level = std::max(c.target, c.level - fade);
      float v = 0;
      if (c.voice.active()) v += c.voice.next();
      if (c.tail.active()) v += c.tail.next();
      sum += v * c.level;
    }
    out[n] = std::clamp(sum, -1.0f, 1.0f);
  }
}

bool Mixer::playing(rt::Channel channel) const {
  return channels_[channel == rt::Channel::Effects ? 0 : 1].voice.active();
}

}  // namespace plat
