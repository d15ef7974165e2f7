// The effects and music volume options: what the device plays scales by the option over ten,
// each channel alone, a missing key being full loudness and the mute still above both; the
// steppers of the options tab by touch and by keys, kept in the settings and heard at once.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "shell_run.h"

namespace {

// The first six seconds of a run's sound: the start-up effect and the first bars of music.
std::vector<float> record(const std::string& settings) {
  std::vector<float> audio;
  plat::HeadlessOptions options;
  options.audio = &audio;
  shell_test::runScript(settings + "wait 6\n", options);
  return audio;
}

float loudest(const std::vector<float>& x) {
  float peak = 0;
  for (float v : x) peak = std::max(peak, std::fabs(v));
  return peak;
}

TEST(Volume, EachOptionScalesItsOwnChannelByItsValueOverTen) {
  struct Channel {
    const char* key;
    const char* other;  // silenced, so only this channel is heard
  };
  for (const Channel& c :
       {Channel{"volumeeffects", "volumemusic"}, Channel{"volumemusic", "volumeeffects"}}) {
    const std::string quiet = std::string("set ") + c.other + " 0\n";
    // A missing key is 10: the reference, full loudness.
    const std::vector<float> full = record(quiet);
    ASSERT_GT(loudest(full), 0.01f) << c.key << " is heard at all";
    EXPECT_EQ(record(quiet + "set " + c.key + " 10\n"), full) << c.key;
    for (int value : {0, 3, 5}) {
      const std::vector<float> got =
          record(quiet + "set " + c.key + " " + std::to_string(value) + "\n");
      ASSERT_EQ(got.size(), full.size()) << c.key << " " << value;
      float worst = 0;
      for (std::size_t i = 0; i < got.size(); ++i)
        worst = std::max(worst, std::fabs(got[i] - full[i] * value / 10.0f));
      EXPECT_LT(worst, 1e-6f) << c.key << " " << value;
    }
  }
  // The mute silences both whatever the volumes say.
  EXPECT_EQ(loudest(record("set mute 2\nset volumeeffects 5\nset volumemusic 7\n")), 0.0f);
}

TEST(Volume, TheSourcesCarryTheOptionAsTheyPlay) {
  struct Case {
    std::map<std::string, int> settings;
    float effects, music;
  };
  const Case cases[] = {{{}, 1.0f, 1.0f},
                        {{{"volumeeffects", 0}, {"volumemusic", 10}}, 0.0f, 1.0f},
                        {{{"volumeeffects", 4}, {"volumemusic", 0}}, 0.4f, 0.0f},
                        {{{"volumeeffects", 99}, {"volumemusic", -3}}, 1.0f, 0.0f}};
  for (const Case& c : cases) {
    scenario::Game game(scenario::shippedAssets(), c.settings);
    game.untilLive();
    game.swipe('N');
    game.wait(1);
    const std::string run =
        "effects " + std::to_string(c.effects) + ", music " + std::to_string(c.music);
    EXPECT_FLOAT_EQ(game.world.source(rt::Channel::Effects).volume, c.effects) << run;
    EXPECT_FLOAT_EQ(game.world.source(rt::Channel::Music).volume, c.music) << run;
  }
}

TEST(Volume, SteppersOnTheOptionsTabByTouchAndKeys) {
  scenario::Game game;
  game.untilLive();
  game.key(rt::Key::Escape);
  game.wait(0.5);
  ASSERT_TRUE(game.world.press(game.world.find("MenuButton3")));
  game.frames(1);
  EXPECT_EQ(game.label("VolumeEffectsLabel"), "Effects 10");
  EXPECT_EQ(game.label("VolumeMusicLabel"), "Music 10");
  // Up at 10 stays at 10; each press down is one step, heard at once on the music playing.
  ASSERT_TRUE(game.world.press(game.world.find("VolumeMusicUp")));
  game.frames(1);
  EXPECT_EQ(game.world.settings().get("volumemusic"), 10);
  for (int i = 0; i < 3; ++i) game.world.press(game.world.find("VolumeMusicDown"));
  game.frames(1);
  EXPECT_EQ(game.world.settings().get("volumemusic"), 7);
  EXPECT_EQ(game.label("VolumeMusicLabel"), "Music 7");
  EXPECT_FLOAT_EQ(game.world.source(rt::Channel::Music).volume, 0.7f);
  for (int i = 0; i < 12; ++i) game.world.press(game.world.find("VolumeEffectsDown"));
  game.frames(1);
  EXPECT_EQ(game.world.settings().get("volumeeffects"), 0);
  EXPECT_EQ(game.label("VolumeEffectsLabel"), "Effects 0");
  EXPECT_FLOAT_EQ(game.world.source(rt::Channel::Effects).volume, 0.0f);
  // By keys: the arrows reach the effects' + and Enter steps it up.
  game.world.setSelected(game.world.find("MenuButton3"));
  const rt::ObjectId up = game.world.find("VolumeEffectsUp");
  bool reached = false;
  for (int i = 0; i < 12 && !reached; ++i) {
    game.key(game.world.selected() == game.world.find("VolumeEffectsDown") ? rt::Key::Right
                                                                           : rt::Key::Down);
    reached = game.world.selected() == up;
  }
  ASSERT_TRUE(reached) << "the arrows never reach the effects' +";
  game.key(rt::Key::Enter);
  game.key(rt::Key::Enter);
  game.frames(1);
  EXPECT_EQ(game.world.settings().get("volumeeffects"), 2);
  // Kept: closed and opened again, the tab says what the settings hold.
  game.key(rt::Key::Escape);
  game.wait(0.5);
  ASSERT_FALSE(game.g().menushowing);
  game.key(rt::Key::Escape);
  game.wait(0.5);
  ASSERT_TRUE(game.world.press(game.world.find("MenuButton3")));
  game.frames(1);
  EXPECT_EQ(game.label("VolumeEffectsLabel"), "Effects 2");
  EXPECT_EQ(game.label("VolumeMusicLabel"), "Music 7");
}

}  // namespace
