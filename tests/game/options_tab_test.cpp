// The options tab of the menu: reached by touch and by keys, its switch writes its settings key
// and says its state, and the other tabs hide it again.
#include <gtest/gtest.h>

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
  ASSERT_TRUE(game.world.press(game.g().MenuButton1));
  game.frames(1);
  EXPECT_FALSE(shown(game, "Options"));
  EXPECT_TRUE(shown(game, "ScrollView"));
  game.world.press(game.world.find("MenuButton3"));
  game.key(rt::Key::Escape);
  game.wait(0.5);
  EXPECT_FALSE(game.g().menushowing);
  EXPECT_FALSE(shown(game, "Options"));
}

}  // namespace
