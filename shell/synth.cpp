// Rendering a score: each note of each voice is an oscillator under its own envelope, added into
// the voice's buffer; the voice's filter and echo run over that buffer; the voices are summed,
// faded at both ends and scaled to the clip's level. The score format is described in synth.h.
#include "shell/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>

namespace game {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kMinAttack = 0.002;   // seconds: the shortest fade-in of a note
constexpr double kMinRelease = 0.004;  // seconds: the shortest fade-out of a note
constexpr double kEdgeFade = 0.004;    // seconds: fade at the clip's start and end
constexpr double kVibratoRamp = 0.15;  // seconds for the vibrato to reach its depth
constexpr double kNoiseClock = 16;     // the noise generator steps at 16 times the note's pitch
constexpr double kMaxLimiting = 0.35;  // the limiter takes at most 9 dB off a peak
constexpr double kLimiterLookAhead = 0.002;  // seconds
constexpr double kLimiterRelease = 0.06;     // seconds
constexpr long kControlStep = 16;  // samples between updates of a gliding or wobbling pitch

double frequencyOf(double pitch) {
  return 440.0 * std::exp2((pitch - 69.0) / 12.0);
}

// Smooths the jump of a naive square or saw edge over one sample on each side, which keeps
// high notes from folding back into harsh low tones.
double polyBlep(double t, double dt) {
  if (t < dt) {
    double x = t / dt;
    return x + x - x * x - 1.0;
  }
  if (t > 1.0 - dt) {
    double x = (t - 1.0) / dt;
    return x * x + x + x + 1.0;
  }
  return 0.0;
}

// The 15-bit shift register of the classic noise channel; the short mode taps bit 6 and loops
// after 93 steps, which sounds metallic.
struct Lfsr {
  std::uint32_t state = 1;
  bool shortMode = false;
  void step() {
    std::uint32_t bit = (state ^ (state >> (shortMode ? 6 : 1))) & 1u;
    state = (state >> 1) | (bit << 14);
  }
  double value() const { return (state & 1u) ? 1.0 : -1.0; }
};

struct Oscillator {
  double phase = 0;
  double noiseClock = 0;

  double next(const Instrument& in, double dt, double duty, Lfsr& noise) {
    double out = 0;
    switch (in.wave) {
      case Wave::Square: {
        double fall = phase - duty;
        if (fall < 0) fall += 1.0;
        out = (phase < duty ? 1.0 : -1.0) + polyBlep(phase, dt) - polyBlep(fall, dt);
        out -= 2.0 * duty - 1.0;  // no DC, so envelopes do not thump
        break;
      }
      case Wave::Saw:
        out = 2.0 * phase - 1.0 - polyBlep(phase, dt);
        break;
      case Wave::Triangle:
        out = 4.0 * std::fabs(phase - 0.5) - 1.0;
        break;
      case Wave::Sine:
        out = std::sin(2.0 * kPi * phase);
        break;
      case Wave::Noise: {
        noiseClock += dt * kNoiseClock;
        int steps = 0;
        while (noiseClock >= 1.0 && steps < 4) {
          noise.step();
          noiseClock -= 1.0;
          ++steps;
        }
        if (noiseClock >= 1.0) noiseClock -= std::floor(noiseClock);
        out = noise.value();
        break;
      }
    }
    phase += dt;
    if (phase >= 1.0) phase -= std::floor(phase);
    return out;
  }
};

double startPhase(Wave wave) {
  return wave == Wave::Triangle ? 0.25 : 0.0;
}

// Attack, decay and sustain while the note is held; a quadratic curve down to silence after.
struct Envelope {
  double attack, decay, sustain, release, held, levelAtRelease;

  Envelope(const Instrument& in, double heldSeconds)
      : attack(std::max(in.attack, kMinAttack)),
        decay(std::max(in.decay, 0.0)),
        sustain(std::clamp(in.sustain, 0.0, 1.0)),
        release(std::max(in.release, kMinRelease)),
        held(heldSeconds),
        levelAtRelease(holding(heldSeconds)) {}

  double holding(double t) const {
    if (t < attack) return t / attack;
    if (decay > 0 && t < attack + decay) {
      double u = 1.0 - (t - attack) / decay;
      return sustain + (1.0 - sustain) * u * u;
    }
    return sustain;
  }

  double at(double t) const {
    if (t < held) return holding(t);
    double u = 1.0 - (t - held) / release;
    return u > 0 ? levelAtRelease * u * u : 0.0;
  }

  double seconds() const { return held + release; }
};

bool modulated(const Instrument& in, const Note& note) {
  return note.slide != 0 || in.sweep != 0 || in.vibratoDepth != 0;
}

void renderNote(const Instrument& in, const Note& note, double secondsPerBeat, int sampleRate,
                Lfsr& noise, std::vector<double>& out) {
  if (note.pitches.empty()) return;
  const double held = std::max(0.0, note.length * secondsPerBeat * in.gate);
  const Envelope env(in, held);
  const long first = std::lround(note.start * secondsPerBeat * sampleRate);
  const long count = static_cast<long>(std::ceil(env.seconds() * sampleRate));
  const bool arpeggio = in.arpRate > 0 && note.pitches.size() > 1;
  const std::size_t voices = arpeggio ? 1 : note.pitches.size();
  const double volume = in.volume * note.volume / std::sqrt(static_cast<double>(voices));
  const bool modulates = modulated(in, note);
  const double secondsPerSample = 1.0 / sampleRate;

  std::vector<Oscillator> osc(voices);
  std::vector<double> steps(note.pitches.size());
  for (std::size_t k = 0; k < note.pitches.size(); ++k)
    steps[k] = frequencyOf(note.pitches[k]) / sampleRate;
  for (Oscillator& o : osc) o.phase = startPhase(in.wave);

  double duty = in.duty;
  for (long i = 0; i < count; ++i) {
    const long at = first + i;
    if (at < 0) continue;
    if (at >= static_cast<long>(out.size())) break;
    const double t = static_cast<double>(i) * secondsPerSample;
    if (i % kControlStep == 0) {
      if (modulates) {
        double offset = 0;
        if (note.slide != 0) offset += note.slide * (held > 0 ? std::min(t / held, 1.0) : 1.0);
        if (in.sweep != 0)
          offset += in.sweep * (in.sweepTime > 0 ? std::min(t / in.sweepTime, 1.0) : 1.0);
        if (in.vibratoDepth != 0 && t > in.vibratoDelay) {
          double v = t - in.vibratoDelay;
          offset += in.vibratoDepth * std::min(v / kVibratoRamp, 1.0) *
                    std::sin(2.0 * kPi * in.vibratoRate * v);
        }
        for (std::size_t k = 0; k < note.pitches.size(); ++k)
          steps[k] = frequencyOf(note.pitches[k] + offset) / sampleRate;
      }
      if (in.pwmDepth != 0)
        duty = std::clamp(in.duty + in.pwmDepth * std::sin(2.0 * kPi * in.pwmRate * t), 0.05, 0.95);
    }
    double sample = 0;
    if (arpeggio) {
      std::size_t k = static_cast<std::size_t>(t * in.arpRate) % note.pitches.size();
      sample = osc[0].next(in, steps[k], duty, noise);
    } else {
      for (std::size_t k = 0; k < voices; ++k) sample += osc[k].next(in, steps[k], duty, noise);
    }
    out[at] += sample * env.at(t) * volume;
  }
}

void lowPass(double cutoff, int sampleRate, std::vector<double>& buf) {
  const double a = 1.0 - std::exp(-2.0 * kPi * cutoff / sampleRate);
  double y = 0;
  for (double& x : buf) {
    y += a * (x - y);
    x = y;
  }
}

void echo(double delaySeconds, double feedback, int sampleRate, std::vector<double>& buf) {
  const std::size_t d = static_cast<std::size_t>(std::lround(delaySeconds * sampleRate));
  if (d == 0) return;
  for (std::size_t i = d; i < buf.size(); ++i) buf[i] += feedback * buf[i - d];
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
// never steps (a step would click).
void limit(std::vector<double>& x, double ceiling, int sampleRate) {
  const std::size_t n = x.size();
  const std::size_t look =
      std::max<std::size_t>(1, static_cast<std::size_t>(kLimiterLookAhead * sampleRate));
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
  const double rise = 1.0 - std::exp(-1.0 / (kLimiterRelease * sampleRate));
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

}  // namespace

std::vector<double> mixScore(const Score& score, int sampleRate) {
  const double spb = 60.0 / score.tempo;
  const double seconds = score.length > 0 ? score.length * spb : naturalSeconds(score);
  const std::size_t count = static_cast<std::size_t>(std::lround(seconds * sampleRate));
  std::vector<double> mix(count, 0.0);

  std::vector<double> voiceBuf;
  for (const Voice& v : score.voices) {
    const Instrument& in = v.instrument;
    const bool effects = in.lowpass > 0 || (in.echoDelay > 0 && in.echoFeedback > 0);
    // A voice with a filter or an echo needs a buffer of its own; the others go straight in.
    if (effects) voiceBuf.assign(count, 0.0);
    std::vector<double>& into = effects ? voiceBuf : mix;
    Lfsr noise;
    noise.shortMode = in.shortNoise;
    for (const Note& n : v.notes) renderNote(in, n, spb, sampleRate, noise, into);
    if (!effects) continue;
    if (in.lowpass > 0) lowPass(in.lowpass, sampleRate, voiceBuf);
    if (in.echoDelay > 0 && in.echoFeedback > 0)
      echo(in.echoDelay, in.echoFeedback, sampleRate, voiceBuf);
    for (std::size_t i = 0; i < count; ++i) mix[i] += voiceBuf[i];
  }

  const std::size_t fade =
      std::min(count / 2, static_cast<std::size_t>(std::lround(kEdgeFade * sampleRate)));
  for (std::size_t i = 0; i < fade; ++i) {
    const double g = static_cast<double>(i) / fade;
    mix[i] *= g;
    mix[count - 1 - i] *= g;
  }
  return mix;
}

std::vector<float> renderScore(const Score& score, int sampleRate) {
  std::vector<double> mix = mixScore(score, sampleRate);
  const std::size_t count = mix.size();
  const double peakTarget = std::pow(10.0, score.peakDb / 20.0);
  const double rmsTarget = std::pow(10.0, score.rmsDb / 20.0);
  Loudness before = loudness(mix);
  if (score.hasRms && before.rms > 0) {
    // Where the peak target falls once the RMS target is met; the limiter may pull the peaks
    // down that far, but by no more than kMaxLimiting.
    const double ceiling =
        std::max(peakTarget * before.rms / rmsTarget, before.peak * kMaxLimiting);
    if (ceiling < before.peak) limit(mix, ceiling, sampleRate);
  }
  const Loudness after = loudness(mix);
  double gain = 1;
  if (after.peak > 0) {
    gain = peakTarget / after.peak;
    if (score.hasRms) gain = std::min(gain, rmsTarget / after.rms);
  }
  std::vector<float> out(count);
  for (std::size_t i = 0; i < count; ++i)
    out[i] = static_cast<float>(std::clamp(mix[i] * gain, -1.0, 1.0));
  return out;
}

}  // namespace game
