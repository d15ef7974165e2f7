// The synthesizer and its scores: the reader's refusals, the timing of what it reads, the
// shipped sound (counts, lengths, levels, clean edges and loops, effects that sound like their
// events), and the WAV export.
#include "sound/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/assets.h"
#include "sound/audio_assets.h"
#include "sound/export_audio.h"
#include "sound/synth_score.h"
#include "sound/wav.h"

namespace {

namespace fs = std::filesystem;
using game::NamedScore;

// Used by the tests below that need a valid score. A refusal is reported together with the
// reader's own message, but the check is an EXPECT because a fatal ASSERT cannot stand in a
// function that returns a value. The test therefore goes on after a failure, and a test that
// depends on the number of clips has to assert it itself.
std::vector<NamedScore> parse(const std::string& text) {
  std::vector<NamedScore> out;
  std::string error;
  EXPECT_TRUE(game::parseScores(text, "t.txt", out, error)) << error;
  return out;
}

// Decibels of amplitude divide by 20, not 10: 10^(-0.3) is about 0.501, so a peak at -6 dBFS is
// half of full scale.
const double kMinus6dB = std::pow(10.0, -6.0 / 20.0);

// The largest absolute sample, so a deep trough counts as much as a high crest. An empty clip
// gives 0.
double peakOf(const std::vector<float>& x) {
  double p = 0;
  for (float v : x) p = std::max(p, static_cast<double>(std::fabs(v)));
  return p;
}

// A cheap measure of brightness: the share of samples at which the sign changes. Zero counts as
// positive, so silence scores 0. Multiplied by the sample rate it gives crossings per second, and
// a plain tone crosses twice per cycle. Clips of fewer than two samples return 0, which also
// avoids dividing by zero.
double zeroCrossingRate(const std::vector<float>& x) {
  std::size_t n = 0;
  for (std::size_t i = 1; i < x.size(); ++i) n += (x[i - 1] < 0) != (x[i] < 0);
  return x.size() > 1 ? static_cast<double>(n) / x.size() : 0.0;
}

// The biggest jump between neighbouring samples, which is what a click looks like. Both bounds
// refer to the later sample of each pair: `from` is raised to 1 because sample 0 has no
// predecessor, and `to` is cut to the clip's size, so callers may pass a window that starts at 0
// or runs past the end.
double largestStep(const std::vector<float>& x, std::size_t from, std::size_t to) {
  double s = 0;
  for (std::size_t i = std::max<std::size_t>(from, 1); i < std::min(to, x.size()); ++i)
    s = std::max(s, static_cast<double>(std::fabs(x[i] - x[i - 1])));
  return s;
}

// One bad score and the complaint expected for it. The position must open the message, while the
// reason may stand anywhere in it, so the wording around it can change without breaking the test.
struct Refusal {
  const char* text;
  const char* where;  // the expected start of the message
  const char* says;   // a part of it
};

TEST(ScoreReader, RefusesMalformedScoresNamingTheLine) {
  const std::string head = "clip a\ninstrument i square\n";  // lines 1 and 2
  const Refusal cases[] = {
      {"instrument j organ\n", "t.txt:3:", "neither a wave"},
      {"instrument j square duty 1.5\n", "t.txt:3:", "duty"},
      {"instrument j square env 0 0 2 0\n", "t.txt:3:", "sustain"},
      {"instrument j square env 0 0\n", "t.txt:3:", "env needs 4 numbers"},
      {"instrument j square wobble 3\n", "t.txt:3:", "unknown instrument setting 'wobble'"},
      {"instrument i triangle\n", "t.txt:3:", "already defined"},
      {"C4/4\n", "t.txt:3:", "outside a voice"},
      {"voice k\n", "t.txt:3:", "no instrument named k"},
      {"voice i\nC4/4 H4\n", "t.txt:4:", "bad note 'H4'"},
      {"voice i\nC4/0\n", "t.txt:4:", "bad length"},
      {"voice i\nC4/4 |\n", "t.txt:4:", "bar line 1 beats into a bar of 4"},
      {"voice i\n~/4\n", "t.txt:4:", "tie"},
      {"voice i\nC4+E4>G4/4\n", "t.txt:4:", "single note"},
      {"voice i\nr/4*0\n", "t.txt:4:", "repeat"},
      {"voice i\nv1x\n", "t.txt:4:", "bad volume"},
      {"voice i\n@riff\n", "t.txt:4:", "no pattern named riff"},
      {"pattern p\nC4/4\nend\nvoice i\n@p+x\n", "t.txt:7:", "transposition"},
      {"pattern p\nC9/4\nend\nvoice i\n@p+12\n", "t.txt:7:", "beyond the notes"},
      {"pattern p\nC4/4\nvoice i\n", "t.txt:5:", "inside pattern p"},
      {"pattern p\nC4/4\n", "t.txt:3:", "pattern p has no 'end'"},
      {"end\n", "t.txt:3:", "end without a pattern"},
      {"voice i\nC4/4\ntempo 90\n", "t.txt:5:", "before the clip's voices"},
      {"level peak 3\n", "t.txt:3:", "above 0 dBFS"},
      {"level rms -12\n", "t.txt:3:", "needs 'peak DB'"},
      {"bars 1\nvoice i\nC4/2\n", "t.txt:4:", "fills 2 beats, but the clip has 1 bars of 4"},
      {"clip a\n", "t.txt:3:", "clip a is already defined"},
  };
  for (const Refusal& c : cases) {
    // Starts with one placeholder entry, so that the size check below notices both a reader that
    // clears the output and one that appends to it before failing.
    std::vector<NamedScore> out(1);
    std::string error;
    EXPECT_FALSE(game::parseScores(head + c.text, "t.txt", out, error)) << c.text;
    // rfind with position 0 looks only at the start of the string, so this is a prefix test.
    EXPECT_EQ(error.rfind(c.where, 0), 0u) << c.text << " -> " << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.text << " -> " << error;
    EXPECT_EQ(out.size(), 1u) << "a failed read leaves the output alone";
  }
  std::vector<NamedScore> out;
  std::string error;
  EXPECT_FALSE(game::parseScores("voice i\n", "t.txt", out, error));
  EXPECT_EQ(error, "t.txt:1: voice outside a clip");
}

TEST(ScoreReader, TimesNotesPatternsAndHits) {
  // The tempo, the drum and the pattern stand before the clip, so this also checks that a clip can
  // use what was defined ahead of it. E4 in the pattern names no length and takes the /8 of the
  // note before it.
  const auto scores = parse(
      "tempo 60\n"
      "instrument drum noise note A2\n"
      "pattern up   # a two-beat figure\n"
      "  C4/8 E4 G4/4\n"
      "end\n"
      "clip x\n"
      "bars 2\n"
      "instrument lead square vol 0.4\n"
      "voice lead\n"
      "  @up+2 C4+E4/4. F#4>A4/8 | Bb3/2 ~/4 v50 C#5:1 |\n"
      "voice drum\n"
      "  /4 x.X. r/1 |\n");
  ASSERT_EQ(scores.size(), 1u);
  const game::Score& s = scores[0].score;
  EXPECT_EQ(s.tempo, 60);
  // Length is counted in beats: two bars of four.
  EXPECT_EQ(s.length, 8);
  ASSERT_EQ(s.voices.size(), 2u);
  // Start and length are in beats, pitches in semitones with C4 as 60, slide in semitones from the
  // written pitch, and volume is a factor on the note alone.
  struct Expected {
    double start, length;
    std::vector<double> pitches;
    double slide, volume;
  };
  // Worked by hand: @up+2 lifts C4 E4 G4 (60, 64, 67) to 62, 66, 69, filling beats 0 to 2. The
  // dotted quarter chord lasts 1.5 beats, and F#4>A4 slides 3 semitones from 66, which completes
  // the bar. Bb3/2 tied to ~/4 becomes a single note of 2 + 1 beats, and v50 halves the last one.
  const Expected lead[] = {{0, 0.5, {62}, 0, 1},     {0.5, 0.5, {66}, 0, 1}, {1, 1, {69}, 0, 1},
                           {2, 1.5, {60, 64}, 0, 1}, {3.5, 0.5, {66}, 3, 1}, {4, 3, {58}, 0, 1},
                           {7, 1, {73}, 0, 0.5}};
  const auto& notes = s.voices[0].notes;
  ASSERT_EQ(notes.size(), std::size(lead));
  for (std::size_t i = 0; i < notes.size(); ++i) {
    EXPECT_DOUBLE_EQ(notes[i].start, lead[i].start) << i;
    EXPECT_DOUBLE_EQ(notes[i].length, lead[i].length) << i;
    EXPECT_EQ(notes[i].pitches, lead[i].pitches) << i;
    EXPECT_DOUBLE_EQ(notes[i].slide, lead[i].slide) << i;
    EXPECT_DOUBLE_EQ(notes[i].volume, lead[i].volume) << i;
  }
  // The instrument's volume is kept apart from the notes' own, which stay at 1 or 0.5 above.
  EXPECT_EQ(s.voices[0].instrument.volume, 0.4);
  // With a step of /4 the hits fall on beats 0 and 2, the dots being silent beats. The capital X
  // is the louder hit at 1.5, and r/1 rests through the second bar without leaving a note.
  const auto& hits = s.voices[1].notes;
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].start, 0);
  EXPECT_EQ(hits[1].start, 2);
  EXPECT_EQ(hits[1].volume, 1.5);
  EXPECT_EQ(hits[0].pitches, std::vector<double>{45});  // A2: the shared instrument's note
}

// One note of `wave` with no attack or release of its own, from 0.1 s for 0.201 s.
std::vector<float> hardNote(const std::string& wave) {
  // The leading rest puts the note's start inside the buffer, where the step into it can be
  // measured. At tempo 60 a beat lasts one second, so beats and seconds agree here.
  const std::string text = "clip s\ntempo 60\ninstrument hard " + wave +
                           " env 0 0 1 0 vol 1\nvoice hard\n  r:0.1 A3:0.201\n";
  return game::renderScore(parse(text)[0].score);
}

TEST(Synth, NotesFadeInAndOutWithoutClicks) {
  // The note's first sample and its nominal end: 0.1 s x 44100 = 4410, and 0.201 s x 44100 is
  // about 8864.
  const std::size_t start = 4410, end = 4410 + 8864;
  // A saw leaps from silence to full swing at its first sample; the fade-in takes it gently.
  const std::vector<float> saw = hardNote("saw");
  // The windows below reach up to `end`, so the clip must go on beyond it.
  ASSERT_GT(saw.size(), end);
  // The default level, -6 dBFS.
  EXPECT_NEAR(peakOf(saw), kMinus6dB, 1e-3);
  // A3 is 220 Hz, about 200 samples a cycle, so leaving out 400 at each end still spans some 40
  // cycles. The large step found here shows that the fades leave the wave itself sharp, and that
  // largestStep would catch a click at the edges.
  EXPECT_GT(largestStep(saw, start + 400, end - 400), 0.3);  // its own edges
  EXPECT_LT(largestStep(saw, start - 5, start + 20), 0.02);
  // A triangle stopped near its trough would drop by half the scale; the fade-out takes it down.
  const std::vector<float> tri = hardNote("triangle");
  // 0.201 s at 220 Hz is about 44.2 cycles, so the note stops partway through one and not at a
  // natural zero.
  EXPECT_LT(largestStep(tri, end - 20, tri.size()), 0.03);
  EXPECT_EQ(tri.front(), 0.0f);
  EXPECT_EQ(tri.back(), 0.0f);
  // Compared sample for sample with no tolerance, so a renderer that kept state between calls
  // would show here.
  EXPECT_EQ(hardNote("triangle"), tri) << "rendering is deterministic";
}

TEST(Synth, ClipEndCutsRingingNotesSmoothly) {
  // The note would ring on past the clip's one bar; the clip still ends at zero, gently.
  const std::vector<NamedScore> s = parse(
      "clip s\ntempo 120\nbars 1\n"
      "instrument long triangle env 0 0 1 0.5 vol 1\n"
      "voice long\n  r/2 A3/2\n");
  // At tempo 120 the bar lasts 2 s. The note begins at 1 s and is held until 2 s, so its
  // half-second release would fall wholly after the clip's end.
  const std::vector<float> x = game::renderScore(s[0].score);
  ASSERT_EQ(x.size(), 2u * game::kSampleRate);
  EXPECT_EQ(x.back(), 0.0f);
  EXPECT_LT(largestStep(x, x.size() - 20, x.size()), 0.02);
}

// The game's own sound, rendered once for all the tests below (the game streams it; these
// clips hold the same samples whole).
class ShippedAudio : public ::testing::Test {
 protected:
  // Runs once before the suite's first test. loadAudio supplies the clips as the game has them,
  // and the scores are then read again to render each one whole. A failure at either step leaves
  // loaded_ false and the reason in error_, for SetUp to report.
  static void SetUpTestSuite() {
    assets_ = new rt::Assets;
    std::string error;
    loaded_ = game::loadAudio(NC_ASSETS_DIR, *assets_, error);
    std::vector<game::ClipScore> scores;
    if (loaded_) loaded_ = game::readAudioScores(NC_ASSETS_DIR, scores, error);
    // Replaces each clip in place, which relies on the scores coming in the same order as the
    // loaded clips. The loop does not run if either read failed.
    for (std::size_t i = 0; loaded_ && i < scores.size(); ++i)
      assets_->clips[i] = game::renderClip(scores[i]);
    error_ = new std::string(error);
  }
  static void TearDownTestSuite() {
    delete assets_;
    delete error_;
  }
  // A fatal failure in SetUp keeps the test body from running, so the tests can use the clips
  // without checking again that they loaded.
  void SetUp() override { ASSERT_TRUE(loaded_) << *error_; }

  // An unknown name is reported by the EXPECT, and at() then throws on the negative index instead
  // of reading outside the vector.
  static const rt::Clip& clip(const std::string& name) {
    int i = assets_->clipIndex(name);
    EXPECT_GE(i, 0) << name;
    return assets_->clips.at(i);
  }
  // Works only because SetUpTestSuite swapped in whole clips: a streamed clip carries no samples
  // to dereference.
  static const std::vector<float>& samples(const std::string& name) { return *clip(name).samples; }

  // Static because googletest builds a new fixture object for each test, while the rendered sound
  // is to be shared by them all.
  static rt::Assets* assets_;
  static bool loaded_;
  static std::string* error_;
};

rt::Assets* ShippedAudio::assets_ = nullptr;
bool ShippedAudio::loaded_ = false;
std::string* ShippedAudio::error_ = nullptr;

// The order matters as well as the names: effects 0 to 19 come first, then tracks 1 to 10 at
// indices 20 to 29, and the win music last at 30.
TEST_F(ShippedAudio, EveryClipTheGamePlaysInOrder) {
  std::vector<std::string> names;
  for (const rt::Clip& c : assets_->clips) names.push_back(c.name);
  EXPECT_EQ(names, game::audioClipNames());
  ASSERT_EQ(names.size(), 31u);
  EXPECT_EQ(names[0], "sfx/0");
  EXPECT_EQ(names[19], "sfx/19");
  EXPECT_EQ(names[20], "music/1");
  EXPECT_EQ(names[30], "music/win");
  for (const rt::Clip& c : assets_->clips) EXPECT_EQ(c.sampleRate, 44100) << c.name;
}

TEST_F(ShippedAudio, LengthsLevelsAndCleanEdges) {
  for (const rt::Clip& c : assets_->clips) {
    const std::vector<float>& x = *c.samples;
    ASSERT_FALSE(x.empty()) << c.name;
    const bool music = c.name.rfind("music/", 0) == 0;
    if (music) {
      EXPECT_GE(c.seconds(), 30) << c.name;
      EXPECT_LE(c.seconds(), 90) << c.name;
    } else {
      EXPECT_LT(c.seconds(), 2) << c.name;
    }
    // Effects and music each peak at -6 dBFS, so the two together never pass full scale.
    EXPECT_NEAR(peakOf(x), kMinus6dB, 1e-3) << c.name;
    // A loop (or a start and a stop) meets silence at both ends, approached gently.
    EXPECT_LT(std::fabs(x.front()), 1e-3) << c.name;
    EXPECT_LT(std::fabs(x.back()), 1e-3) << c.name;
    // 32 samples are about 0.7 ms, short enough that a jump found here belongs to the clip's edge
    // and not to its body.
    EXPECT_LT(largestStep(x, 0, 32), 0.1) << c.name;
    EXPECT_LT(largestStep(x, x.size() - 32, x.size()), 0.1) << c.name;
  }
}

// Equal peaks do not make equal loudness, so the average power is held to a 7 dB window too. The
// loop takes in the win music.
TEST_F(ShippedAudio, TracksAreEvenlyLoud) {
  for (int t = 1; t <= game::kWinTrack; ++t) {
    const std::vector<float>& x = samples(game::trackClipName(t));
    double sum = 0;
    for (float v : x) sum += static_cast<double>(v) * v;
    // The mean square is already a power, hence 10 and not 20 in front of the logarithm: a mean
    // square of 0.01 is -20 dB, inside the window.
    const double rmsDb = 10 * std::log10(sum / x.size());
    EXPECT_GT(rmsDb, -23) << t;
    EXPECT_LT(rmsDb, -16) << t;
  }
}

TEST_F(ShippedAudio, EffectsSoundLikeTheirEvents) {
  const rt::Clip& bump = clip("sfx/7");
  const rt::Clip& win = clip("sfx/10");
  const rt::Clip& crash = clip("sfx/14");
  EXPECT_LT(bump.seconds(), 0.2);
  EXPECT_LT(bump.seconds(), win.seconds());
  // Fewer than half the crossings means that the bump sounds clearly duller than the win.
  EXPECT_LT(zeroCrossingRate(*bump.samples), 0.5 * zeroCrossingRate(*win.samples));
  EXPECT_GT(zeroCrossingRate(*crash.samples), 0.08);  // about 3500 crossings a second: noise
  EXPECT_GT(zeroCrossingRate(*crash.samples), 2 * zeroCrossingRate(*win.samples));
  EXPECT_LT(clip("sfx/19").seconds(), 0.15) << "ice cracking is a tick";
  EXPECT_LT(clip("sfx/5").seconds(), 0.15) << "a button press is a blip";
}

TEST_F(ShippedAudio, NoTwoEffectsNearlyTheSame) {
  // Two effects whose lengths and brightness both lie within 10% would be one sound twice.
  for (int a = 0; a < game::kEffectClips; ++a) {
    // Starting at a + 1 compares each pair once and never a clip with itself.
    for (int b = a + 1; b < game::kEffectClips; ++b) {
      const rt::Clip& ca = clip(game::effectClipName(a));
      const rt::Clip& cb = clip(game::effectClipName(b));
      const double la = ca.seconds(), lb = cb.seconds();
      const double za = zeroCrossingRate(*ca.samples), zb = zeroCrossingRate(*cb.samples);
      // The margin is a tenth of the larger value: 1.0 s and 0.95 s count as the same length, 1.0
      // s and 0.85 s do not. Only a match in both measures fails the pair.
      const bool sameLength = std::fabs(la - lb) < 0.1 * std::max(la, lb);
      const bool sameBrightness = std::fabs(za - zb) < 0.1 * std::max(za, zb);
      EXPECT_FALSE(sameLength && sameBrightness) << a << " and " << b;
    }
  }
}

TEST(TrackTitles, AsTheGameShowsThem) {
  const char* titles[] = {"Dungeon Blaster", "Crab March",      "Skeleton Isle", "Lost Track Suit",
                          "Chill Ghosts",    "Gerblin bro hug", "U.F.Ono",       "Ka-Thwack",
                          "Bright Light",    "Jiggly Bones"};
  // Tracks count from 1 and the array from 0. The win music has a clip but no title, so it gives
  // an empty string.
  for (int t = 1; t <= 10; ++t) EXPECT_EQ(game::trackTitle(t), titles[t - 1]) << t;
  EXPECT_EQ(game::trackTitle(game::kWinTrack), "");
  EXPECT_EQ(game::trackClipName(3), "music/3");
  EXPECT_EQ(game::trackClipName(game::kWinTrack), "music/win");
}

// A throwaway folder with a tiny score for every clip the game expects.
class TinyAssets : public ::testing::Test {
 protected:
  // The folder carries the test's name so that tests of this fixture running side by side do not
  // share it, and anything left there by an interrupted run is removed first. Both streams close
  // when SetUp returns, so the scores are on disk before the test body reads them.
  void SetUp() override {
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    dir_ = fs::temp_directory_path() / ("nc_synth_" + test);
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "audio" / "music");
    std::ofstream fx(dir_ / "audio" / "effects.txt"), mu(dir_ / "audio" / "music" / "all.txt");
    fx << "instrument i sine\n";
    mu << "instrument i sine\n";
    for (const std::string& name : game::audioClipNames())
      (name.rfind("sfx/", 0) == 0 ? fx : mu) << "clip " << name << "\nvoice i\n  C5:0.01\n";
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(TinyAssets, ExportWritesEveryClipAsWav) {
  std::ostringstream err;
  // Neither level of this path exists yet, so the export has to create both.
  const fs::path out = dir_ / "out" / "wav";
  ASSERT_EQ(game::exportAudio(dir_.string(), out.string(), err), 0) << err.str();
  int files = 0;
  for (const auto& e : fs::directory_iterator(out)) files += e.path().extension() == ".wav";
  EXPECT_EQ(files, 31);
  // The slash in a clip's name becomes a dash, which keeps the files in one flat folder.
  EXPECT_TRUE(fs::exists(out / "sfx-7.wav"));
  EXPECT_TRUE(fs::exists(out / "music-10.wav"));
  EXPECT_TRUE(fs::exists(out / "music-win.wav"));
}

TEST_F(TinyAssets, MissingOrUnknownClipsAreNamed) {
  {
    // Appends one clip too many to an otherwise complete set. The inner scope closes the file
    // before loadAudio reads it.
    std::ofstream fx(dir_ / "audio" / "effects.txt", std::ios::app);
    fx << "clip sfx/20\n";
  }
  rt::Assets assets;
  std::string error;
  EXPECT_FALSE(game::loadAudio(dir_.string(), assets, error));
  EXPECT_NE(error.find("effects.txt:"), std::string::npos) << error;
  EXPECT_NE(error.find("clip sfx/20 is not one the game plays"), std::string::npos) << error;
  // A refused load adds nothing, not even the clips that were valid.
  EXPECT_TRUE(assets.clips.empty());

  // Opening without append empties the file, so the extra clip is gone and the only fault left is
  // the missing sfx/3.
  std::ofstream fx(dir_ / "audio" / "effects.txt");
  fx << "instrument i sine\n";
  for (int i = 0; i < game::kEffectClips; ++i)
    if (i != 3) fx << "clip sfx/" << i << "\nvoice i\n  C5:0.01\n";
  // This stream lives until the end of the test, so it must be closed by hand for the export to
  // see what was written.
  fx.close();
  std::ostringstream err;
  EXPECT_EQ(game::exportAudio(dir_.string(), (dir_ / "out").string(), err), 1);
  EXPECT_NE(err.str().find("effects.txt: no clip sfx/3"), std::string::npos) << err.str();
  // The set is checked before anything is written, so a failed export leaves no half-filled folder
  // behind.
  EXPECT_FALSE(fs::exists(dir_ / "out"));
}

TEST_F(TinyAssets, ClipsAlreadyLoadedAreNotDuplicated) {
  rt::Assets assets;
  std::string error;
  ASSERT_TRUE(game::loadAudio(dir_.string(), assets, error)) << error;
  // The second load into the same assets must be refused, leaving 31 clips and not 62.
  EXPECT_FALSE(game::loadAudio(dir_.string(), assets, error));
  EXPECT_NE(error.find("already loaded"), std::string::npos) << error;
  EXPECT_EQ(assets.clips.size(), 31u);
}

std::vector<unsigned char> readBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

TEST(Wav, SixteenBitMonoPcm) {
  rt::Clip c;
  c.name = "t";
  c.sampleRate = 22050;
  // Silence, half scale, negative full scale, and a value beyond full scale to bring out the
  // clamping.
  c.samples = std::make_shared<const std::vector<float>>(std::vector<float>{0, 0.5f, -1, 1.5f});
  const fs::path p = fs::temp_directory_path() / "nc_synth_test.wav";
  std::string error;
  ASSERT_TRUE(game::writeWav(c, p.string(), error)) << error;
  const auto b = readBytes(p);
  // Removed before the checks, so that a failing assertion does not leave the file behind.
  fs::remove(p);
  // A 44-byte header, then four samples of two bytes each.
  ASSERT_EQ(b.size(), 44u + 8u);
  // WAV stores numbers low byte first, so these readers assemble them by hand, whatever the byte
  // order of the machine.
  auto u16 = [&](std::size_t i) { return b[i] | b[i + 1] << 8; };
  auto u32 = [&](std::size_t i) { return static_cast<std::uint32_t>(u16(i) | u16(i + 2) << 16); };
  EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
  // The RIFF size leaves out its own 8-byte preamble: 52 - 8 = 44.
  EXPECT_EQ(u32(4), 44u);
  EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
  EXPECT_EQ(u16(20), 1);  // PCM
  EXPECT_EQ(u16(22), 1);  // mono
  EXPECT_EQ(u32(24), 22050u);
  // Bytes per second: 22050 frames of one 2-byte sample.
  EXPECT_EQ(u32(28), 44100u);
  EXPECT_EQ(u16(34), 16);
  EXPECT_EQ(u32(40), 8u);
  // The scale is 32767 in both directions: 0.5 gives 16383.5, rounded to 16384, and -1 gives
  // -32767, not -32768.
  const std::int16_t want[] = {0, 16384, -32767, 32767};  // clamped beyond full scale
  for (int i = 0; i < 4; ++i) EXPECT_EQ(static_cast<std::int16_t>(u16(44 + 2 * i)), want[i]);

  // A folder cannot be opened as a file for writing, which makes this a dependable way to provoke
  // the failure.
  EXPECT_FALSE(game::writeWav(c, fs::temp_directory_path().string(), error));
  EXPECT_NE(error.find("cannot be written"), std::string::npos);
}

}  // namespace
