// A menu that knows your progress: a win at the exit keeps the fewest moves used for its level
// and mode, says them for a moment under the moves, and the menu marks every level won in the
// mode shown.
#include <gtest/gtest.h>

#include "progress_fixture.h"

using namespace progress_test;

namespace {

// Level 1: the exit two cells above her, room to waste moves; ten moves in both modes.
std::shared_ptr<const rt::Assets> openRoom() {
  static const auto assets = scenario::assetsWithLevels(
      scenario::levelText(
          1, 10,
          {"0 0 0 0 2 0 0 0 0", "0 1 1 1 1 1 1 1 0", "0 1 1 1 3 1 1 1 0", "0 1 1 1 1 1 1 1 0"}) +
      scenario::levelText(2, 10, {"0 0 0 0 2 0 0 0 0", "0 1 1 1 3 1 1 1 0"}));
  return assets;
}

const rt::SceneObject& winText(const Game& game) {
  return *game.world.get(game.world.find("WinMovesText"));
}

TEST(FewestMoves, KeptPerLevelAndModeAndSaidOnTheWin) {
  struct Case {
    const char* swipes;
    int before;  // the fewest kept before, 0 for none
    int kept;
    const char* words;
  };
  const Case cases[] = {{"NN", 0, 2, "Won in 2 moves"},
                        {"ENWN", 0, 4, "Won in 4 moves"},
                        {"ENWN", 2, 2, "4 moves, best 2"},
                        {"NN", 4, 2, "New best: 2 moves"}};
  for (bool hard : {false, true})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.swipes) + (hard ? " hard" : ""));
      std::map<std::string, int> store = {{"challengeselected", hard}, {"Challenge", 1}};
      if (c.before) store[game::fewestMovesKey(hard, 1)] = c.before;
      Game game(openRoom(), store);
      game.untilLive();
      ASSERT_EQ(game.g().challenge, hard);
      game.play(c.swipes, 0.4);
      EXPECT_EQ(setting(game, game::fewestMovesKey(hard, 1)), c.kept);
      EXPECT_FALSE(game.world.settings().has(game::fewestMovesKey(!hard, 1)));
      EXPECT_EQ(game.label("WinMovesText"), c.words);
      EXPECT_GT(winText(game).color.a, 0.9f);
      game.wait(2.5);  // briefly: gone before the next board is played
      EXPECT_EQ(winText(game).color.a, 0.0f);
    }
}

TEST(FewestMoves, TheMenuMarksTheLevelsWonInTheModeShown) {
  // Normal mode: 1 to 10 done, 4 skipped, 5 won in 7, 12 won in 3 (a key for a level beyond the
  // count, as a file may hold); hard mode: level 2 won in 5.
  const std::map<std::string, int> store = {
      {"LevelNumber", 10},  {"LevelNumberSkip3", 1}, {"FewestMoves5", 7},
      {"FewestMoves12", 3}, {"LevelNumberb", 2},     {"FewestMovesb2", 5},
      {"Challenge", 1},     {"CurrentLevel", 11},    {"CurrentLevelb", 3}};
  for (bool hard : {false, true}) {
    std::map<std::string, int> s = store;
    s["challengeselected"] = hard;
    Game game(scenario::shippedAssets(), s);
    game.untilLive();
    game.key(rt::Key::Escape);
    game.wait(0.5);
    for (int level = 1; level <= 120; ++level) {
      const rt::Label* mark = game.world.component<rt::Label>(
          game::child(game.world, levelButton(game, level), "Best"));
      ASSERT_NE(mark, nullptr);
      std::string expected;
      if (!hard) {
        expected = level == 5                  ? "\u2022 7"
                   : level == 12               ? "\u2022 3"
                   : level <= 10 && level != 4 ? "\u2022"
                                               : "";
      } else {
        expected = level == 2 ? "\u2022 5" : level == 1 ? "\u2022" : "";
      }
      EXPECT_EQ(mark->text, expected) << "level " << level << (hard ? " hard" : "");
    }
  }
}

TEST(FewestMoves, AWinMarksItsButtonAtOnce) {
  Game game(openRoom());
  game.untilLive();
  game.play("NN", 0.4);
  game.key(rt::Key::Escape);
  game.wait(0.5);
  const rt::Label* mark =
      game.world.component<rt::Label>(game::child(game.world, levelButton(game, 1), "Best"));
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mark->text, "\u2022 2");
}

}  // namespace
