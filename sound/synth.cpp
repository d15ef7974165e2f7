// Rendering a whole score at once: each note of each voice is an oscillator under its own
// envelope, added into the voice's buffer; the voice's filter and echo run over that buffer; the
// voices are summed, faded at both ends, limited and scaled to the clip's level. This is the
// measure of a clip's level (which needs all of it) and the reference the streaming renderer
// (synth_stream.cpp) is held to. The score format is described in synth.h.
#include "sound/synth.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "sound/synth_parts.h"

namespace game {

using namespace synth;

namespace {

constexpr double kMaxLimiting = 0.35;  // the limiter takes at most 9 dB off a peak

void renderNote(const Instrument& in, const Note& note, double secondsPerBeat, int sampleRate,
                Lfsr& noise, NotePlayer& player, std::vector<double>& out) {
  if (note.pitches.empty()) return;
  player.start(in, note, secondsPerBeat, sampleRate);
  for (long i = 0; i < player.count; ++i) {
    const long at = player.first + i;
    if (at < 0) continue;
    if (at >= static_cast<long>(out.size())) break;
    out[at] += player.next(i, noise);
  }
}

void lowPass(double cutoff, int sampleRate, std::vector<double>& buf) {
  const double a = lowPassCoefficient(cutoff, sampleRate);
  double y = 0;
  for (double& x : buf) {
    y += a * (x - y);
    x = y;
  }
}

void echo(const Instrument& in, int sampleRate, std::vector<double>& buf) {
  const std::size_t d = echoSamples(in, sampleRate);
  if (d == 0) return;
  for (std::size_t i = d; i < buf.size(); ++i) buf[i] += in.echoFeedback * buf[i - d];
}

// How long a clip without a fixed length lasts: until the last release and the echoes of its
// voice have died away (to -60 dB).
double naturalSeconds(const Score& score) {
  const double spb = 60.0 / score.tempo;
  double end = 0;
  for (const Voice& v : score.voices) {
    const Instrument& in = v.instrument;
    double last = 0;
    for (const Note& n : v.notes)
      last = std::max(last, n.start * spb + std::max(0.0, n.length * spb * in.gate) +
                                std::max(in.release, kMinRelease));
    if (in.echoDelay > 0 && in.echoFeedback > 0 && in.echoFeedback < 1)
      last += in.echoDelay * std::ceil(std::log(0.001) / std::log(in.echoFeedback));
    end = std::max(end, last);
  }
  return end + kEdgeFade;
}

struct Loudness {
  double peak = 0, rms = 0;
};

Loudness loudness(const std::vector<double>& x) {
  Loudness l;
  double sum = 0;
  for (double v : x) {
    l.peak = std::max(l.peak, std::fabs(v));
    sum += v * v;
  }
  l.rms = x.empty() ? 0 : std::sqrt(sum / x.size());
  return l;
}

// Pulls the rare peaks where every voice strikes at once down to `ceiling`, so a track's level
// is set by how loud it sounds rather than by its loudest downbeat. The gain starts falling
// kLimiterLookAhead before a peak and recovers over kLimiterRelease, and is smoothed so that it
// never steps (a step would click). The streaming renderer runs the same steps sample by
// sample.
void limit(std::vector<double>& x, double ceiling, int sampleRate) {
  const std::size_t n = x.size();
  const std::size_t look = limiterLook(sampleRate);
  std::vector<double> need(n), gain(n);
  for (std::size_t i = 0; i < n; ++i) {
    const double a = std::fabs(x[i]);
    need[i] = a > ceiling ? ceiling / a : 1.0;
  }
  // The least gain any sample within `look` of i needs (a sliding minimum).
  std::deque<std::size_t> window;
  for (std::size_t j = 0; j < n + look; ++j) {
    if (j < n) {
      while (!window.empty() && need[window.back()] >= need[j]) window.pop_back();
      window.push_back(j);
    }
    if (j < look) continue;
    const std::size_t i = j - look;
    while (window.front() + look < i) window.pop_front();
    gain[i] = need[window.front()];
  }
  const double rise = limiterRise(sampleRate);
  double g = 1;
  for (std::size_t i = 0; i < n; ++i) {
    g = std::min(gain[i], g + (1.0 - g) * rise);
    gain[i] = g;
  }
  // A centred moving average: every gain it averages at a peak is at most what the peak needs.
  std::vector<double> sum(n + 1, 0.0);
  for (std::size_t i = 0; i < n; ++i) sum[i + 1] = sum[i] + gain[i];
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t lo = i >= look ? i - look : 0, hi = std::min(n, i + look + 1);
    x[i] *= (sum[hi] - sum[lo]) / static_cast<double>(hi - lo);
  }
}

// Limits `mix` where the clip's level asks for it and returns the levels that did it.
Levels levelMix(const Score& score, int sampleRate, std::vector<double>& mix) {
  const double peakTarget = std::pow(10.0, score.peakDb / 20.0);
  const double rmsTarget = std::pow(10.0, score.rmsDb / 20.0);
  Levels levels;
  Loudness before = loudness(mix);
  if (score.hasRms && before.rms > 0) {
    // Where the peak target falls once the RMS target is met; the limiter may pull the peaks
    // down that far, but by no more than kMaxLimiting.
    const double ceiling =
        std::max(peakTarget * before.rms / rmsTarget, before.peak * kMaxLimiting);
    if (ceiling < before.peak) {
      limit(mix, ceiling, sampleRate);
      levels.limit = ceiling;
    }
  }
  const Loudness after = loudness(mix);
  if (after.peak > 0) {
    levels.gain = peakTarget / after.peak;
    if (score.hasRms) levels.gain = std::min(levels.gain, rmsTarget / after.rms);
  }
  return levels;
}

}  // namespace

std::size_t scoreFrames(const Score& score, int sampleRate) {
  const double seconds =
      score.length > 0 ? score.length * 60.0 / score.tempo : naturalSeconds(score);
  return static_cast<std::size_t>(std::lround(seconds * sampleRate));
}

std::vector<double> mixScore(const Score& score, int sampleRate) {
  const double spb = 60.0 / score.tempo;
  const std::size_t count = scoreFrames(score, sampleRate);
  std::vector<double> mix(count, 0.0);

  std::vector<double> voiceBuf;
  NotePlayer player;
  for (const Voice& v : score.voices) {
    const Instrument& in = v.instrument;
    const bool effects = hasEffects(in);
    // A voice with a filter or an echo needs a buffer of its own; the others go straight in.
    if (effects) voiceBuf.assign(count, 0.0);
    std::vector<double>& into = effects ? voiceBuf : mix;
    Lfsr noise;
    noise.shortMode = in.shortNoise;
    for (const Note& n : v.notes) renderNote(in, n, spb, sampleRate, noise, player, into);
    if (!effects) continue;
    if (in.lowpass > 0) lowPass(in.lowpass, sampleRate, voiceBuf);
    echo(in, sampleRate, voiceBuf);
    for (std::size_t i = 0; i < count; ++i) mix[i] += voiceBuf[i];
  }

  const std::size_t fade = edgeFadeSamples(count, sampleRate);
  for (std::size_t i = 0; i < fade; ++i) {
    const double g = static_cast<double>(i) / fade;
    mix[i] *= g;
    mix[count - 1 - i] *= g;
  }
  return mix;
}

Levels measureLevels(const Score& score, int sampleRate) {
  std::vector<double> mix = mixScore(score, sampleRate);
  return levelMix(score, sampleRate, mix);
}

std::vector<float> renderScore(const Score& score, int sampleRate, Levels* measured) {
  std::vector<double> mix = mixScore(score, sampleRate);
  const Levels levels = levelMix(score, sampleRate, mix);
  if (measured) *measured = levels;
  std::vector<float> out(mix.size());
  for (std::size_t i = 0; i < mix.size(); ++i)
    out[i] = static_cast<float>(std::clamp(mix[i] * levels.gain, -1.0, 1.0));
  return out;
}

}  // namespace game
