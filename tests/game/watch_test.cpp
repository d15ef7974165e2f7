// Watching the solution through the real game: offered with Skip, the stored solution plays
// itself with the player's input locked but Escape and R, nothing is recorded, and the level is
// built again for the player.
#include <gtest/gtest.h>

#include "progress_fixture.h"

using progress_test::Game;
using progress_test::press;
using progress_test::runUntil;
using progress_test::setting;
using progress_test::shown;
using scenario::assetsWithLevels;
using scenario::levelText;

namespace {

// Level 4: the exit two cells up, room to spend moves on either side; the solution N N.
std::string level4(const char* solution = "N N") {
  std::string t = levelText(4, 2,
                            {"0 0 0 0 0 0 0 0 0", "0 0 0 0 2 0 0 0 0", "0 0 0 1 1 1 0 0 0",
                             "0 0 0 1 3 1 0 0 0", "0 0 0 0 0 0 0 0 0"});
  t.erase(t.size() - 4);  // "end\n"
  return t + "solution normal " + solution + "\nsolution hard " + solution + "\nend\n";
}

// A store on level 4 (3 won) with two defeats in a row behind it, seen every caption.
std::map<std::string, int> store(int streak = 2) {
  return {{"CurrentLevel", 4}, {"LevelNumber", 3}, {"losestreak", streak}, {"swipe", 9}};
}

// Spends both moves beside the exit: out of moves, and the game-over view.
void lose(Game& game) {
  game.untilLive();
  game.swipe('E');
  game.wait(0.6);
  game.swipe('W');
  ASSERT_TRUE(runUntil(
      game, [&] { return shown(game, game.g().views.GameOverMenu); }, 3));
}

TEST(Watch, OfferedOnlyWithSkip) {
  for (int streak : {1, 2}) {
    Game game(assetsWithLevels(level4()), store(streak));
    lose(game);
    EXPECT_EQ(shown(game, "skipbutton"), streak == 2) << streak;
    EXPECT_EQ(shown(game, "WatchButton"), streak == 2) << streak;
    EXPECT_EQ(shown(game, "watchbuttonshadow"), streak == 2) << streak;
  }
  // A level with no stored solution has nothing to watch.
  Game bare(assetsWithLevels(level4("")), store());
  lose(bare);
  EXPECT_TRUE(shown(bare, "skipbutton"));
  EXPECT_FALSE(shown(bare, "WatchButton"));
}

TEST(Watch, PlaysTheSolutionLockedRecordsNothingAndBuildsTheLevelAgain) {
  Game game(assetsWithLevels(level4()), store());
  lose(game);
  const std::map<std::string, std::int32_t> before = game.world.settings().values();
  press(game, "WatchButton");
  EXPECT_FALSE(shown(game, game.g().views.GameOverMenu));
  game.untilLive();
  const rt::Vec3 start = game.heroine();
  // The player's swipes, keys and undo do nothing while it plays.
  game.swipe('E');
  game.key(rt::Key::Right);
  game.key(rt::Key::Z);
  ASSERT_TRUE(runUntil(
      game, [&] { return game.g().winbool; }, 3))
      << "the solution won";
  game.wait(0.3);  // her last step settles on the exit
  EXPECT_NEAR(game.heroine().x, start.x, 0.01);
  EXPECT_NEAR(game.heroine().y, start.y + 2, 0.01);
  EXPECT_LT(rt::toSeconds(game.world.now()), 30);
  // Then the level again, live for the player, and nothing recorded on the way.
  ASSERT_TRUE(runUntil(
      game, [&] { return !game.g().watching && game.g().levelstart; }, 4));
  EXPECT_EQ(game.g().LevelNumber, 4);
  EXPECT_EQ(game.g().movesRemaining, 2);
  EXPECT_NEAR(game.heroine().y, start.y, 0.01);
  for (const char* key : {"LevelNumber", "win", "swipe", "LevelNumberSkip3", "CurrentLevel"})
    EXPECT_EQ(setting(game, key), before.count(key) ? before.at(key) : 0) << key;
  EXPECT_FALSE(shown(game, game.g().views.GameOverMenu));
  // The board is the player's again: her swipe moves her.
  game.swipe('N');
  game.wait(0.5);
  EXPECT_EQ(game.g().movesRemaining, 1);
}

TEST(Watch, EscapeOrRStopsItAndTheLevelIsBuiltForThePlayer) {
  for (rt::Key k : {rt::Key::Escape, rt::Key::R}) {
    Game game(assetsWithLevels(level4()), store());
    lose(game);
    press(game, "WatchButton");
    game.untilLive();
    game.wait(0.3);  // the first swipe of the solution is under way
    game.key(k);
    EXPECT_FALSE(game.g().watching);
    if (k == rt::Key::Escape) {
      EXPECT_TRUE(shown(game, game.g().views.MenuView));
      game.key(rt::Key::Escape);
    }
    game.wait(1.1);
    game.untilLive();
    game.wait(2);
    EXPECT_EQ(game.g().movesRemaining, 2) << "no swipe of the solution played on the new board";
    EXPECT_EQ(setting(game, "LevelNumber"), 3);
    game.swipe('N');
    game.wait(0.5);
    EXPECT_EQ(game.g().movesRemaining, 1);
  }
}

}  // namespace
