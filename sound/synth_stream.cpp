// The streaming renderer. It runs the whole-clip renderer's steps (synth.cpp) in another order,
// sample by sample instead of note by note, and keeps every sum in the order the whole-clip one
// makes it, so the two give the same samples:
// - a voice's notes are added in the order they are written, straight into the mix or, for a
//   voice with a filter or an echo, into the voice's own sum, filtered, echoed, then mixed;
// - a noise voice's generator runs through its notes one after another in the whole-clip
//   renderer, so a note that starts while the one before still sounds gets the generator as
//   that one will leave it: a copy of it is run out to its end, without sound, to find that;
// - the limiter's sliding minimum, release and moving average run a few milliseconds behind
//   the mix, over rings of what they need.
#include "sound/synth_stream.h"

#include <algorithm>
#include <cmath>

namespace game {

using namespace synth;

ScoreStream::ScoreStream(std::shared_ptr<const Score> score, Levels levels, int sampleRate)
    : score_(std::move(score)),
      levels_(levels),
      rate_(sampleRate),
      secondsPerBeat_(60.0 / score_->tempo),
      count_(scoreFrames(*score_, sampleRate)),
      fade_(edgeFadeSamples(count_, sampleRate)) {
  voices_.resize(score_->voices.size());
  for (std::size_t k = 0; k < voices_.size(); ++k) {
    VoiceState& v = voices_[k];
    const Instrument& in = score_->voices[k].instrument;
    v.voice = &score_->voices[k];
    v.effects = hasEffects(in);
    v.noise = in.wave == Wave::Noise;
    if (in.lowpass > 0) v.lowPassA = lowPassCoefficient(in.lowpass, rate_);
    if (v.effects) v.echo.assign(echoSamples(in, rate_), 0.0);
    v.chain.shortMode = in.shortNoise;
    v.nextFirst = firstSample(v);
  }
  limiting_ = levels_.limit > 0;
  if (limiting_) {
    look_ = limiterLook(rate_);
    rise_ = limiterRise(rate_);
    while (ring_ < 2 * look_ + 4) ring_ *= 2;
    mix_.assign(ring_, 0.0);
    need_.assign(ring_, 1.0);
    sums_.assign(ring_, 0.0);
    window_.assign(ring_, 0);
  }
}

long ScoreStream::firstSample(const VoiceState& v) const {
  const std::vector<Note>& notes = v.voice->notes;
  if (v.nextNote >= notes.size()) return static_cast<long>(count_);  // never reached
  return std::lround(notes[v.nextNote].start * secondsPerBeat_ * rate_);
}

void ScoreStream::startNote(VoiceState& v, std::size_t index, std::size_t s) {
  std::unique_ptr<Playing> p;
  if (v.idle.empty()) {
    p = std::make_unique<Playing>();
  } else {
    p = std::move(v.idle.back());
    v.idle.pop_back();
  }
  p->index = index;
  p->player.start(v.voice->instrument, v.voice->notes[index], secondsPerBeat_, rate_);
  if (v.noise) {
    if (v.chainFromLast && !v.playing.empty()) {
      const Playing& last = *v.playing.back();
      v.scratch = last.player;
      const long end = std::min(v.scratch.count, static_cast<long>(count_) - v.scratch.first);
      for (long i = static_cast<long>(s) - v.scratch.first; i < end; ++i)
        v.scratch.next(i, v.scratch.noise);
      v.chain = v.scratch.noise;
    }
    p->player.noise = v.chain;
    v.chainFromLast = true;
  }
  v.playing.push_back(std::move(p));
}

double ScoreStream::mixSample(std::size_t s) {
  const long at = static_cast<long>(s);
  double mix = 0;
  for (VoiceState& v : voices_) {
    while (v.nextFirst <= at && v.nextNote < v.voice->notes.size()) {
      if (!v.voice->notes[v.nextNote].pitches.empty()) startNote(v, v.nextNote, s);
      ++v.nextNote;
      v.nextFirst = firstSample(v);
    }
    double sum = 0;
    std::size_t kept = 0;
    for (std::size_t k = 0; k < v.playing.size(); ++k) {
      NotePlayer& np = v.playing[k]->player;
      const long i = at - np.first;
      const double c = np.next(i, np.noise);
      if (v.effects)
        sum += c;
      else
        mix += c;
      if (i + 1 < np.count && at + 1 < static_cast<long>(count_)) {
        if (kept != k) v.playing[kept] = std::move(v.playing[k]);
        ++kept;
        continue;
      }
      // Ended. The generator it leaves is where the next note's starts, if it came last.
      if (v.noise && k + 1 == v.playing.size() && v.chainFromLast) {
        v.chain = np.noise;
        v.chainFromLast = false;
      }
      v.idle.push_back(std::move(v.playing[k]));
    }
    v.playing.resize(kept);
    if (!v.effects) continue;
    if (v.lowPassA > 0) {
      v.lowPassY += v.lowPassA * (sum - v.lowPassY);
      sum = v.lowPassY;
    }
    if (!v.echo.empty()) {
      if (s >= v.echo.size()) sum += v.voice->instrument.echoFeedback * v.echo[v.echoAt];
      v.echo[v.echoAt] = sum;
      if (++v.echoAt == v.echo.size()) v.echoAt = 0;
    }
    mix += sum;
  }
  if (s < fade_) mix *= static_cast<double>(s) / fade_;
  if (s + fade_ >= count_) mix *= static_cast<double>(count_ - 1 - s) / fade_;
  return mix;
}

// The mix at out_ with the limiter's gain on it (the steps of synth.cpp's limit()).
double ScoreStream::limited() {
  const std::size_t mask = ring_ - 1;
  const std::size_t hi = std::min(count_, out_ + look_ + 1);
  const std::size_t lo = out_ >= look_ ? out_ - look_ : 0;
  while (minned_ < hi) {
    const std::size_t i = minned_;
    const std::size_t last = std::min(count_ - 1, i + look_);
    while (mixed_ <= last) {
      const std::size_t j = mixed_++;
      const double x = mixSample(j);
      const double a = std::fabs(x);
      const double need = a > levels_.limit ? levels_.limit / a : 1.0;
      mix_[j & mask] = x;
      need_[j & mask] = need;
      while (windowSize_ > 0 &&
             need_[window_[(windowFront_ + windowSize_ - 1) & mask] & mask] >= need)
        --windowSize_;
      window_[(windowFront_ + windowSize_++) & mask] = j;
    }
    while (window_[windowFront_] + look_ < i) {
      windowFront_ = (windowFront_ + 1) & mask;
      --windowSize_;
    }
    const double gain = need_[window_[windowFront_] & mask];
    g_ = std::min(gain, g_ + (1.0 - g_) * rise_);
    sum_ += g_;
    sums_[(i + 1) & mask] = sum_;
    ++minned_;
  }
  return mix_[out_ & mask] * ((sums_[hi & mask] - sums_[lo & mask]) / static_cast<double>(hi - lo));
}

std::size_t ScoreStream::read(float* out, std::size_t n) {
  std::size_t k = 0;
  for (; k < n && out_ < count_; ++k, ++out_) {
    const double x = limiting_ ? limited() : mixSample(out_);
    out[k] = static_cast<float>(std::clamp(x * levels_.gain, -1.0, 1.0));
  }
  return k;
}

}  // namespace game
