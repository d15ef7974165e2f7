// The chip synthesizer as it plays: a score rendered a block at a time, in the audio callback,
// giving exactly the samples renderScore gives for the whole clip (synth.cpp). The clip's level
// needs all of it, so the stream takes it ready measured (Score::levels, from the score's
// 'measured' line); the limiter only looks a few milliseconds ahead, and runs here as it plays.
// Nothing is kept but the notes sounding now, a few milliseconds of the mix and each echo's
// delay line.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "runtime/assets.h"
#include "sound/synth.h"
#include "sound/synth_parts.h"

namespace game {

class ScoreStream : public rt::ClipStream {
 public:
  // `levels` as measureLevels gives them for `score`.
  ScoreStream(std::shared_ptr<const Score> score, Levels levels, int sampleRate = kSampleRate);

  std::size_t frames() const { return count_; }
  // Writes the next samples, up to `n`; fewer (none) once the clip has ended.
  std::size_t read(float* out, std::size_t n) override;

 private:
  struct Playing {
    synth::NotePlayer player;
    std::size_t index = 0;  // of the note in its voice
  };
  struct VoiceState {
    const Voice* voice = nullptr;
    bool effects = false;
    bool noise = false;
    double lowPassA = 0, lowPassY = 0;
    std::vector<double> echo;  // the last echo-delay samples of the voice's output
    std::size_t echoAt = 0;
    std::size_t nextNote = 0;
    long nextFirst = 0;                             // the sample where notes[nextNote] starts
    std::vector<std::unique_ptr<Playing>> playing;  // in the order of the voice's notes
    std::vector<std::unique_ptr<Playing>> idle;     // kept for the next notes
    // The noise generator as the last note started so far leaves it once it has ended: where
    // the next note's generator starts (in the whole-clip renderer one generator runs through
    // the voice's notes one after another).
    synth::Lfsr chain;
    bool chainFromLast = false;  // the last note started is still playing: run it out first
    synth::NotePlayer scratch;
  };

  double mixSample(std::size_t s);
  void startNote(VoiceState& v, std::size_t index, std::size_t s);
  long firstSample(const VoiceState& v) const;
  double limited();

  std::shared_ptr<const Score> score_;
  Levels levels_;
  int rate_;
  double secondsPerBeat_;
  std::size_t count_, fade_;
  std::vector<VoiceState> voices_;
  std::size_t out_ = 0;  // the next sample read gives

  // The limiter's pipeline: the mix is made look_ * 2 samples ahead of what is read.
  bool limiting_ = false;
  std::size_t look_ = 1;
  std::size_t ring_ = 1;                   // size of the rings below, a power of two
  std::size_t mixed_ = 0;                  // samples of the mix made
  std::size_t minned_ = 0;                 // samples whose smoothed gain is known
  std::vector<double> mix_, need_, sums_;  // rings: mix, gain it needs, running sum of gains
  std::vector<std::size_t> window_;        // ring of sample indices: the sliding minimum
  std::size_t windowFront_ = 0, windowSize_ = 0;
  double rise_ = 0;
  double g_ = 1;
  double sum_ = 0;
};

}  // namespace game
