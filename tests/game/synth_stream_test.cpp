// The sound as the game plays it, synthesized a block at a time, against the whole-clip renderer
// that measures it: every shipped clip gives the same samples both ways, and the level stored
// with each score is the one the whole clip measures.
#include "sound/synth_stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "sound/audio_assets.h"
#include "sound/synth.h"
#include "sound/synth_score.h"

namespace {

std::vector<game::ClipScore> shippedScores() {
  std::vector<game::ClipScore> scores;
  std::string error;
  EXPECT_TRUE(game::readAudioScores(NC_ASSETS_DIR, scores, error)) << error;
  return scores;
}

// The stream read in blocks of uneven sizes, as an audio callback asks for them.
std::vector<float> streamed(const game::Score& score, game::Levels levels) {
  game::ScoreStream stream(std::make_shared<const game::Score>(score), levels);
  std::vector<float> out(stream.frames() + 1000);
  std::size_t at = 0;
  for (std::size_t block = 1; at < out.size(); block = block * 7 % 1031 + 1) {
    const std::size_t got = stream.read(out.data() + at, std::min(block, out.size() - at));
    if (got == 0) break;
    at += got;
  }
  out.resize(at);
  return out;
}

std::size_t firstDifference(const std::vector<float>& a, const std::vector<float>& b) {
  std::size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  return i;
}

class ShippedClip : public ::testing::TestWithParam<std::string> {};

TEST_P(ShippedClip, PlaysAsTheWholeClipRendersAndItsStoredLevelIsCurrent) {
  std::vector<game::ClipScore> scores = shippedScores();
  const auto it = std::find_if(scores.begin(), scores.end(),
                               [&](const game::ClipScore& c) { return c.name == GetParam(); });
  ASSERT_NE(it, scores.end());
  const game::Score& score = it->score;
  game::Levels measured;
  const std::vector<float> whole = game::renderScore(score, game::kSampleRate, &measured);

  ASSERT_TRUE(score.hasLevels) << it->file << ":" << it->line << ": clip " << it->name
                               << " has no 'measured' line (run ninecells_audio_levels --write)";
  EXPECT_EQ(score.levels.gain, measured.gain)
      << it->name << " (run ninecells_audio_levels --write)";
  EXPECT_EQ(score.levels.limit, measured.limit) << it->name;

  const std::vector<float> played = streamed(score, score.levels);
  ASSERT_EQ(played.size(), whole.size());
  EXPECT_EQ(firstDifference(played, whole), whole.size()) << it->name
                                                          << ": the first sample "
                                                             "that differs";
  // The clip the game loads plays the same, and lasts as long as the world thinks.
  const rt::Clip clip = game::streamedClip(*it);
  ASSERT_TRUE(clip.source);
  EXPECT_FALSE(clip.samples);
  EXPECT_EQ(clip.source->frames(), whole.size());
  EXPECT_DOUBLE_EQ(clip.seconds(), static_cast<double>(whole.size()) / game::kSampleRate);
}

INSTANTIATE_TEST_SUITE_P(EveryClip, ShippedClip, ::testing::ValuesIn(game::audioClipNames()),
                         [](const ::testing::TestParamInfo<std::string>& param) {
                           std::string name = param.param;
                           for (char& c : name)
                             if (c == '/') c = '_';
                           return name;
                         });

// The cases the shipped clips may not show: a noise note still ringing when the next starts
// (the generator they share must pass between them as it does note after note), an echo and a
// filter, a limited mix, chords and arpeggios, and a clip that ends under a ringing note.
TEST(ScoreStream, SmallScoresPlayAsTheyRender) {
  const char* text =
      "clip a\n"
      "tempo 240\n"
      "level peak -3 rms -10\n"
      "instrument hat noise env 0.001 0.05 0.3 0.3 vol 0.6 note C7\n"
      "instrument metal noise short env 0.001 0.05 0.5 0.2 vol 0.4 sweep -12 0.1\n"
      "instrument lead square duty 0.3 pwm 0.1 3 env 0.01 0.1 0.6 0.1 vibrato 0.3 5 "
      "echo 0.05 0.5 lowpass 3000\n"
      "instrument harp saw arp 20 env 0.002 0.05 0.5 0.4\n"
      "voice hat\n"
      "  x x X x/16 x x x X/8 ~ x\n"
      "voice metal\n"
      "  x/8 X x C4>C6/4 x/8\n"
      "voice lead\n"
      "  C4>G4/4 E4+G4/8 r/8 A5/2\n"
      "voice harp\n"
      "  C4+E4+G4/2 D4+F4+A4+C5/2\n"
      "clip b\n"
      "bars 1\n"
      "instrument long sine env 0.001 0.1 0.8 0.5\n"
      "voice long\n"
      "  r/2 A4/4 C5+E5/4\n";
  std::vector<game::NamedScore> clips;
  std::string error;
  ASSERT_TRUE(game::parseScores(text, "t.txt", clips, error)) << error;
  for (const game::NamedScore& c : clips) {
    game::Levels levels;
    const std::vector<float> whole = game::renderScore(c.score, game::kSampleRate, &levels);
    if (c.name == "a") {
      EXPECT_GT(levels.limit, 0) << "this clip is meant to be limited";
    }
    const std::vector<float> played = streamed(c.score, levels);
    ASSERT_EQ(played.size(), whole.size()) << c.name;
    EXPECT_EQ(firstDifference(played, whole), whole.size()) << c.name;
  }
}

TEST(ScoreReader, ReadsTheMeasuredLevelToTheLastDigit) {
  std::vector<game::NamedScore> clips;
  std::string error;
  ASSERT_TRUE(
      game::parseScores("clip a\nmeasured gain 1.2345678901234567 limit 0.10000000000000001\n",
                        "t.txt", clips, error))
      << error;
  EXPECT_TRUE(clips[0].score.hasLevels);
  EXPECT_EQ(clips[0].score.levels.gain, 1.2345678901234567);
  EXPECT_EQ(clips[0].score.levels.limit, 0.1);
  for (const char* bad : {"clip a\nmeasured\n", "clip a\nmeasured gain -1\n",
                          "clip a\nmeasured gain 1 limit\n", "clip a\nmeasured gain 1 loud 2\n",
                          "measured gain 1\nclip a\n", "clip a\nmeasured gain 1x\n"}) {
    EXPECT_FALSE(game::parseScores(bad, "t.txt", clips, error)) << bad;
    EXPECT_EQ(error.rfind("t.txt:", 0), 0u) << error;
  }
}

}  // namespace
