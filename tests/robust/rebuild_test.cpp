// Once a level is chosen, a restart asked for or any rebuild is under way, the board on screen
// is done: it takes no swipe, nothing on it counts, and the level asked for is built and waits
// for play.
#include <gtest/gtest.h>

#include "tests/game/progress_fixture.h"
#include "tools/monkey/invariants.h"

namespace {

using namespace progress_test;

// Runs `seconds` of frames under the monkey's rules of the world.
void runChecked(Game& game, double seconds) {
  monkey::Watch watch;
  for (int i = 0; i < seconds * 60; ++i) {
    game.frames(1);
    ASSERT_EQ(monkey::checkWorld(game.world, watch), "") << "at frame " << i;
  }
}

// Level 1 of the shipped game: the exit two steps above the start. One step is taken; the next
// swipe north would reach the exit.
void oneStepFromTheExit(Game& game) {
  game.untilLive();
  ASSERT_EQ(game.g().LevelNumber, 1);
  game.play("N");
}

// The player's own path: a step on level 1, the menu, a level button, and at once the swipe
// that would have reached level 1's exit.
TEST(Rebuild, ALevelChosenInTheMenuIsNotWonByTheOldBoard) {
  struct Case {
    int completed, chosen;
  } cases[] = {{12, 13}, {40, 30}};  // 30: a story level with a treasure and a verse
  for (const Case& c : cases) {
    SCOPED_TRACE("completed " + std::to_string(c.completed) + ", chosen " +
                 std::to_string(c.chosen));
    Game game(scenario::shippedAssets(), {{"LevelNumber", c.completed}, {"CurrentLevel", 1}});
    oneStepFromTheExit(game);
    press(game, "LevelsButton");
    press(game, game::levelButtonName(c.chosen));
    game.swipe('N');
    runChecked(game, 3);
    EXPECT_EQ(setting(game, "win"), 0) << "nothing was won";
    EXPECT_EQ(setting(game, "LevelNumber"), c.completed);
    EXPECT_EQ(setting(game, "Treasure2"), 0);
    EXPECT_EQ(game.g().LevelNumber, c.chosen);
    EXPECT_EQ(game.label("LevelText"), std::to_string(c.chosen)) << "the chosen board is built";
    EXPECT_TRUE(game.g().levelstart) << "and waits for play";
    EXPECT_FALSE(shown(game, game.g().views.StoryView));
    EXPECT_EQ(setting(game, "tries"), 2) << "built once";
  }
}

// A restart, a mode switch with the menu closed at once, and a retry: the swipe given right after
// each reaches no exit.
TEST(Rebuild, ARestartOrAModeSwitchTakesNoSwipeOnTheOldBoard) {
  for (const std::string way : {"key r", "Refresh button", "mode switch"}) {
    SCOPED_TRACE(way);
    Game game(scenario::shippedAssets(),
              {{"CurrentLevel", 1}, {"CurrentLevelb", 1}, {"Challenge", 1}});
    oneStepFromTheExit(game);
    if (way == "key r") {
      game.key(rt::Key::R);
    } else if (way == "Refresh button") {
      press(game, "RefreshButton");
    } else {
      press(game, "LevelsButton");
      press(game, "challengebutton2");
      press(game, "LevelsButton");  // closed again at once
    }
    game.swipe('N');
    runChecked(game, 3);
    EXPECT_EQ(setting(game, "win"), 0);
    EXPECT_EQ(setting(game, "LevelNumber") + setting(game, "LevelNumberb"), 0);
    EXPECT_EQ(game.g().LevelNumber, 1);
    EXPECT_EQ(game.g().challenge, way == "mode switch");
    EXPECT_TRUE(game.g().levelstart);
  }
}

// A restart in the two seconds after a win adds a second build: the board of the first build
// does not go live while the second is still to come, and the win counts once.
TEST(Rebuild, NoBoardGoesLiveWhileAnotherBuildIsOnItsWay) {
  Game game(scenario::assetsWithLevels(corridor(1, 1, 3) + corridor(2, 3, 5)),
            {{"CurrentLevel", 1}});
  game.untilLive();
  game.play("N", 0.3);  // won; the next board is built two seconds after the win
  ASSERT_EQ(setting(game, "win"), 1);
  game.key(rt::Key::R);
  for (int i = 0; i < 4 * 60; ++i) {
    game.frames(1);
    if (game.g().levelstart) {
      EXPECT_FALSE(game.world.isInvoking(game.player(), game::GameScript::Op::LevelSet))
          << "live at frame " << i << " with a build still to come";
    }
  }
  EXPECT_TRUE(game.g().levelstart);
  EXPECT_EQ(game.g().LevelNumber, 2);
  EXPECT_EQ(setting(game, "win"), 1);
}

}  // namespace
