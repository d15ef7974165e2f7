// The keys while a view covers the board: R does what the view's own button does or nothing,
// and the arrows and Enter reach only the buttons of the topmost view or menu.
#include <gtest/gtest.h>

#include "tests/game/progress_fixture.h"
#include "tools/monkey/invariants.h"

namespace {

using namespace progress_test;

enum class View { Treasure, Verse, LastVerse, GameOver, Menu };

const char* nameOf(View v) {
  switch (v) {
    case View::Treasure:
      return "the treasure view";
    case View::Verse:
      return "a verse";
    case View::LastVerse:
      return "the last verse";
    case View::GameOver:
      return "the game-over view";
    case View::Menu:
      return "the menu";
  }
  return "";
}

void runChecked(Game& game, double seconds) {
  monkey::Watch watch;
  for (int i = 0; i < seconds * 60; ++i) {
    game.frames(1);
    ASSERT_EQ(monkey::checkWorld(game.world, watch), "") << "at frame " << i;
  }
}

// A chest beside the start of level 15: the bump west opens it.
std::string chestLevel() {
  return scenario::levelText(15, 5,
                             {"0 0 0 0 2 0 0 0 0", "0 0 0 0 1 0 0 0 0", "0 0 0 31 3 0 0 0 0"});
}

// A game whose view `v` has just opened, reached by play.
std::unique_ptr<Game> openedOn(View v) {
  std::unique_ptr<Game> game;
  auto open = [&](rt::ObjectId view) {
    EXPECT_TRUE(runUntil(
        *game, [&] { return shown(*game, view); }, 3))
        << "never opened";
  };
  switch (v) {
    case View::Treasure:
      game = std::make_unique<Game>(scenario::assetsWithLevels(chestLevel() + corridor(16, 2, 2)),
                                    std::map<std::string, int>{{"CurrentLevel", 15}});
      game->untilLive();
      game->swipe('W');
      open(game->g().views.Treasure);
      break;
    case View::Verse:
    case View::LastVerse: {
      const int level = v == View::Verse ? 30 : 120;
      game = std::make_unique<Game>(
          scenario::assetsWithLevels(corridor(level, 1, 2) + corridor(level % 120 + 1, 2, 2) +
                                     (level == 120 ? "" : corridor(1, 2, 2))),
          std::map<std::string, int>{{"CurrentLevel", level}});
      game->untilLive();
      game->swipe('N');
      open(game->g().views.StoryView);
      break;
    }
    case View::GameOver:
      game = std::make_unique<Game>(scenario::assetsWithLevels(corridor(5, 4, 2)),
                                    std::map<std::string, int>{{"CurrentLevel", 5}});
      game->untilLive();
      game->play("NN");  // both moves, and short of the exit
      open(game->g().views.GameOverMenu);
      break;
    case View::Menu:
      game = std::make_unique<Game>(scenario::assetsWithLevels(corridor(1, 2, 2)),
                                    std::map<std::string, int>{{"CurrentLevel", 1}});
      game->untilLive();
      press(*game, "LevelsButton");
      break;
  }
  game->wait(0.3);
  return game;
}

bool menuButtonsOpen(Game& game) {
  return buttonOpen(game, game.g().views.RefreshButton) &&
         buttonOpen(game, game.g().views.LevelsButton);
}

// R with a view open: on the game-over view it is the retry button; on the treasure view and
// the verses it does nothing, and the view's own button then goes on as ever, to a board that
// takes swipes with both menu buttons working. No level outside 1 to 120 is ever stored (the
// monkey's rules check the settings after every frame).
TEST(KeysOverViews, RDoesWhatTheViewsButtonDoesOrNothing) {
  for (View v : {View::Treasure, View::Verse, View::LastVerse, View::GameOver}) {
    SCOPED_TRACE(nameOf(v));
    std::unique_ptr<Game> game = openedOn(v);
    const int tries = setting(*game, "tries");
    const int level = game->g().LevelNumber;
    game->key(rt::Key::R);
    runChecked(*game, 2.5);
    if (v == View::GameOver) {
      EXPECT_FALSE(shown(*game, game->g().views.GameOverMenu)) << "R is the retry button";
      EXPECT_EQ(setting(*game, "tries"), tries + 1);
      EXPECT_EQ(game->g().LevelNumber, level);
    } else {
      EXPECT_EQ(setting(*game, "tries"), tries) << "nothing rebuilt";
      const rt::ObjectId view =
          v == View::Treasure ? game->g().views.Treasure : game->g().views.StoryView;
      ASSERT_TRUE(shown(*game, view)) << "R closed the view";
      press(*game, v == View::Treasure ? "treasurebutton" : "NextButton2");
      runChecked(*game, 2.5);
      if (v == View::LastVerse) {
        ASSERT_TRUE(shown(*game, game->g().views.winview));
        game->key(rt::Key::R);
        runChecked(*game, 1);
        ASSERT_TRUE(shown(*game, game->g().views.winview)) << "R closed the final win view";
        press(*game, "winbutton");
        runChecked(*game, 2.5);
        EXPECT_TRUE(game->g().challenge) << "hard mode follows";
        EXPECT_EQ(game->g().LevelNumber, 1);
      }
    }
    EXPECT_TRUE(game->g().levelstart && !game->g().menushowing) << "the board takes swipes";
    EXPECT_TRUE(menuButtonsOpen(*game));
  }
}

bool inside(const rt::World& w, rt::ObjectId id, rt::ObjectId root) {
  for (rt::ObjectId o = id; o; o = w.get(o) ? w.get(o)->parent : rt::ObjectId{})
    if (o == root) return true;
  return false;
}

// The issue's own path on the shipped level 15: Right, Right opens the chest; Down and Enter in
// its view muted the game through the button hidden behind it. In every view and the menu, the
// arrows keep the selection on its own buttons, and Enter presses nothing else.
TEST(KeysOverViews, TheSelectionStaysInsideTheTopmostView) {
  {
    Game game(scenario::shippedAssets(), {{"CurrentLevel", 15}});
    game.untilLive();
    game.key(rt::Key::Right);
    game.wait(0.5);
    game.key(rt::Key::Right);
    ASSERT_TRUE(runUntil(
        game, [&] { return shown(game, game.g().views.Treasure); }, 3));
    game.wait(0.3);
    game.key(rt::Key::Down);
    game.key(rt::Key::Enter);
    EXPECT_FALSE(game.g().mutebool) << "muted from behind the treasure view";
  }
  for (View v : {View::Treasure, View::Verse, View::GameOver, View::Menu}) {
    SCOPED_TRACE(nameOf(v));
    std::unique_ptr<Game> game = openedOn(v);
    const rt::ObjectId root = v == View::Treasure   ? game->g().views.Treasure
                              : v == View::Verse    ? game->g().views.StoryView
                              : v == View::GameOver ? game->g().views.GameOverMenu
                                                    : game->g().views.MenuView;
    for (rt::Key k : {rt::Key::Down, rt::Key::Down, rt::Key::Right, rt::Key::Right, rt::Key::Up,
                      rt::Key::Up, rt::Key::Left, rt::Key::Left, rt::Key::Down, rt::Key::Left}) {
      game->key(k);
      EXPECT_TRUE(inside(game->world, game->world.selected(), root))
          << "the selection went to " << game->world.get(game->world.selected())->name;
    }
    EXPECT_FALSE(game->g().mutebool);
  }
}

}  // namespace
