// The two-channel mixer: clips resampled by linear interpolation, short fades at every cut.
// A streamed clip is read a block ahead of where it plays; the block keeps its last sample, which
// the interpolation may still need.
#include "platform/common/mixer.h"

#include <algorithm>
#include <cmath>

namespace plat {

// The fade is 5 ms in samples, 240 at 48000 Hz. Both minimums of 1 keep later divisions by the
// rate and the fade length from dividing by zero.
Mixer::Mixer(std::shared_ptr<const rt::Assets> assets, int sampleRate)
    : assets_(std::move(assets)),
      rate_(std::max(1, sampleRate)),
      fadeSamples_(std::max(1, static_cast<int>(std::lround(rate_ * 0.005)))) {}

void Mixer::Voice::open() {
  stream = source->open();
  base = 0;
  filled = stream->read(block.data(), block.size());
  // Kept apart because at() overwrites the block as it moves on, while the last sample of a loop
  // is still blended with sample 0.
  first = filled > 0 ? block[0] : 0.0f;
}

float Mixer::Voice::at(std::size_t i) {
  if (samples) return (*samples)[i];
  if (i == 0) return first;
  // Moves the block forward until it covers i. With 256 samples from 0 held, asking for 256 moves
  // sample 255 to the front, sets `base` to 255 and reads 255 more, covering 255 to 510.
  while (i >= base + filled) {
    const std::size_t keep = filled > 0 ? 1 : 0;
    if (keep) block[0] = block[filled - 1];
    base += filled - keep;
    const std::size_t got = stream->read(block.data() + keep, block.size() - keep);
    filled = keep + got;
    if (got == 0) return 0.0f;  // the stream is shorter than it said: silence
  }
  return i >= base ? block[i - base] : block[0];
}

void Mixer::Voice::end() {
  samples.reset();
  source.reset();
  stream.reset();
  size = 0;
}

float Mixer::Voice::next() {
  std::size_t i = static_cast<std::size_t>(position);
  float frac = static_cast<float>(position - static_cast<double>(i));
  std::size_t j = i + 1 < size ? i + 1 : (loop ? 0 : i);
  // Read before at(j), which may move the block: for i = 255 and j = 256 the next read replaces
  // all but sample 255.
  const float si = at(i);
  float value = si + (at(j) - si) * frac;
  if (fadeLeft > 0) value *= static_cast<float>(fadeLeft) / fadeLength;

  position += step;
  if (position >= static_cast<double>(size)) {
    if (loop) {
      // Keeps the overshoot, so the loop stays in time: 100.5 in a clip of 100 goes on at 0.5. A
      // stream must be reopened, since at() only moves forward.
      position = std::fmod(position, static_cast<double>(size));
      if (source) open();
    } else {
      end();
    }
  }
  if (fadeLeft > 0 && --fadeLeft == 0) end();
  return value;
}

void Mixer::apply(const rt::AudioEvent& e) {
  Channel& c = channels_[e.channel == rt::Channel::Effects ? 0 : 1];
  auto fadeOut = [&] {
    if (!c.voice.active()) return;
    c.tail = std::move(c.voice);  // an older tail still fading is dropped: it is nearly silent
    c.tail.fadeLeft = c.tail.fadeLength = fadeSamples_;
    c.voice.end();
  };
  switch (e.kind) {
    case rt::AudioEvent::Kind::Play: {
      fadeOut();
      // Asked after fadeOut(), so a sound just cut counts as sounding. Its tail shares the
      // channel's level, and a jump there would click.
      const bool wasSilent = !c.tail.active();
      c.muted = e.muted;
      c.volume = e.volume;
      c.target = c.muted ? 0.0f : c.volume;
      if (wasSilent) c.level = c.target;  // nothing sounds yet, so no ramp is needed
      // An unknown clip still cuts the old sound and sets the volume.
      if (e.clip < 0 || e.clip >= static_cast<int>(assets_->clips.size())) return;
      const rt::Clip& clip = assets_->clips[e.clip];
      if (clip.samples && !clip.samples->empty()) {
        c.voice.samples = clip.samples;
        c.voice.size = clip.samples->size();
      } else if (clip.source && clip.source->frames() > 0) {
        c.voice.source = clip.source;
        c.voice.size = clip.source->frames();
        c.voice.open();
      } else {
        return;
      }
      c.voice.position = 0;
      // Clip samples per output sample: a 22050 Hz clip on a 44100 Hz device advances by 0.5.
      c.voice.step = static_cast<double>(clip.sampleRate) / rate_;
      c.voice.loop = e.loop;
      c.voice.fadeLeft = 0;
      return;
    }
    case rt::AudioEvent::Kind::Stop:
      fadeOut();
      return;
    case rt::AudioEvent::Kind::Mute:
      c.muted = e.muted;
      c.target = c.muted ? 0.0f : c.volume;
      return;
    case rt::AudioEvent::Kind::Volume:
      c.volume = std::clamp(e.volume, 0.0f, 1.0f);
      // While muted the new volume is only stored, and unmuting ramps up to it.
      c.target = c.muted ? 0.0f : c.volume;
      return;
  }
}

void Mixer::render(float* out, std::size_t frames) {
  const float fade = 1.0f / fadeSamples_;
  for (std::size_t n = 0; n < frames; ++n) {
    float sum = 0;
    for (Channel& c : channels_) {
      // Moves by at most one step a sample, so a full ramp from 0 to 1 lasts `fadeSamples_`; min
      // and max stop it at the target.
      if (c.level < c.target)
        c.level = std::min(c.target, c.level + fade);
      else if (c.level > c.target)
        c.level = std::max(c.target, c.level - fade);
      float v = 0;
      // Called at level 0 too, which is what moves a muted clip along.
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
