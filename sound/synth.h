// A small chip synthesizer: the game's effects and music are synthesized from text scores as
// they play (synth_stream.h), so the repository holds no recorded sound and the game holds no
// rendered track. The renderers are pure functions of the score (no global state, no clock; the
// noise generators start from fixed seeds), so every run and every platform gets the same
// samples.
//
// Score files (assets/audio/effects.txt, assets/audio/music/*.txt)
// -----------------------------------------------------------------
// A line is a directive or a line of notes. '#' starts a comment up to the end of the line;
// blank lines are ignored. Lengths are in beats (quarter notes) at the clip's tempo.
//
//   clip NAME                  starts a clip; what follows belongs to it up to the next clip.
//                              Instruments and patterns defined before the first clip are
//                              shared by every clip of the file; those inside a clip are its own.
//   tempo BPM                  quarter notes per minute (default 120)
//   meter BEATS                beats per bar, checked at every '|' (default 4)
//   bars N                     the clip lasts exactly N bars and every voice must fill them;
//                              without it the clip ends when its last note has died away
//   level peak DB [rms DB]     scale the clip so its peak is DB dBFS (default: peak -6). With
//                              rms, scale it to that RMS instead; peaks that would then pass
//                              the peak DB are limited (by 6 dB at most; where that is not
//                              enough the whole clip is turned down to keep the peak)
//   measured gain G [limit C]  what the clip's level comes to: the gain, and the limiter's
//                              ceiling where it limits. Both need the whole clip, so they are
//                              measured once by ninecells_audio_levels, which writes this line
//                              (a test checks that it is current); a clip without it is
//                              measured when it is loaded, which takes a while for a track
//   instrument NAME BASE PARAMS...
//                              BASE is a wave (square, pulse, triangle, saw, sine, noise) or an
//                              instrument defined before, whose settings are copied. PARAMS:
//                                duty D            square/pulse: fraction of the period high
//                                                  (square 0.5, pulse 0.25 by default)
//                                pwm DEPTH HZ      duty swings by DEPTH at HZ
//                                short             noise: the 93-step loop (metallic, tonal)
//                                env A D S R       envelope: attack, decay, release in seconds,
//                                                  sustain level 0..1
//                                vol V             volume 0..1
//                                vibrato SEMI HZ   pitch wobble; vibdelay S starts it S seconds
//                                                  into a note
//                                sweep SEMI S      every note's pitch moves SEMI semitones over
//                                                  its first S seconds (kicks, zaps)
//                                arp HZ            chords are played as fast arpeggios
//                                gate F            notes are held F of their written length
//                                lowpass HZ        one-pole low-pass filter on the voice
//                                echo S F          the voice repeats every S seconds, each
//                                                  repeat F times as loud
//                                note PITCH        the pitch an 'x' plays (default C4)
//   pattern NAME               starts a named run of note lines, closed by 'end'
//   end
//   voice INSTRUMENT           the note lines below make one voice playing INSTRUMENT
//
// Note lines hold tokens separated by blanks:
//   C4 F#3 Bb5                 a note (C4 is middle C); '#' sharp, 'b' flat
//   C4/8  E4/4.  G4/12         with a length: /N is 1/N of a whole note (/4 one beat,
//                              /12 an eighth-note triplet), a trailing '.' adds half;
//                              C4:0.15 lasts 0.15 seconds. A token without a length takes the
//                              length of the token before it on the line or voice
//   C4+E4+G4/2                 a chord
//   C4>C6/4                    a slide from C4 to C6 over the note
//   r  r/4                     a rest
//   x  X                       a hit of the instrument's own note; X is half again as loud
//   x.x.X...                   a grid: one hit or rest ('.') per step of the current length
//   /16                        set the current length only
//   ~  ~/8                     tie: lengthen the previous note
//   r/1*3  C6/16*4             a note, rest or hit repeated
//   v80                        following notes at 80% of the instrument's volume
//   |                          bar line: must fall on a bar boundary (counted from the start
//                              of the voice or pattern), so a miscounted bar is caught
//   @NAME  @NAME+5  @NAME-12*2 play a pattern, transposed by semitones, repeated
//
// Every error names the place: "FILE:LINE: what is wrong".
#pragma once

#include <cstddef>
#include <vector>

#include "runtime/assets.h"

namespace game {

enum class Wave { Square, Triangle, Saw, Sine, Noise };

struct Instrument {
  Wave wave = Wave::Square;
  double duty = 0.5;
  double pwmDepth = 0, pwmRate = 0;
  bool shortNoise = false;
  double attack = 0.005, decay = 0.05, sustain = 0.7, release = 0.05;
  double volume = 0.5;
  double vibratoDepth = 0, vibratoRate = 0, vibratoDelay = 0;
  double sweep = 0, sweepTime = 0;
  double arpRate = 0;
  double gate = 1;
  double lowpass = 0;
  double echoDelay = 0, echoFeedback = 0;
  double hitPitch = 60;
};

struct Note {
  double start = 0;             // beats from the start of the clip
  double length = 0;            // beats, before the gate and the release
  std::vector<double> pitches;  // MIDI numbers, 60 = C4, 69 = A4 (440 Hz); several: a chord
  double slide = 0;             // semitones the pitch moves over the held part
  double volume = 1;            // times the instrument's volume
};

struct Voice {
  Instrument instrument;
  std::vector<Note> notes;
};

// What the clip's level comes to, measured over all of it (measureLevels).
struct Levels {
  double limit = 0;  // the limiter's ceiling on the mix; 0: no limiting
  double gain = 1;   // the mix times this is the clip's sound
};

struct Score {
  double tempo = 120;
  double length = 0;  // beats; 0: until the last note has died away
  double peakDb = -6;
  bool hasRms = false;
  double rmsDb = -12;
  std::vector<Voice> voices;
  bool hasLevels = false;  // from a 'measured' line
  Levels levels;
};

constexpr int kSampleRate = 44100;

// How many samples the clip lasts.
std::size_t scoreFrames(const Score& score, int sampleRate = kSampleRate);

// The clip's levels, measured over the whole mix (as long as rendering it all takes).
Levels measureLevels(const Score& score, int sampleRate = kSampleRate);

// The mixed, level-adjusted samples of a score, mono, within -1..1. The first and last samples
// are zero, and every note fades in and out over a few milliseconds, so nothing clicks.
// `levels`, where given, gets what measureLevels would give. The score's stored levels are not
// used: this is the measure they are checked against.
std::vector<float> renderScore(const Score& score, int sampleRate = kSampleRate,
                               Levels* levels = nullptr);

// The voices summed as the instruments' volumes make them, before the clip's level is applied
// (faded at both ends like renderScore's).
std::vector<double> mixScore(const Score& score, int sampleRate = kSampleRate);

}  // namespace game
