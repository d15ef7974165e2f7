// What the monkey found, each kept as a small scene of play.
#include <gtest/gtest.h>

#include "board/game_script.h"
#include "progress/progress.h"
#include "tests/game/scenario.h"
#include "tools/monkey/invariants.h"

namespace {

// Two moves down a corridor: the second ends on plain floor with none left, a defeat.
std::string corridor(int number) {
  return scenario::levelText(
      number, 2,
      {"0 0 0 0 2 0 0 0 0", "0 0 0 0 3 0 0 0 0", "0 0 0 0 1 0 0 0 0", "0 0 0 0 1 0 0 0 0"});
}

// Seed 6002: out of moves, then another level chosen in the menu before the game-over view had
// opened. The view opened over the old board a moment later, the new board was built under it,
// and swipes reached the board through the open view.
TEST(FoundByMonkey, ALevelChosenRightAfterADefeatIsNotCoveredByItsGameOverView) {
  scenario::Game game(scenario::assetsWithLevels(corridor(1) + corridor(2)),
                      {{"CurrentLevel", 1}, {"LevelNumber", 1}});
  game.untilLive();
  game.play("SS");
  ASSERT_TRUE(game.g().playerdead);
  ASSERT_FALSE(game.world.activeInHierarchy(game.g().GameOverMenu));  // it opens 1.2 s later

  ASSERT_TRUE(game.world.press(game.g().LevelsButton));
  ASSERT_TRUE(game.world.press(game.world.find(game::levelButtonName(2))));
  monkey::Watch watch;
  for (int i = 0; i < 3 * 60; ++i) {
    game.frames(1);
    ASSERT_EQ(monkey::checkWorld(game.world, watch), "") << "at frame " << i;
  }
  EXPECT_EQ(game.g().LevelNumber, 2);
  EXPECT_TRUE(game.g().levelstart);
  EXPECT_FALSE(game.world.activeInHierarchy(game.g().GameOverMenu));
}

}  // namespace
