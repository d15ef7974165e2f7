// Reading score files; the format is described in synth.h. The reader goes line by line, keeps
// the instruments and patterns in scope (the file's, then the clip's own), and turns note lines
// into timed notes on the current voice or pattern, stopping at the first fault with its place.
#include "sound/synth_score.h"

#include <cmath>
#include <locale>
#include <map>
#include <optional>
#include <sstream>
#include <utility>

namespace game {

namespace {

// Slack in beats for sums of lengths that binary fractions cannot hold exactly: three /12 triplets
// are three times 4/12 and may miss 1 by a hair.
constexpr double kEps = 1e-6;

// A note before it lands in a voice: a hit takes its pitch from the voice's instrument.
struct Event {
  // In beats from the start of the voice or pattern that holds the event; playPattern shifts a
  // pattern's events to where they are played.
  double start = 0, length = 0;
  std::vector<double> pitches;
  bool hit = false;
  double slide = 0, volume = 1;
};

struct Pattern {
  std::vector<Event> events;
  // The cursor's time at 'end', not the end of the last event, so rests that close a pattern count
  // when it is repeated.
  double length = 0;
};

// What can be named from a note line or directive: the reader keeps one scope for the file and one
// for the current clip.
struct Scope {
  std::map<std::string, Instrument> instruments;
  std::map<std::string, Pattern> patterns;
};

// Where the next note of the current voice or pattern goes.
struct Cursor {
  // Null while no voice or pattern is open, which makes notes() refuse note lines. Otherwise it
  // points into the reader's voiceEvents_ or patternBody_, so it must be reset whenever those move
  // or close.
  std::vector<Event>* events = nullptr;
  double time = 0;
  double length = 1;
  double volume = 1;
  bool afterNote = false;  // a tie lengthens the last event
  // Set by notes, rests and patterns alike; a tie that is the very first thing in a voice or
  // pattern is refused.
  bool afterAnything = false;
};

// Cuts a line at blanks and drops its comment. A '#' directly after a letter A to G stays in the
// word even in a name, so a comment there needs a blank before it.
std::vector<std::string> splitWords(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  for (char ch : line) {
    if (ch == '#') {
      // '#' after a note letter is a sharp; anywhere else it starts a comment.
      bool sharp = !word.empty() && word.back() >= 'A' && word.back() <= 'G';
      if (!sharp) break;
    }
    // A carriage return counts as a blank, so files with Windows line ends read the same.
    if (ch == ' ' || ch == '\t' || ch == '\r') {
      if (!word.empty()) words.push_back(std::move(word));
      // A moved-from string has no promised content; the clear makes it empty for the next word.
      word.clear();
    } else {
      word += ch;
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

// Plain decimals only ("4", "0.25", "-6"): no exponents and no dependence on the locale.
bool parseDecimal(const std::string& s, double& out) {
  // "-1.25" builds 1, then adds 2 * 0.1 and 5 * 0.01, then turns negative. The repeated scaling
  // may be off in the last bits, which is why 'measured' lines go through parseExact instead. On
  // failure `out` is left alone.
  std::size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
  double value = 0;
  int digits = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') value = value * 10 + (s[i++] - '0'), ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    double scale = 0.1;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
      value += (s[i++] - '0') * scale;
      scale *= 0.1;
      ++digits;
    }
  }
  // Refuses a lone sign or point as well as anything after the number; ".5" and "5." pass.
  if (digits == 0 || i != s.size()) return false;
  out = negative ? -value : value;
  return true;
}

// A number as the C library reads it, correctly rounded, whatever the program's locale.
bool parseExact(const std::string& s, double& out) {
  std::istringstream in(s);
  in.imbue(std::locale::classic());
  double v = 0;
  in >> v;
  // The peek demands that the number was the whole word, so "1.5x" fails; infinities are refused
  // too.
  if (!in || in.peek() != std::char_traits<char>::eof() || !std::isfinite(v)) return false;
  out = v;
  return true;
}

// Unsigned whole numbers of at most six digits, so the sum stays at or below 999999 and cannot
// overflow an int. Zero passes here; callers for which it makes no sense refuse it themselves.
bool parseCount(const std::string& s, int& out) {
  if (s.empty() || s.size() > 6) return false;
  int v = 0;
  for (char ch : s) {
    if (ch < '0' || ch > '9') return false;
    v = v * 10 + (ch - '0');
  }
  out = v;
  return true;
}

// "C4", "F#3", "Bb-1": a MIDI note number.
bool parsePitch(const std::string& s, double& out) {
  // Octaves start at C, so A and B, though first in the table, are the highest notes of their
  // octave.
  static const int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (s.empty() || s[0] < 'A' || s[0] > 'G') return false;
  int semitone = kSemitone[s[0] - 'A'];
  std::size_t i = 1;
  if (i < s.size() && (s[i] == '#' || s[i] == 'b')) semitone += s[i++] == '#' ? 1 : -1;
  bool negative = i < s.size() && s[i] == '-';
  if (negative) ++i;
  int octave = 0;
  // Exactly one digit must remain for the octave: "C10" is refused, as is a note without an
  // octave.
  if (i + 1 != s.size() || !parseCount(s.substr(i), octave)) return false;
  if (negative) octave = -octave;
  // C4 gives (4 + 1) * 12 + 0 = 60, and Bb-1 gives 0 * 12 + 10 = 10. The range check comes after
  // the store, so `out` counts only when the result is true: G9 is 127 and passes, G#9 is 128 and
  // does not.
  out = (octave + 1) * 12 + semitone;
  return out >= 0 && out <= 127;
}

// The first word of a line decides how the line is read. A misspelled directive is therefore taken
// for notes and reported as such.
bool isKeyword(const std::string& w) {
  static const char* kKeywords[] = {"clip",     "tempo",      "meter",   "bars", "level",
                                    "measured", "instrument", "pattern", "end",  "voice"};
  for (const char* k : kKeywords)
    if (w == k) return true;
  return false;
}

// Holds the state of one pass over one file. The clip being read is clips_.back(), and its voice k
// has its entries at index k of score.voices, voiceEvents_, voiceLines_ and voiceEnds_, which must
// grow together. Notes stay events until finishClip turns them into the score's notes.
class ScoreReader {
 public:
  ScoreReader(const std::string& fileName) : file_(fileName) {}

  bool read(const std::string& text, std::vector<NamedScore>& out, std::string& error) {
    std::istringstream in(text);
    std::string raw;
    while (std::getline(in, raw)) {
      ++line_;
      std::vector<std::string> words = splitWords(raw);
      if (words.empty()) continue;
      if (!(isKeyword(words[0]) ? directive(words) : notes(words))) {
        error = file_ + ":" + std::to_string(line_) + ": " + message_;
        return false;
      }
    }
    // Checked before finishing the clip, and reported at the line that opened the pattern, since
    // the end of the file says nothing about where the 'end' belongs.
    if (patternName_) {
      error = file_ + ":" + std::to_string(patternLine_) + ": pattern " + *patternName_ +
              " has no 'end'";
      return false;
    }
    // No further 'clip' line follows the last clip, so it is finished here. finishClip may move
    // line_ back to the voice at fault, so the place is put together only afterwards.
    if (!finishClip()) {
      error = file_ + ":" + std::to_string(line_) + ": " + message_;
      return false;
    }
    // `out` is replaced only when the whole text was read without a fault.
    out = std::move(clips_);
    return true;
  }

 private:
  // Keeps the message without its place, which read() adds, and returns false so that a caller can
  // fail in one statement.
  bool fail(std::string m) {
    message_ = std::move(m);
    return false;
  }

  bool inClip() const { return !clips_.empty(); }
  Scope& scope() { return inClip() ? local_ : shared_; }

  // Looks in the clip's own scope, then in the file's. instrument() refuses any name found here,
  // so a clip cannot redefine one of the file's instruments, only add its own.
  const Instrument* findInstrument(const std::string& name) const {
    auto it = local_.instruments.find(name);
    if (inClip() && it != local_.instruments.end()) return &it->second;
    auto jt = shared_.instruments.find(name);
    return jt != shared_.instruments.end() ? &jt->second : nullptr;
  }

  // A pattern enters its scope only at its 'end', so it is not found while it is being written and
  // cannot play itself.
  const Pattern* findPattern(const std::string& name) const {
    auto it = local_.patterns.find(name);
    if (inClip() && it != local_.patterns.end()) return &it->second;
    auto jt = shared_.patterns.find(name);
    return jt != shared_.patterns.end() ? &jt->second : nullptr;
  }

  bool directive(const std::vector<std::string>& w) {
    const std::string& key = w[0];
    // An open pattern takes note lines and its 'end' only; any other directive would move the
    // cursor away from the pattern's events.
    if (patternName_ && key != "end")
      return fail("'" + key + "' inside pattern " + *patternName_ + " (is its 'end' missing?)");
    if (key == "clip") return clip(w);
    if (key == "tempo" || key == "meter") return timing(w);
    if (key == "bars") return bars(w);
    if (key == "level") return level(w);
    if (key == "measured") return measured(w);
    if (key == "instrument") return instrument(w);
    if (key == "pattern") return pattern(w);
    if (key == "end") return endPattern(w);
    return voice(w);
  }

  bool clip(const std::vector<std::string>& w) {
    if (w.size() != 2) return fail("clip needs one name");
    for (const NamedScore& c : clips_)
      if (c.name == w[1]) return fail("clip " + w[1] + " is already defined");
    // Must run before the resets below: the finished clip still needs its bars, meter and voice
    // events.
    if (!finishClip()) return false;
    NamedScore c;
    c.name = w[1];
    c.line = line_;
    // The clip starts from the file's defaults as they stand at this line; its own tempo and level
    // lines then change only its score.
    c.score.tempo = tempo_;
    c.score.peakDb = peakDb_;
    c.score.hasRms = hasRms_;
    c.score.rmsDb = rmsDb_;
    clips_.push_back(std::move(c));
    // Drops the previous clip's instruments and patterns. Its voices hold copies of their
    // instruments, so they lose nothing.
    local_ = Scope{};
    meter_ = fileMeter_;
    bars_ = 0;
    voiceEvents_.clear();
    voiceLines_.clear();
    voiceEnds_.clear();
    cursor_ = Cursor{};
    return true;
  }

  bool timing(const std::vector<std::string>& w) {
    double v = 0;
    if (w.size() != 2 || !parseDecimal(w[1], v) || v <= 0)
      return fail(w[0] + " needs one positive number");
    // Lengths in seconds have been turned into beats at the tempo and bar lines checked against
    // the meter by then; a later change would not reach them.
    if (!voiceEvents_.empty()) return fail(w[0] + " must come before the clip's voices");
    if (w[0] == "tempo") {
      (inClip() ? clips_.back().score.tempo : tempo_) = v;
    } else {
      meter_ = v;
      // Before the first clip the meter is also the default that each new clip returns to.
      if (!inClip()) fileMeter_ = v;
    }
    return true;
  }

  bool bars(const std::vector<std::string>& w) {
    int n = 0;
    if (w.size() != 2 || !parseCount(w[1], n) || n == 0) return fail("bars needs a whole number");
    if (!inClip()) return fail("bars outside a clip");
    // Only the count is kept; finishClip multiplies it by the meter, so 'meter' may come after
    // 'bars'. Zero is refused above because it stands for a clip without a fixed length.
    bars_ = n;
    return true;
  }

  bool level(const std::vector<std::string>& w) {
    std::optional<double> peak, rms;
    // Settings come as name and number pairs in either order; a number missing at the end of the
    // line fails like a malformed one.
    for (std::size_t i = 1; i < w.size(); i += 2) {
      double v = 0;
      if (i + 1 >= w.size() || !parseDecimal(w[i + 1], v))
        return fail("level needs 'peak DB' and may add 'rms DB'");
      if (v > 0) return fail("a level above 0 dBFS would clip");
      if (w[i] == "peak") {
        peak = v;
      } else if (w[i] == "rms") {
        rms = v;
      } else {
        return fail("unknown level setting '" + w[i] + "'");
      }
    }
    if (!peak) return fail("level needs 'peak DB'");
    if (inClip()) {
      Score& s = clips_.back().score;
      s.peakDb = *peak;
      // A level line replaces both settings: one without 'rms' in a clip turns off an RMS level
      // taken from the file's defaults.
      s.hasRms = rms.has_value();
      s.rmsDb = rms.value_or(0);
    } else {
      peakDb_ = *peak;
      hasRms_ = rms.has_value();
      rmsDb_ = rms.value_or(0);
    }
    return true;
  }

  // Written by the levels tool with every digit a double holds, read back to the same double.
  bool measured(const std::vector<std::string>& w) {
    if (!inClip()) return fail("measured outside a clip");
    // The limit stays 0, meaning no limiting, unless the line gives one.
    Levels levels;
    bool gain = false;
    for (std::size_t i = 1; i < w.size(); i += 2) {
      double v = 0;
      if (i + 1 >= w.size() || !parseExact(w[i + 1], v))
        return fail("measured needs 'gain G' and may add 'limit C'");
      if (w[i] == "gain" && v > 0) {
        levels.gain = v;
        gain = true;
      } else if (w[i] == "limit" && v > 0) {
        levels.limit = v;
      } else {
        return fail("measured: '" + w[i] + " " + w[i + 1] + "' is not a positive gain or limit");
      }
    }
    if (!gain) return fail("measured needs 'gain G' and may add 'limit C'");
    Score& s = clips_.back().score;
    s.hasLevels = true;
    s.levels = levels;
    return true;
  }

  // Reads the `n` numbers after setting w[i] and leaves `i` on the last of them, so the caller's
  // loop steps on to the next setting. For 'env' at 3 the numbers are at 4 to 7, `i` becomes 7 and
  // the loop goes on at 8.
  bool numbers(const std::vector<std::string>& w, std::size_t& i, int n, double* out) {
    const std::string& name = w[i];
    if (i + n >= w.size())
      return fail(name + " needs " + std::to_string(n) + (n == 1 ? " number" : " numbers"));
    for (int k = 0; k < n; ++k)
      if (!parseDecimal(w[i + 1 + k], out[k]))
        return fail(name + ": '" + w[i + 1 + k] + "' is not a number");
    i += n;
    return true;
  }

  // A wave's default settings, or a copy of an instrument defined before.
  bool startFrom(const std::string& base, Instrument& in) {
    struct Base {
      const char* name;
      Wave wave;
      double duty;
    };
    // Waves are tried before instruments. A pulse is a square wave with a narrower duty, not a
    // wave of its own; the settings not listed keep Instrument's defaults.
    static const Base kWaves[] = {{"square", Wave::Square, 0.5},     {"pulse", Wave::Square, 0.25},
                                  {"triangle", Wave::Triangle, 0.5}, {"saw", Wave::Saw, 0.5},
                                  {"sine", Wave::Sine, 0.5},         {"noise", Wave::Noise, 0.5}};
    for (const Base& b : kWaves) {
      if (base == b.name) {
        in.wave = b.wave;
        in.duty = b.duty;
        return true;
      }
    }
    if (const Instrument* from = findInstrument(base)) {
      in = *from;
      return true;
    }
    return fail("'" + base + "' is neither a wave nor an instrument defined before");
  }

  bool instrument(const std::vector<std::string>& w) {
    if (w.size() < 3) return fail("instrument needs a name and a wave or instrument to start from");
    const std::string& name = w[1];
    if (findInstrument(name)) return fail("instrument " + name + " is already defined");
    Instrument in;
    if (!startFrom(w[2], in)) return false;

    // Settings apply from left to right over those of the base, a later one replacing an earlier
    // one. The instrument is stored only after the last, so a faulty line defines nothing.
    for (std::size_t i = 3; i < w.size(); ++i) {
      const std::string& p = w[i];
      double v[4] = {0, 0, 0, 0};
      if (p == "short") {
        if (in.wave != Wave::Noise) return fail("'short' is for noise");
        in.shortNoise = true;
      } else if (p == "duty") {
        if (!numbers(w, i, 1, v)) return false;
        // At 0 or 1 the square would never change sides, and the oscillator, which takes out the
        // DC, would give silence.
        if (v[0] <= 0 || v[0] >= 1) return fail("duty must lie between 0 and 1");
        in.duty = v[0];
      } else if (p == "pwm") {
        if (!numbers(w, i, 2, v)) return false;
        in.pwmDepth = v[0], in.pwmRate = v[1];
      } else if (p == "env") {
        if (!numbers(w, i, 4, v)) return false;
        // The numbers stand in the order attack, decay, sustain, release, so v[2] is the one that
        // is a level and not a time.
        if (v[0] < 0 || v[1] < 0 || v[3] < 0 || v[2] < 0 || v[2] > 1)
          return fail("env needs times of 0 or more and a sustain level from 0 to 1");
        in.attack = v[0], in.decay = v[1], in.sustain = v[2], in.release = v[3];
      } else if (p == "vol") {
        if (!numbers(w, i, 1, v)) return false;
        if (v[0] < 0 || v[0] > 1) return fail("vol must lie between 0 and 1");
        in.volume = v[0];
      } else if (p == "vibrato") {
        if (!numbers(w, i, 2, v)) return false;
        in.vibratoDepth = v[0], in.vibratoRate = v[1];
      } else if (p == "vibdelay") {
        if (!numbers(w, i, 1, v)) return false;
        in.vibratoDelay = v[0];
      } else if (p == "sweep") {
        if (!numbers(w, i, 2, v)) return false;
        if (v[1] < 0) return fail("sweep time must not be negative");
        in.sweep = v[0], in.sweepTime = v[1];
      } else if (p == "arp") {
        if (!numbers(w, i, 1, v)) return false;
        if (v[0] <= 0) return fail("arp needs a rate above 0");
        in.arpRate = v[0];
      } else if (p == "gate") {
        if (!numbers(w, i, 1, v)) return false;
        if (v[0] <= 0) return fail("gate must be above 0");
        in.gate = v[0];
      } else if (p == "lowpass") {
        if (!numbers(w, i, 1, v)) return false;
        if (v[0] <= 0) return fail("lowpass needs a frequency above 0");
        in.lowpass = v[0];
      } else if (p == "echo") {
        if (!numbers(w, i, 2, v)) return false;
        // The echo feeds on its own output, so with a feedback of 1 or more the repeats would
        // never die away.
        if (v[0] <= 0 || v[1] < 0 || v[1] >= 1)
          return fail("echo needs a delay above 0 and a feedback from 0 to below 1");
        in.echoDelay = v[0], in.echoFeedback = v[1];
      } else if (p == "note") {
        if (i + 1 >= w.size() || !parsePitch(w[i + 1], v[0])) return fail("note needs a pitch");
        in.hitPitch = v[0];
        // The pitch is read without numbers(), so the step past it is made here.
        ++i;
      } else {
        return fail("unknown instrument setting '" + p + "'");
      }
    }
    scope().instruments[name] = in;
    return true;
  }

  bool pattern(const std::vector<std::string>& w) {
    if (w.size() != 2) return fail("pattern needs one name");
    if (findPattern(w[1])) return fail("pattern " + w[1] + " is already defined");
    // A pattern written after a voice ends that voice: after 'end' the cursor points nowhere, and
    // notes need a new 'voice' line.
    closeVoice();
    patternName_ = w[1];
    patternLine_ = line_;
    patternBody_ = Pattern{};
    cursor_ = Cursor{};
    cursor_.events = &patternBody_.events;
    return true;
  }

  bool endPattern(const std::vector<std::string>& w) {
    if (w.size() != 1) return fail("end stands alone");
    if (!patternName_) return fail("end without a pattern");
    // Must be read before the cursor is reset below.
    patternBody_.length = cursor_.time;
    scope().patterns[*patternName_] = std::move(patternBody_);
    patternName_.reset();
    // The events were just moved into the scope; the cursor must not go on pointing at the emptied
    // body.
    cursor_ = Cursor{};
    return true;
  }

  bool voice(const std::vector<std::string>& w) {
    if (w.size() != 2) return fail("voice needs one instrument");
    if (!inClip()) return fail("voice outside a clip");
    const Instrument* in = findInstrument(w[1]);
    if (!in) return fail("no instrument named " + w[1]);
    // Has to come before voiceEvents_ grows: closeVoice recognises the open voice as its last
    // element, and growing may move the elements and leave the old pointer dangling.
    closeVoice();
    Voice v;
    v.instrument = *in;
    clips_.back().score.voices.push_back(std::move(v));
    voiceEvents_.emplace_back();
    voiceLines_.push_back(line_);
    // Adds a zero for the new voice, which closeVoice replaces with the voice's real end.
    voiceEnds_.resize(voiceEvents_.size());
    cursor_ = Cursor{};
    cursor_.events = &voiceEvents_.back();
    return true;
  }

  // Notes after this line no longer extend the current voice.
  void closeVoice() {
    // The cursor may also stand in a pattern or nowhere, for instance when a pattern has already
    // closed the voice; the end recorded then must not be overwritten.
    if (!voiceEvents_.empty() && cursor_.events == &voiceEvents_.back())
      voiceEnds_.back() = cursor_.time;
    cursor_ = Cursor{};
  }

  // Turns the events of every voice into notes and checks the voices against the clip's bars.
  bool finishClip() {
    // Nothing to finish before the first clip.
    if (!inClip()) return true;
    closeVoice();
    Score& score = clips_.back().score;
    // 8 bars of 4 beats make 32. Without 'bars' the length stays 0, and the renderer works it out
    // from the last notes.
    if (bars_ > 0) score.length = bars_ * meter_;
    for (std::size_t k = 0; k < voiceEvents_.size(); ++k) {
      Voice& v = score.voices[k];
      if (bars_ > 0 && std::fabs(voiceEnds_[k] - score.length) > kEps) {
        std::ostringstream m;
        m << "the voice fills " << voiceEnds_[k] << " beats, but the clip has " << bars_
          << " bars of " << meter_ << " beats";
        // Points the error at the 'voice' line; the reader has by now reached the next clip or the
        // end of the file.
        line_ = voiceLines_[k];
        return fail(m.str());
      }
      for (Event& e : voiceEvents_[k]) {
        Note n;
        n.start = e.start;
        n.length = e.length;
        // A hit gets its pitch only here, so one pattern of hits can be played by voices with
        // different instruments.
        n.pitches = e.hit ? std::vector<double>{v.instrument.hitPitch} : std::move(e.pitches);
        n.slide = e.slide;
        n.volume = e.volume;
        v.notes.push_back(std::move(n));
      }
    }
    voiceEvents_.clear();
    return true;
  }

  // "/8", "/4.", ":0.15" at `pos` of `token`; the rest of the token must be the length.
  bool length(const std::string& token, std::size_t pos, double& beats) {
    // Skips the '/' or ':' itself.
    std::string s = token.substr(pos + 1);
    if (token[pos] == ':') {
      double seconds = 0;
      if (!parseDecimal(s, seconds) || seconds <= 0) return fail("bad length in '" + token + "'");
      // At tempo 120, ":0.15" is 0.15 * 120 / 60 = 0.3 beats.
      beats = seconds * tempoNow() / 60.0;
      return true;
    }
    bool dotted = !s.empty() && s.back() == '.';
    if (dotted) s.pop_back();
    int n = 0;
    if (!parseCount(s, n) || n == 0) return fail("bad length in '" + token + "'");
    // "/8" is 4 / 8 = 0.5 beats, "/4." is 1 * 1.5 = 1.5.
    beats = 4.0 / n * (dotted ? 1.5 : 1.0);
    return true;
  }

  double tempoNow() const { return inClip() ? clips_.back().score.tempo : tempo_; }

  // Places the event at the cursor and moves past it. The event arrives with its accent as volume,
  // so an 'X' after v80 ends up at 1.5 * 0.8 = 1.2.
  void add(Event e) {
    e.start = cursor_.time;
    e.length = cursor_.length;
    e.volume *= cursor_.volume;
    cursor_.events->push_back(std::move(e));
    cursor_.time += cursor_.length;
    cursor_.afterNote = cursor_.afterAnything = true;
  }

  // Leaves no event behind: silence is just the gap before the next start. A tie after it
  // lengthens the silence, not the note before.
  void rest() {
    cursor_.time += cursor_.length;
    cursor_.afterNote = false;
    cursor_.afterAnything = true;
  }

  bool notes(const std::vector<std::string>& words) {
    // The cursor carries over from line to line, so a voice may run over several lines with its
    // length and volume kept.
    if (!cursor_.events) return fail("notes outside a voice or pattern");
    for (const std::string& t : words)
      if (!token(t)) return false;
    return true;
  }

  bool token(const std::string& t) {
    if (t == "|") return barLine();
    // Patterns go first because playPattern reads their '*' itself.
    if (t[0] == '@') return playPattern(t);
    std::size_t star = t.find('*');
    if (star != std::string::npos) {
      int repeat = 0;
      // A star in front would hand single() an empty token, whose first character it reads
      // unchecked.
      if (star == 0 || !parseCount(t.substr(star + 1), repeat) || repeat == 0)
        return fail("bad repeat count in '" + t + "'");
      for (int r = 0; r < repeat; ++r)
        if (!single(t.substr(0, star))) return false;
      return true;
    }
    return single(t);
  }

  bool single(const std::string& t) {
    if (t[0] == 'v' && t.size() > 1) {
      double percent = 0;
      if (!parseDecimal(t.substr(1), percent) || percent < 0) return fail("bad volume '" + t + "'");
      // Holds until the next 'v' or until a new voice or pattern resets the cursor.
      cursor_.volume = percent / 100.0;
      return true;
    }
    // A grid has at least two steps; a lone 'x', 'X' or '.' takes the path below, with the same
    // result. A token with a length, such as "x/8", is no grid.
    if (t.find_first_not_of("xX.") == std::string::npos && t.size() > 1) {
      for (char ch : t) {
        if (ch == '.') {
          rest();
          continue;
        }
        Event e;
        e.hit = true;
        if (ch == 'X') e.volume = 1.5;
        add(std::move(e));
      }
      return true;
    }
    std::size_t cut = t.find_first_of("/:");
    std::string head = t.substr(0, cut);
    // Written straight into the cursor, so the length also holds for the tokens that follow.
    if (cut != std::string::npos && !length(t, cut, cursor_.length)) return false;
    if (head.empty()) return true;  // a bare length
    if (head == "~") {
      if (!cursor_.afterAnything) return fail("a tie needs a note or rest before it");
      // "C4/4 ~/8" makes one note of 1 + 0.5 = 1.5 beats. The flags stay as they are, so several
      // ties in a row keep adding to it.
      if (cursor_.afterNote) cursor_.events->back().length += cursor_.length;
      cursor_.time += cursor_.length;
      return true;
    }
    if (head == "r" || head == ".") {
      rest();
      return true;
    }
    Event e;
    if (head == "x" || head == "X") {
      e.hit = true;
      if (head == "X") e.volume = 1.5;
      add(std::move(e));
      return true;
    }
    std::string chord = head, target;
    std::size_t arrow = head.find('>');
    if (arrow != std::string::npos) {
      chord = head.substr(0, arrow);
      target = head.substr(arrow + 1);
    }
    std::size_t from = 0;
    while (true) {
      std::size_t plus = chord.find('+', from);
      double p = 0;
      // With no '+' left, `plus` is npos and the huge count takes the rest of the chord. An empty
      // piece, as in "C4+", fails as a bad note.
      if (!parsePitch(chord.substr(from, plus - from), p)) return fail("bad note '" + t + "'");
      e.pitches.push_back(p);
      if (plus == std::string::npos) break;
      from = plus + 1;
    }
    // The second test catches "C4>", whose empty target then fails in parsePitch instead of
    // passing as a plain note.
    if (!target.empty() || arrow != std::string::npos) {
      double to = 0;
      if (e.pitches.size() != 1) return fail("a slide starts from a single note: '" + t + "'");
      if (!parsePitch(target, to)) return fail("bad note '" + t + "'");
      // C4>C6 is 84 - 60 = 24 semitones; a downward slide is negative.
      e.slide = to - e.pitches[0];
    }
    add(std::move(e));
    return true;
  }

  bool barLine() {
    // Adding the slack before the remainder lets a time just short of a bar count as on it:
    // 3.9999999 in a bar of 4 comes out near 0 instead of near 4. A time of 3.5 stays 3.5 and is
    // refused.
    double inBar = std::fmod(cursor_.time + kEps, meter_) - kEps;
    if (std::fabs(inBar) > kEps) {
      std::ostringstream m;
      m << "bar line " << inBar << " beats into a bar of " << meter_;
      return fail(m.str());
    }
    return true;
  }

  bool playPattern(const std::string& t) {
    // The name ends at the first '+', '-' or '*', so a pattern whose name holds one of them cannot
    // be played. In "@BASS-12*2" the name is BASS, the transposition -12 and the repeat 2.
    std::size_t end = t.find_first_of("+-*", 1);
    std::string name = t.substr(1, end - 1);
    const Pattern* p = findPattern(name);
    if (!p) return fail("no pattern named " + name + " defined before");
    int transpose = 0, repeat = 1;
    if (end != std::string::npos && (t[end] == '+' || t[end] == '-')) {
      std::size_t star = t.find('*', end);
      if (!parseCount(t.substr(end + 1, star - end - 1), transpose))
        return fail("bad transposition in '" + t + "'");
      if (t[end] == '-') transpose = -transpose;
      // From here `end` is the star, or npos when there is no repeat.
      end = star;
    }
    if (end != std::string::npos) {
      if (!parseCount(t.substr(end + 1), repeat) || repeat == 0)
        return fail("bad repeat count in '" + t + "'");
    }
    for (int r = 0; r < repeat; ++r) {
      for (const Event& src : p->events) {
        // A copy, since the pattern's own events must stay unshifted for the next repeat and later
        // uses.
        Event e = src;
        e.start += cursor_.time;
        e.volume *= cursor_.volume;
        // Hits carry no pitches yet, so a transposition leaves them alone.
        for (double& pitch : e.pitches) {
          pitch += transpose;
          if (pitch < 0 || pitch > 127) return fail("'" + t + "' goes beyond the notes");
        }
        cursor_.events->push_back(std::move(e));
      }
      cursor_.time += p->length;
    }
    // A tie after a pattern only moves the time on and does not lengthen the pattern's last note.
    // The cursor's length and volume are also as they were before the pattern.
    cursor_.afterNote = false;
    cursor_.afterAnything = true;
    return true;
  }

  std::string file_;
  int line_ = 0;
  std::string message_;
  std::vector<NamedScore> clips_;
  Scope shared_, local_;
  // tempo_ is the file's default alone, as a clip's tempo lives in its score; meter_ is the one in
  // force now.
  double tempo_ = 120, meter_ = 4, fileMeter_ = 4;
  double peakDb_ = -6, rmsDb_ = -12;
  bool hasRms_ = false;
  int bars_ = 0;
  // Set exactly while a pattern is open, so it also serves as the flag for that.
  std::optional<std::string> patternName_;
  int patternLine_ = 0;
  Pattern patternBody_;
  std::vector<std::vector<Event>> voiceEvents_;
  std::vector<int> voiceLines_;
  // In beats; compared with the clip's length when it has bars.
  std::vector<double> voiceEnds_;
  Cursor cursor_;
};

}  // namespace

bool parseScores(const std::string& text, const std::string& fileName, std::vector<NamedScore>& out,
                 std::string& error) {
  // A fresh reader for each text, so no defaults, instruments or patterns pass from one file to
  // another.
  ScoreReader reader(fileName);
  return reader.read(text, out, error);
}

}  // namespace game
