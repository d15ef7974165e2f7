// The options tab of the menu: reached by touch and by keys, its switch writes its settings key
// and says its state, and the other tabs hide it again.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "scenario.h"

namespace {

bool shown(const scenario::Game& g, const char* name) {
  return g.world.activeInHierarchy(g.world.find(name));
}

TEST(OptionsTab, ATabBesideLevelsAndCreditsWithTheQueuedSwipeSwitch) {
  scenario::Game game;
  game.untilLive();
  game.key(rt::Key::Escape);
  game.wait(0.5);
  ASSERT_TRUE(game.g().menushowing);
  EXPECT_FALSE(shown(game, "Options"));
  ASSERT_TRUE(game.world.press(game.world.find("MenuButton3")));
  game.frames(1);
  EXPECT_TRUE(shown(game, "Options"));
  EXPECT_FALSE(shown(game, "ScrollView"));
  EXPECT_FALSE(shown(game, "Credits"));
  EXPECT_EQ(game.label("QueueSwipeLabel"), "Queue a swipe: off");
  ASSERT_TRUE(game.world.press(game.world.find("QueueSwipeButton")));
  game.frames(1);
  EXPECT_EQ(game.world.settings().get("queueswipe"), 1);
  EXPECT_EQ(game.label("QueueSwipeLabel"), "Queue a swipe: on");
  // By keys: the ring reaches the switch, Enter flips it back.
  game.world.setSelected(game.world.find("MenuButton3"));
  bool reached = false;
  for (int i = 0; i < 8 && !reached; ++i) {
    game.key(rt::Key::Down);
    reached = game.world.selected() == game.world.find("QueueSwipeButton");
  }
  ASSERT_TRUE(reached) << "the arrows never reach the switch";
  game.key(rt::Key::Enter);
  game.frames(1);
  EXPECT_EQ(game.world.settings().get("queueswipe"), 0);
  // The levels tab hides it; closing the menu leaves it hidden for the next opening.
  ASSERT_TRUE(game.world.press(game.g().views.MenuButton1));
  game.frames(1);
  EXPECT_FALSE(shown(game, "Options"));
  EXPECT_TRUE(shown(game, "ScrollView"));
  game.world.press(game.world.find("MenuButton3"));
  game.key(rt::Key::Escape);
  game.wait(0.5);
  EXPECT_FALSE(game.g().menushowing);
  EXPECT_FALSE(shown(game, "Options"));
}

// Game speed: the clock runs that many times faster than real time; a value not offered is 1x.
TEST(OptionsTab, GameSpeedRunsTheClockFaster) {
  struct Case {
    int setting;
    double seconds;  // game time in one second of frames
  };
  for (const Case c : {Case{100, 1.0}, Case{150, 1.5}, Case{200, 2.0}, Case{0, 1.0}, Case{175, 1.0},
                       Case{100000, 1.0}}) {
    scenario::Game game(scenario::shippedAssets(), {{"gamespeed", c.setting}});
    game.frames(1);
    const double before = game.world.sceneTime();
    game.wait(1);
    EXPECT_NEAR(game.world.sceneTime() - before, c.seconds, 1e-9) << "gamespeed " << c.setting;
  }
  // The dump's time is game time: level 1 goes live at the same game time at 2x, in half the
  // frames.
  double live[2] = {0, 0};
  int frames[2] = {0, 0};
  for (int k = 0; k < 2; ++k) {
    scenario::Game game(scenario::shippedAssets(), {{"gamespeed", k == 0 ? 100 : 200}});
    while (!game.g().levelstart && frames[k] < 1200) {
      game.frames(1);
      ++frames[k];
    }
    live[k] = game.world.sceneTime();
  }
  EXPECT_NEAR(live[1], live[0], 1.0 / 30);
  EXPECT_NEAR(frames[1], frames[0] / 2.0, 1);
}

// The speed button steps 1x, 1.5x, 2x and round; the switches that are on with no key say so.
TEST(OptionsTab, GameSpeedAndVibration) {
  scenario::Game game;
  game.untilLive();
  game.key(rt::Key::Escape);
  game.wait(0.5);
  ASSERT_TRUE(game.world.press(game.world.find("MenuButton3")));
  game.frames(1);
  EXPECT_EQ(game.label("GameSpeedLabel"), "Game speed: 1x");
  EXPECT_EQ(game.label("HapticsLabel"), "Vibration: on");
  for (const char* words : {"Game speed: 1.5x", "Game speed: 2x", "Game speed: 1x"}) {
    ASSERT_TRUE(game.world.press(game.world.find("GameSpeedButton")));
    EXPECT_EQ(game.label("GameSpeedLabel"), words);
  }
  EXPECT_EQ(game.world.settings().get("gamespeed"), 100);
  game.world.press(game.world.find("GameSpeedButton"));
  EXPECT_EQ(game.world.speedPercent(), 150);
  ASSERT_TRUE(game.world.press(game.world.find("HapticsButton")));
  EXPECT_EQ(game.world.settings().get("haptics", -1), 0);
  EXPECT_EQ(game.label("HapticsLabel"), "Vibration: off");
  // Every button of the tab is reached by the arrows from the tab (all the ways they lead).
  std::set<std::uint32_t> seen;
  std::vector<rt::ObjectId> todo = {game.world.find("MenuButton3")};
  while (!todo.empty()) {
    const rt::ObjectId at = todo.back();
    todo.pop_back();
    if (!seen.insert(at.index).second) continue;
    for (rt::NavDirection d : {rt::NavDirection::Up, rt::NavDirection::Down, rt::NavDirection::Left,
                               rt::NavDirection::Right}) {
      game.world.setSelected(at);
      game.world.navigate(d);
      if (game.world.selected()) todo.push_back(game.world.selected());
    }
  }
  for (const char* name :
       {"GameSpeedButton", "QueueSwipeButton", "CalmFlashButton", "HapticsButton",
        "VolumeEffectsDown", "VolumeEffectsUp", "VolumeMusicDown", "VolumeMusicUp"})
    EXPECT_EQ(seen.count(game.world.find(name).index), 1u) << "the arrows never reach " << name;
}

}  // namespace
