// The pieces of the chip synthesizer that both renderers share: the whole-clip renderer of
// synth.cpp (which measures a clip's level) and the streaming one of synth_stream.cpp (which
// plays it). Sharing them is what makes the two give the same samples.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "sound/synth.h"

namespace game::synth {

constexpr double kPi = 3.14159265358979323846;
constexpr double kMinAttack = 0.002;   // seconds: the shortest fade-in of a note
constexpr double kMinRelease = 0.004;  // seconds: the shortest fade-out of a note
constexpr double kEdgeFade = 0.004;    // seconds: fade at the clip's start and end
constexpr double kVibratoRamp = 0.15;  // seconds for the vibrato to reach its depth
constexpr double kNoiseClock = 16;     // the noise generator steps at 16 times the note's pitch
constexpr double kLimiterLookAhead = 0.002;  // seconds
constexpr double kLimiterRelease = 0.06;     // seconds
constexpr long kControlStep = 16;  // samples between updates of a gliding or wobbling pitch

inline double frequencyOf(double pitch) {
  return 440.0 * std::exp2((pitch - 69.0) / 12.0);
}

// Smooths the jump of a naive square or saw edge over one sample on each side, which keeps
// high notes from folding back into harsh low tones.
inline double polyBlep(double t, double dt) {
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

// Attack, decay and sustain while the note is held; a quadratic curve down to silence after.
struct Envelope {
  double attack = 0, decay = 0, sustain = 0, release = 0, held = 0, levelAtRelease = 0;

  Envelope() = default;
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

// One note of a voice as it sounds: its oscillators under its envelope, sample by sample. The
// buffers are kept between notes, so a player that reuses it allocates nothing once warm.
struct NotePlayer {
  const Instrument* in = nullptr;
  const Note* note = nullptr;
  double held = 0;
  Envelope env;
  long first = 0;  // the clip's sample where the note starts
  long count = 0;  // samples from there to the end of its release
  bool arpeggio = false;
  std::size_t voices = 0;
  double volume = 0;
  bool modulates = false;
  double secondsPerSample = 0;
  int rate = 0;
  double duty = 0;
  std::vector<Oscillator> osc;
  std::vector<double> steps;
  Lfsr noise;  // the streaming renderer gives each note its own copy of the voice's generator

  // Sets up `n` of a voice playing `instrument`. A note without pitches makes no sound.
  void start(const Instrument& instrument, const Note& n, double secondsPerBeat, int sampleRate) {
    in = &instrument;
    note = &n;
    held = std::max(0.0, n.length * secondsPerBeat * instrument.gate);
    env = Envelope(instrument, held);
    first = std::lround(n.start * secondsPerBeat * sampleRate);
    count = n.pitches.empty() ? 0 : static_cast<long>(std::ceil(env.seconds() * sampleRate));
    arpeggio = instrument.arpRate > 0 && n.pitches.size() > 1;
    voices = arpeggio ? 1 : n.pitches.size();
    volume = instrument.volume * n.volume / std::sqrt(static_cast<double>(voices));
    modulates = n.slide != 0 || instrument.sweep != 0 || instrument.vibratoDepth != 0;
    secondsPerSample = 1.0 / sampleRate;
    rate = sampleRate;
    osc.assign(voices, Oscillator{});
    steps.resize(n.pitches.size());
    for (std::size_t k = 0; k < n.pitches.size(); ++k)
      steps[k] = frequencyOf(n.pitches[k]) / sampleRate;
    for (Oscillator& o : osc) o.phase = instrument.wave == Wave::Triangle ? 0.25 : 0.0;
    duty = instrument.duty;
  }

  // The note's sample `i` (0 at its start); called for i = 0, 1, 2, ... in turn.
  double next(long i, Lfsr& gen) {
    const Instrument& ins = *in;
    const Note& n = *note;
    const double t = static_cast<double>(i) * secondsPerSample;
    if (i % kControlStep == 0) {
      if (modulates) {
        double offset = 0;
        if (n.slide != 0) offset += n.slide * (held > 0 ? std::min(t / held, 1.0) : 1.0);
        if (ins.sweep != 0)
          offset += ins.sweep * (ins.sweepTime > 0 ? std::min(t / ins.sweepTime, 1.0) : 1.0);
        if (ins.vibratoDepth != 0 && t > ins.vibratoDelay) {
          double v = t - ins.vibratoDelay;
          offset += ins.vibratoDepth * std::min(v / kVibratoRamp, 1.0) *
                    std::sin(2.0 * kPi * ins.vibratoRate * v);
        }
        for (std::size_t k = 0; k < n.pitches.size(); ++k)
          steps[k] = frequencyOf(n.pitches[k] + offset) / rate;
      }
      if (ins.pwmDepth != 0)
        duty =
            std::clamp(ins.duty + ins.pwmDepth * std::sin(2.0 * kPi * ins.pwmRate * t), 0.05, 0.95);
    }
    double sample = 0;
    if (arpeggio) {
      std::size_t k = static_cast<std::size_t>(t * ins.arpRate) % n.pitches.size();
      sample = osc[0].next(ins, steps[k], duty, gen);
    } else {
      for (std::size_t k = 0; k < voices; ++k) sample += osc[k].next(ins, steps[k], duty, gen);
    }
    return sample * env.at(t) * volume;
  }
};

// Whether the voice runs through a buffer of its own (a filter or an echo) before the mix.
inline bool hasEffects(const Instrument& in) {
  return in.lowpass > 0 || (in.echoDelay > 0 && in.echoFeedback > 0);
}

inline double lowPassCoefficient(double cutoff, int sampleRate) {
  return 1.0 - std::exp(-2.0 * kPi * cutoff / sampleRate);
}

inline std::size_t echoSamples(const Instrument& in, int sampleRate) {
  if (!(in.echoDelay > 0 && in.echoFeedback > 0)) return 0;
  return static_cast<std::size_t>(std::lround(in.echoDelay * sampleRate));
}

inline std::size_t edgeFadeSamples(std::size_t count, int sampleRate) {
  return std::min(count / 2, static_cast<std::size_t>(std::lround(kEdgeFade * sampleRate)));
}

inline std::size_t limiterLook(int sampleRate) {
  return std::max<std::size_t>(1, static_cast<std::size_t>(kLimiterLookAhead * sampleRate));
}

inline double limiterRise(int sampleRate) {
  return 1.0 - std::exp(-1.0 / (kLimiterRelease * sampleRate));
}

}  // namespace game::synth
