// The music: the first track from the cosmetic stream and never track 10, the playlist's order
// and titles, T to skip, the win song after the last level; the mute button and its key, kept
// across a restart, silencing both sources.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "shell_run.h"
#include "sound/audio_assets.h"
#include "sound/audioscript.h"

namespace {

std::vector<int> takeMusic(rt::World& w) {
  std::vector<int> out;
  for (const rt::AudioEvent& e : w.takeAudioEvents())
    if (e.kind == rt::AudioEvent::Kind::Play && e.channel == rt::Channel::Music)
      out.push_back(e.cue);
  return out;
}

game::audioscript& music(scenario::Game& game) {
  return *game::musicOf(game.world);
}

int after(int track) {
  return track % game::kTracks + 1;
}

TEST(Music, TheFirstTrackIsOneOfTheFirstNineDrawnFromTheCosmeticStream) {
  std::set<int> firsts;
  for (std::uint64_t seed = 1; seed <= 60; ++seed) {
    scenario::Game game(scenario::shippedAssets(), {}, 1080, 1920, seed);
    game.frames(1);
    const std::vector<int> played = takeMusic(game.world);
    ASSERT_EQ(played.size(), 1u) << seed;
    EXPECT_GE(played[0], 1) << seed;
    EXPECT_LE(played[0], 9) << seed;
    EXPECT_EQ(music(game).track, played[0]);
    firsts.insert(played[0]);
    // What decides play is untouched: the game stream is where a fresh world of the seed has it.
    EXPECT_TRUE(game.world.gameRandom() == rt::World(scenario::shippedAssets(), seed).gameRandom())
        << seed;
  }
  EXPECT_GE(firsts.size(), 7u) << "the seed picks the first track";
}

TEST(Music, TracksFollowInOrderWithTheirTitlesAndTSkipsAtOnce) {
  scenario::Game game;
  game.frames(1);
  int track = takeMusic(game.world).at(0);
  EXPECT_EQ(game.label("SongTitle"), game::trackTitle(track));
  // Through all ten, wrapping from 10 to "Dungeon Blaster".
  for (int k = 0; k < game::kTracks; ++k) {
    game.key(rt::Key::T);
    track = after(track);
    EXPECT_EQ(takeMusic(game.world), std::vector<int>{track});
    EXPECT_EQ(music(game).track, track);
    EXPECT_EQ(game.label("SongTitle"), game::trackTitle(track));
    if (track == 1) {
      EXPECT_EQ(game.label("SongTitle"), "Dungeon Blaster");
    }
  }
  // Left alone, the next track starts as the clip ends, and not before.
  const double length = game.world.clipLength(music(game).audioclips[track - 1]);
  ASSERT_GE(length, 30);
  const double started = game.world.sceneTime();
  while (game.world.sceneTime() < started + length - 0.02) game.frames(1);
  EXPECT_EQ(takeMusic(game.world), std::vector<int>{});
  game.frames(2);
  EXPECT_EQ(takeMusic(game.world), std::vector<int>{after(track)});
  EXPECT_EQ(game.label("SongTitle"), game::trackTitle(after(track)));
  // At most one advance is pending at any time.
  int pending = 0;
  for (const rt::DelayedCall& c : game.world.pendingCalls())
    pending += c.op == game::audioscript::Op::playnext;
  EXPECT_EQ(pending, 1);
}

// Sound keeps real time at any game speed: at 2x a track is not cut at half its length, and
// the next follows within a second of real time after it ends.
TEST(Music, AtAFasterGameSpeedATrackPlaysWholeInRealTime) {
  for (int speed : {150, 200}) {
    SCOPED_TRACE("gamespeed " + std::to_string(speed));
    scenario::Game game(scenario::shippedAssets(), {{"gamespeed", speed}});
    game.frames(1);
    const int track = takeMusic(game.world).at(0);
    const double length = game.world.clipLength(music(game).audioclips[track - 1]);
    int frames = 0;
    while (frames < (length - 0.05) * 60) {
      game.frames(1);
      ++frames;
    }
    EXPECT_EQ(takeMusic(game.world), std::vector<int>{});
    EXPECT_TRUE(game.world.isPlaying(rt::Channel::Music));
    for (int i = 0; i < 1.1 * 60; ++i) game.frames(1);
    EXPECT_EQ(takeMusic(game.world), std::vector<int>{after(track)});
  }
}

TEST(Music, TheWinSongFollowsTheLastLevelThenTrackOne) {
  const std::string board = scenario::levelText(
      120, 2, {"0 0 0 0 0 0 0 0 0", "0 0 0 0 2 0 0 0 0", "0 0 0 0 1 0 0 0 0", "0 0 0 0 3 0 0 0 0"});
  struct Case {
    const char* how;
    bool closeTheView;
  };
  for (const Case c : {Case{"the song ends", false}, Case{"the view is closed", true}}) {
    scenario::Game game(scenario::assetsWithLevels(board),
                        {{"Challenge", 1}, {"challengeselected", 1}, {"CurrentLevelb", 120}});
    game.untilLive();
    takeMusic(game.world);
    game.play("NN");
    EXPECT_EQ(takeMusic(game.world), std::vector<int>{game::kWinTrack}) << c.how;
    EXPECT_EQ(music(game).track, game::kWinTrack);
    EXPECT_EQ(game.label("SongTitle"), "") << c.how;
    if (c.closeTheView) {
      game.wait(0.5);
      ASSERT_TRUE(game.world.press(game.world.find("winbutton"))) << c.how;
    } else {
      game.wait(game.world.clipLength(music(game).audioclips[game::kWinTrack - 1]));
    }
    EXPECT_EQ(takeMusic(game.world), std::vector<int>{1}) << c.how;
    EXPECT_EQ(game.label("SongTitle"), "Dungeon Blaster") << c.how;
  }
}

// The settings file of a run, removed after the test.
struct SettingsFile {
  std::string path = ::testing::TempDir() + "shell_mute_settings.txt";
  SettingsFile() { std::remove(path.c_str()); }
  ~SettingsFile() { std::remove(path.c_str()); }
};

TEST(Mute, TheButtonMutesBothSourcesAndTheNextStartBeginsMuted) {
  SettingsFile file;
  plat::HeadlessOptions options;
  options.settingsFile = file.path;
  auto state = [](const nlohmann::json& d) {
    return std::make_tuple(d["controller"]["mutebool"].get<bool>(),
                           shell_test::object(d, "MuteButton")["sprite"].get<std::string>(),
                           d["settings"].value("mute", 0));
  };
  std::vector<nlohmann::json> first =
      shell_test::runScript("wait 3\ndump\npress MuteButton\nkey t\nwait 0.1\ndump\n", options);
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(state(first[0]), std::make_tuple(false, std::string("wallsprites/59"), 0));
  EXPECT_EQ(state(first[1]), std::make_tuple(true, std::string("wallsprites/60"), 2));
  // Muted, the playlist still moves on: T starts the next track and shows its title.
  const int track = first[0]["music"].at(0).get<int>();
  EXPECT_EQ(first[1]["music"], nlohmann::json::array({after(track)}));
  EXPECT_EQ(first[1]["labels"]["SongTitle"], game::trackTitle(after(track)));

  // A restart of the program with the same store.
  std::vector<nlohmann::json> second =
      shell_test::runScript("wait 3\ndump\npress MuteButton\nwait 0.1\ndump\n", options);
  ASSERT_EQ(second.size(), 2u);
  EXPECT_EQ(state(second[0]), std::make_tuple(true, std::string("wallsprites/60"), 2));
  EXPECT_EQ(state(second[1]), std::make_tuple(false, std::string("wallsprites/59"), 1));
}

TEST(Mute, AMutedStartIsSilentFromItsFirstSample) {
  // The sound of the run as the device would play it, with the first track's clip rendered.
  const std::vector<nlohmann::json> probe = shell_test::runScript("wait 2\ndump\n");
  const int first = probe.at(0)["music"].at(0).get<int>();
  auto assets = std::make_shared<rt::Assets>(*scenario::shippedAssets());
  std::vector<game::ClipScore> scores;
  std::string error;
  ASSERT_TRUE(game::readAudioScores(game::defaultAssetsDir(), scores, error)) << error;
  for (const game::ClipScore& s : scores)
    if (s.name == game::trackClipName(first))
      assets->clips[assets->clipIndex(s.name)] = game::renderClip(s);

  auto loudest = [](const std::vector<float>& x, double from, double to) {
    float peak = 0;
    for (std::size_t i = static_cast<std::size_t>(from * plat::kHeadlessSampleRate);
         i < x.size() && i < to * plat::kHeadlessSampleRate; ++i)
      peak = std::max(peak, std::fabs(x[i]));
    return peak;
  };
  struct Case {
    const char* run;
    const char* script;
    bool soundAtStart;
  };
  // The game scene starts about 1.5 s into the run; its start-up sound plays 1.1 s later.
  const Case cases[] = {{"sound on", "wait 6\npress MuteButton\nwait 2\n", true},
                        {"muted", "set mute 2\nwait 6\npress MuteButton\nwait 2\n", false}};
  for (const Case& c : cases) {
    std::vector<float> audio;
    plat::HeadlessOptions options;
    options.audio = &audio;
    shell_test::runScript(c.script, options, assets);
    ASSERT_NEAR(audio.size(), 8.0 * plat::kHeadlessSampleRate, 2000) << c.run;
    EXPECT_LE(loudest(audio, 0, 8), 1.0f) << c.run;
    EXPECT_EQ(loudest(audio, 1.5, 6) > 0.01f, c.soundAtStart) << c.run;
    if (!c.soundAtStart) {
      EXPECT_EQ(loudest(audio, 0, 6), 0.0f) << c.run << ": not a single sample";
    }
    // The button toggles: what was muted sounds again and the other way round.
    EXPECT_EQ(loudest(audio, 6.1, 8) > 0.01f, !c.soundAtStart) << c.run;
  }
}

// The sound of a run as the device plays it (what --audio records): the clips synthesized as
// they play give the very samples of the same clips rendered whole first, as the game once did,
// through swipes, effects cutting each other, a mute and a change of track.
TEST(Sound, ARecordedRunSoundsAsWithTheClipsRenderedWhole) {
  const std::string script =
      "wait 3\nswipe north\nwait 0.4\nswipe east\nswipe west\nwait 2\npress MuteButton\nwait 1\n"
      "press MuteButton\nwait 58\ndump\n";
  plat::HeadlessOptions options;
  std::vector<float> streamed, whole;
  options.audio = &streamed;
  const std::vector<nlohmann::json> dumps = shell_test::runScript(script, options);
  const std::vector<int> tracks = dumps.at(0)["music"].get<std::vector<int>>();
  ASSERT_GE(tracks.size(), 2u) << "the run is to change tracks";

  auto held = std::make_shared<rt::Assets>(*scenario::shippedAssets());
  std::vector<game::ClipScore> scores;
  std::string error;
  ASSERT_TRUE(game::readAudioScores(game::defaultAssetsDir(), scores, error)) << error;
  for (const game::ClipScore& s : scores) {
    const bool played = std::any_of(tracks.begin(), tracks.end(),
                                    [&](int t) { return game::trackClipName(t) == s.name; });
    if (s.name.rfind("sfx/", 0) == 0 || played)
      held->clips[held->clipIndex(s.name)] = game::renderClip(s);
  }
  options.audio = &whole;
  shell_test::runScript(script, options, held);
  ASSERT_EQ(streamed.size(), whole.size());
  std::size_t same = 0;
  while (same < whole.size() && streamed[same] == whole[same]) ++same;
  EXPECT_EQ(same, whole.size()) << "the first sample that differs";
  EXPECT_GT(*std::max_element(whole.begin(), whole.end()), 0.1f) << "the run has sound";
}

}  // namespace
