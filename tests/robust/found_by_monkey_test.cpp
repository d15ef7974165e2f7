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
  ASSERT_FALSE(game.world.activeInHierarchy(game.g().views.GameOverMenu));  // it opens 1.2 s later

  ASSERT_TRUE(game.world.press(game.g().views.LevelsButton));
  ASSERT_TRUE(game.world.press(game.world.find(game::levelButtonName(2))));
  monkey::Watch watch;
  for (int i = 0; i < 3 * 60; ++i) {
    game.frames(1);
    ASSERT_EQ(monkey::checkWorld(game.world, watch), "") << "at frame " << i;
  }
  EXPECT_EQ(game.g().LevelNumber, 2);
  EXPECT_TRUE(game.g().levelstart);
  EXPECT_FALSE(game.world.activeInHierarchy(game.g().views.GameOverMenu));
}

// A chest beside the start on level 15: a bump to the west opens it, and its treasure view
// opens 0.9 s later.
std::string chestLevel() {
  return scenario::levelText(15, 5,
                             {"0 0 0 0 2 0 0 0 0", "0 0 0 0 1 0 0 0 0", "0 0 0 31 3 0 0 0 0"});
}

// Seed 5003: the menu opened while a chest's treasure view was on its way, and a level chosen
// there. The view opened over the menu, stayed when the menu closed, and the board, no longer
// covered as far as the gate knew, took a swipe through it.
TEST(FoundByMonkey, ATreasureViewOnItsWayDoesNotOpenOverTheMenuOrTheNextBoard) {
  for (bool choose : {false, true}) {
    scenario::Game game(scenario::assetsWithLevels(chestLevel() + corridor(16)),
                        {{"CurrentLevel", 15}, {"LevelNumber", 15}});
    game.untilLive();
    game.swipe('W');
    game.wait(0.3);
    ASSERT_TRUE(game.g().menushowing) << "the chest is open";
    ASSERT_TRUE(game.world.press(game.g().views.LevelsButton));
    if (choose) {
      ASSERT_TRUE(game.world.press(game.world.find(game::levelButtonName(16))));
    }
    monkey::Watch watch;
    for (int i = 0; i < 3 * 60; ++i) {
      game.frames(1);
      ASSERT_EQ(monkey::checkWorld(game.world, watch), "") << "at frame " << i;
    }
    EXPECT_FALSE(game.world.activeInHierarchy(game.g().views.Treasure));
    if (choose) {
      EXPECT_EQ(game.g().LevelNumber, 16);
      EXPECT_TRUE(game.g().levelstart);
    } else {
      const rt::Button* levels = game.world.component<rt::Button>(game.g().views.LevelsButton);
      EXPECT_TRUE(levels && levels->interactable) << "the menu can still be closed";
    }
  }
}

// Seed 20510: level 4 won, and in the two seconds before the next board the heroine stepped off
// the exit and back onto it. That won again, by then for a level chosen in the menu: a story
// level, so its verse opened over the chosen board, which went live under it.
TEST(FoundByMonkey, BackOntoTheExitWhileTheWinIsUnderWayWinsNothingMore) {
  scenario::Game game(
      scenario::assetsWithLevels(
          scenario::levelText(4, 5,
                              {"0 0 0 0 2 0 0 0 0", "0 0 0 0 3 0 0 0 0", "0 0 0 0 1 0 0 0 0"}) +
          corridor(5)),
      {{"CurrentLevel", 4}, {"LevelNumber", 4}});
  game.untilLive();
  game.play("N");  // the exit
  const int wins = game.world.settings().get("win");
  game.play("SN");  // off it and back, before the next board
  monkey::Watch watch;
  for (int i = 0; i < 3 * 60; ++i) {
    game.frames(1);
    ASSERT_EQ(monkey::checkWorld(game.world, watch), "") << "at frame " << i;
  }
  EXPECT_EQ(game.world.settings().get("win"), wins) << "won once";
  EXPECT_EQ(game.g().LevelNumber, 5) << "the next level, not the one after";
}

// The same gap after a story level, with the menu reached by Escape (its button is off once the
// win has begun) and another level chosen: the verse on its way does not cover that level.
TEST(FoundByMonkey, ALevelChosenBeforeAVerseOpensIsNotCoveredByIt) {
  const std::string story =
      scenario::levelText(15, 5, {"0 0 0 0 2 0 0 0 0", "0 0 0 0 3 0 0 0 0", "0 0 0 0 1 0 0 0 0"});
  scenario::Game game(scenario::assetsWithLevels(corridor(2) + story),
                      {{"CurrentLevel", 15}, {"LevelNumber", 15}});
  game.untilLive();
  game.play("N", 0.3);  // won; the verse opens 0.75 s after WinGame
  game.key(rt::Key::Escape);
  ASSERT_TRUE(game.world.activeInHierarchy(game.g().views.MenuView));
  ASSERT_TRUE(game.world.press(game.world.find(game::levelButtonName(2))));
  monkey::Watch watch;
  for (int i = 0; i < 4 * 60; ++i) {
    game.frames(1);
    ASSERT_EQ(monkey::checkWorld(game.world, watch), "") << "at frame " << i;
  }
  EXPECT_EQ(game.g().LevelNumber, 2);
}

// The menu opened during a win and the verse opening over it (its 0.75 s come after the menu),
// then a level chosen in the menu under the verse: the verse closes with the menu and does not
// cover that level, which goes live.
TEST(FoundByMonkey, ALevelChosenUnderAVerseThatOpenedOverTheMenuIsNotCoveredByIt) {
  const std::string story =
      scenario::levelText(15, 5, {"0 0 0 0 2 0 0 0 0", "0 0 0 0 3 0 0 0 0", "0 0 0 0 1 0 0 0 0"});
  scenario::Game game(scenario::assetsWithLevels(corridor(2) + story),
                      {{"CurrentLevel", 15}, {"LevelNumber", 15}});
  game.untilLive();
  game.swipe('N');
  game.wait(0.25);  // the exit reached; the win recorded 0.2 s later, the verse 0.75 s after that
  game.key(rt::Key::Escape);
  ASSERT_TRUE(game.world.activeInHierarchy(game.g().views.MenuView));
  game.wait(1.2);
  ASSERT_TRUE(game.world.activeInHierarchy(game.g().views.StoryView));
  ASSERT_TRUE(game.world.press(game.world.find(game::levelButtonName(2))));
  monkey::Watch watch;
  for (int i = 0; i < 4 * 60; ++i) {
    game.frames(1);
    ASSERT_EQ(monkey::checkWorld(game.world, watch), "") << "at frame " << i;
  }
  EXPECT_EQ(game.g().LevelNumber, 2);
  EXPECT_TRUE(game.g().levelstart);
  EXPECT_FALSE(game.world.activeInHierarchy(game.g().views.StoryView));
}

}  // namespace
