// Building a level: when it appears, what it holds, the wall and exit rules, and teardown.
#include "assembly/level_set.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "board/grid.h"
#include "enemies/enemy_script.h"
#include "scenario.h"
#include "turn/tile_components.h"

using scenario::Game;

namespace game {
float screenScaleFor(int width, int height);
}  // namespace game

namespace {

int countAt(Game& game, const std::string& tag, float x, float y) {
  int n = 0;
  for (rt::ObjectId id : game.tagged(tag)) {
    rt::Vec3 p = game.at(id);
    if (std::abs(p.x - x) < 1e-4 && std::abs(p.y - y) < 1e-4) ++n;
  }
  return n;
}

TEST(SceneStart, FirstRunBuildsLevelOneAt475Seconds) {
  Game game;
  game.wait(4.75 - 1.0 / 60);
  EXPECT_TRUE(game.tagged("StaticBlock").empty());
  game.frames(1);  // 4.75 s
  EXPECT_EQ(game.tagged("StaticBlock").size(), 80u);
  EXPECT_EQ(game.world.settings().get("CurrentLevel"), 1);
}

TEST(SceneStart, ASavedLevelIsBuiltAfter325Seconds) {
  Game game(scenario::shippedAssets(), {{"CurrentLevel", 37}});
  game.wait(3.25 - 1.0 / 60);
  EXPECT_EQ(game.world.settings().get("tries"), 0);
  EXPECT_TRUE(game.tagged("StaticBlock").empty());
  game.frames(1);
  EXPECT_EQ(game.g().LevelNumber, 37);
  EXPECT_EQ(game.world.settings().get("tries"), 1);
  EXPECT_FALSE(game.tagged("StaticBlock").empty());
}

TEST(SceneStart, ALevelWithoutAnEntryBuildsAnAllWallBoard) {
  Game game(scenario::assetsWithLevels(
                scenario::levelText(1, 2, {"0 0 0 0 2 0 0 0 0", "0 0 0 0 3 0 0 0 0"})),
            {{"CurrentLevel", 37}});
  game.untilLive();
  EXPECT_EQ(game.g().LevelNumber, 37);
  EXPECT_EQ(game.tagged("StaticBlock").size(), 83u);
  EXPECT_EQ(game.world.objectCount() - game.tagged("StaticBlock").size(),
            Game(scenario::shippedAssets()).world.objectCount());
}

TEST(SceneStart, ScreenScaleFromTheScreenShape) {
  struct Case {
    int w, h;
    float scale;
  };
  for (Case c : {Case{1080, 1920, 1}, {1080, 2400, 1}, {1080, 3240, 1.5f}, {1920, 1080, 1}}) {
    EXPECT_FLOAT_EQ(game::screenScaleFor(c.w, c.h), c.scale) << c.w << "x" << c.h;
    Game game(scenario::shippedAssets(), {}, c.w, c.h);
    game.frames(1);
    EXPECT_FLOAT_EQ(game.g().screenscale, c.scale);
    EXPECT_FLOAT_EQ(game.world.camera().orthographicSize, 6 * c.scale);
  }
}

TEST(LevelSet, LevelOneHasItsExitFloorAndHeroine) {
  Game game;
  game.untilLive();
  game::GameScript& g = game.g();
  EXPECT_EQ(game.tagged("StaticBlock").size(), 80u);
  ASSERT_EQ(game.tagged("Goal").size(), 1u);
  rt::ObjectId goal = game.tagged("Goal")[0];
  EXPECT_EQ(game.at(goal), (rt::Vec3{4, -2, 0}));
  EXPECT_EQ(game.sprite(goal), "wallsprites/12");
  EXPECT_EQ(g.goaldirection, 1);
  EXPECT_EQ(countAt(game, "DarkTile", 4, -2.25f), 1);
  EXPECT_EQ(countAt(game, "Space", 4, -3), 1);
  EXPECT_EQ(countAt(game, "Space", 4, -4), 1);
  EXPECT_EQ(game.heroine(), (rt::Vec3{4, -4, 0}));
  rt::Vec3 cam = game.world.cameraPosition();
  EXPECT_FLOAT_EQ(cam.x, 4);
  EXPECT_FLOAT_EQ(cam.y, -3);
  EXPECT_EQ(g.movesRemaining, 2);
  EXPECT_EQ(game.label("LevelText"), "1");
  EXPECT_EQ(game.label("BallTitle"), "2");
  EXPECT_FALSE(game.world.get(game.player())->flipX);
}

TEST(LevelSet, WallRuleNeighbourhoods) {
  // A 3x3 neighbourhood around the middle cell (index 10 of a 9-wide grid starting at cell 0
  // would wrap, so the middle cell sits at row 2, column 4: index 22).
  auto grid = [](const char* rows) {
    std::vector<int> g(99, 0);
    const int cells[9] = {12, 13, 14, 21, 22, 23, 30, 31, 32};
    for (int k = 0; k < 9; ++k) g[cells[k]] = rows[k] == '#' ? 0 : rows[k] == 'E' ? 2 : 1;
    return g;
  };
  struct Case {
    const char* around;  // row by row: '#' wall, '.' floor, 'E' exit
    int sprite;
  };
  const Case cases[] = {
      {"#########", -1},  // walls all round: the template's picture
      {"########.", 0},   // floor only at the below-right diagonal
      {"######.#.", 0},   // rule 1 before rule 2
      {"#######..", 1},   // the top edge of a room: floor below and on a lower diagonal
      {"######...", 1},  {"###.#.###", 3},  // floor left and right: rule 5 before rule 6
      {"#####.###", 3},  {"###.#####", 4},
      {".#.###.#.", 0},   // floor on all four diagonals: rule 1 first
      {"#.###.###", 9},   // floor above and right, all else closed: rule 11
      {"#.#.#####", 8},   // floor above and left: rule 12
      {"###.#E#.#", 10},  // floor left and below, the exit right counts as closed
  };
  for (const Case& c : cases)
    EXPECT_EQ(game::wallSpriteFor(grid(c.around), 22), c.sprite) << c.around;
}

TEST(LevelSet, LevelFiveTakesTheLaterStartAndClosesTheExit) {
  Game game(scenario::shippedAssets(), {{"CurrentLevel", 5}});
  game.untilLive();
  EXPECT_EQ(game.heroine(), (rt::Vec3{4, -5, 0}));
  EXPECT_EQ(countAt(game, "Space", 3, -4), 1);
  EXPECT_EQ(countAt(game, "Space", 4, -5), 1);
  EXPECT_EQ(game.tagged("Light").size(), 2u);
  EXPECT_TRUE(game.tagged("Goal").empty());  // closed: it carries "BlockWall"
  rt::ObjectId goal = game.g().goalObject(game.world);
  EXPECT_EQ(game.world.get(goal)->tag, "BlockWall");
  EXPECT_EQ(game.sprite(goal), "wallsprites/18");
  EXPECT_TRUE(game.world.get(game.player())->flipX);
}

TEST(LevelSet, LevelFifteenChestDependsOnTheTreasureInEachMode) {
  struct Case {
    std::map<std::string, int> settings;
    bool chest;
    const char* name;
    std::string picture;
  };
  const Case cases[] = {
      {{{"CurrentLevel", 15}}, true, "Toaster Pastry", "wallsprites/33"},
      {{{"CurrentLevel", 15}, {"Treasure1", 1}}, false, "", ""},
      {{{"CurrentLevelb", 15}, {"challengeselected", 1}},
       true,
       "Gold Pastry",
       "TreasuresImages/11"},
      {{{"CurrentLevelb", 15}, {"challengeselected", 1}, {"Treasureb1", 1}}, false, "", ""},
  };
  for (const Case& c : cases) {
    Game game(scenario::shippedAssets(), c.settings);
    game.untilLive();
    ASSERT_EQ(game.g().LevelNumber, 15);
    ASSERT_EQ(game.tagged("Chest").size(), c.chest ? 1u : 0u);
    rt::ObjectId goal = game.g().goalObject(game.world);
    EXPECT_EQ(game.world.get(goal)->tag, c.chest ? "BlockWall" : "Goal");
    if (!c.chest) continue;
    rt::ObjectId chest = game.tagged("Chest")[0];
    EXPECT_EQ(game.world.component<game::chestscript>(chest)->chestint, 1);
    EXPECT_EQ(countAt(game, "BlockWall", game.at(chest).x, game.at(chest).y), 1);
    EXPECT_EQ(game.label("TreasureText1"), c.name);
    EXPECT_EQ(game.label("TreasureText2"), c.name);
    EXPECT_EQ(game.sprite(game.g().views.Treasures[0]), c.picture);
  }
}

TEST(LevelSet, LevelFiftyWallCannonsAreWallsToo) {
  Game game(scenario::shippedAssets(), {{"CurrentLevel", 50}});
  game.untilLive();
  for (float x : {3.0f, 5.0f}) {
    EXPECT_EQ(countAt(game, "StaticBlock", x, 0), 1);
    EXPECT_EQ(countAt(game, "Enemy", x, 0), 1);
  }
  int diagonal = 0;
  for (rt::ObjectId m : game.tagged("Enemy"))
    if (game.world.component<game::EnemyScript>(m)->enemytype == 17) ++diagonal;
  EXPECT_EQ(diagonal, 11);
  // The exit between the cannons opens downward: the cannons read as walls beside it.
  EXPECT_EQ(game.g().goaldirection, 1);
}

TEST(LevelSet, LevelSixtyTwoIceAndTeleports) {
  Game game(scenario::shippedAssets(), {{"CurrentLevel", 62}});
  game.untilLive();
  EXPECT_EQ(game.tagged("Ice").size(), 11u);
  EXPECT_EQ(game.tagged("Teleport1").size(), 1u);
  EXPECT_EQ(game.tagged("Teleport2").size(), 1u);
  EXPECT_EQ(game.at(game.tagged("Teleport2")[0]), (rt::Vec3{4, -2, 0}));
  EXPECT_EQ(game.g().goaldirection, 3);  // the exit in column 0 faces the board on its right
  int crack3 = 0;
  for (rt::ObjectId i : game.tagged("Ice"))
    if (game.world.component<game::IceScript>(i)->icecount == 3) {
      ++crack3;
      EXPECT_EQ(game.sprite(i), "ice_3");
    }
  EXPECT_EQ(crack3, 3);
  EXPECT_EQ(game.g().movesRemaining, 11);
}

TEST(LevelSet, LevelOneHundredSixMonstersAndBlastSwitch) {
  Game game(scenario::shippedAssets(), {{"CurrentLevel", 106}});
  game.untilLive();
  std::map<int, int> kinds;
  for (rt::ObjectId m : game.tagged("Enemy"))
    ++kinds[game.world.component<game::EnemyScript>(m)->enemytype];
  EXPECT_EQ(kinds, (std::map<int, int>{{1, 1}, {3, 1}, {8, 5}, {17, 1}, {20, 3}, {21, 4}}));
  ASSERT_EQ(game.tagged("Block1").size(), 1u);
  EXPECT_EQ(game.at(game.tagged("Block1")[0]), (rt::Vec3{4, -7, 0}));
}

TEST(LevelSet, EveryBuildCountsATry) {
  Game game;
  game.untilLive();
  EXPECT_EQ(game.world.settings().get("tries"), 1);
  game::LevelSet(game.g(), game.world, game.player());
  EXPECT_EQ(game.world.settings().get("tries"), 2);
}

TEST(ClearLevel, ShrinksTheBoardAndFadesTheCaptionAndTheNextBuildRemovesIt) {
  Game game;
  game.untilLive();
  game.world.invoke(game.player(), game::GameScript::Op::ClearLevel, 0);
  game.frames(1);  // the call runs in this frame; its tweens run from here
  game.wait(0.5);
  for (const char* tag : {"StaticBlock", "Space", "Goal", "DarkTile"})
    for (rt::ObjectId id : game.tagged(tag)) {
      EXPECT_FLOAT_EQ(game.world.get(id)->scale.x, 0) << tag;
      EXPECT_FLOAT_EQ(game.world.get(id)->rotation, 45) << tag;
    }
  EXPECT_FLOAT_EQ(game.world.get(game.world.find("LevelText"))->color.a, 0);
  EXPECT_EQ(game.heroine(), (rt::Vec3{4, -4, 0}));
  std::size_t before = game.world.objectCount();
  game.world.invoke(game.player(), game::GameScript::Op::LevelSet, 0.5f);
  game.wait(0.5);
  EXPECT_EQ(game.world.objectCount(), before);  // the same board again, the old one destroyed
  for (rt::ObjectId id : game.tagged("StaticBlock")) EXPECT_LT(game.world.get(id)->rotation, 1);
}

// The pulsing walker (code 14) breathes by a looping scale. Teardown stops it: the walker shrinks
// with the rest of the board and stays at nothing until the next build, also when the restart
// comes before its pulse has begun.
TEST(ClearLevel, ThePulsingWalkerStaysShrunkUntilTheRebuild) {
  const std::string level = scenario::levelText(
      1, 5, {"0 0 0 0 0 0 0 0 0", "0 0 0 0 2 0 0 0 0", "0 0 1 1 1 14 0 0 0", "0 0 0 0 3 0 0 0 0"});
  for (double restartAfterBuild : {0.2, 2.0}) {
    SCOPED_TRACE("restart " + std::to_string(restartAfterBuild) + " s after the build");
    Game game(scenario::assetsWithLevels(level), {{"CurrentLevel", 1}});
    while (game.world.settings().get("tries") == 0) game.frames(1);
    game.wait(restartAfterBuild);
    ASSERT_EQ(game.tagged("Enemy").size(), 1u);
    const rt::ObjectId walker = game.tagged("Enemy")[0];
    game.key(rt::Key::R);
    float largest = 0;
    for (int i = 0; game.world.settings().get("tries") == 1 && i < 120; ++i) {
      if (i >= 31) largest = std::max(largest, game.world.get(walker)->scale.x);
      game.frames(1);
    }
    EXPECT_EQ(game.world.settings().get("tries"), 2) << "rebuilt";
    EXPECT_LT(largest, 0.01f) << "from the end of the shrinking to the rebuild";
  }
}

}  // namespace
