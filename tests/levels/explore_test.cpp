// Measuring a level by exploring every board it can reach: what each swipe costs, on boards whose
// answers can be worked out by hand.
#include "tools/solver/explore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "../game/scenario.h"
#include "tools/solver/playthrough.h"

namespace {

// As `ninecells measure` explores: with moves enough to reach every board, the chances counted
// within the level's own limit.
levels::ExploreResult measure(rt::World w, int limit) {
  levels::setMovesRemaining(w, 99);
  return levels::explore(w, {.threads = 2, .limit = limit});
}

rt::World liveLevel(const std::string& catalogueText, int level) {
  rt::World w(scenario::assetsWithLevels(catalogueText), 1);
  std::string error;
  EXPECT_TRUE(levels::startLevel(w, level, false, error)) << error;
  return w;
}

bool has(const std::vector<int>& v, int x) {
  return std::find(v.begin(), v.end(), x) != v.end();
}

TEST(Explore, ACorridorCostsNothingAndHalfOfRandomWalksWin) {
  // Level 1: north, then north again or back south with the last move.
  rt::World w(scenario::shippedAssets(), 1);
  std::string error;
  ASSERT_TRUE(levels::startLevel(w, 1, false, error)) << error;
  levels::ExploreResult r = measure(w, 2);
  EXPECT_TRUE(r.complete);
  EXPECT_EQ(r.shortest, 2);
  EXPECT_EQ(r.solution, "NN");
  EXPECT_EQ(r.shortestCount, 1);
  EXPECT_EQ(r.decisive, "..");
  EXPECT_EQ(r.fatal + r.irreversible, 0u);
  EXPECT_EQ(r.firstMoves, 1);
  EXPECT_EQ(r.firstMovesWin, 1);
  EXPECT_DOUBLE_EQ(r.randomWin, 0.5);
  EXPECT_TRUE(has(r.stoodOn, 40) && has(r.stoodOn, 31));
}

TEST(Explore, ARockPushedWrongIsIrreversible) {
  // The pool cuts the exit off; the rock is the only way across, and there is a way to wedge it
  // where it can never reach the water.
  const std::string board =
      scenario::levelText(7, 20,
                          {"0 0 0 0 0 0 0 0 0", "0 0 2 11 1 1 0 0 0", "0 0 0 0 12 1 0 0 0",
                           "0 0 0 0 1 1 0 0 0", "0 0 0 0 3 1 0 0 0"});
  levels::ExploreResult r = measure(liveLevel(board, 7), 20);
  ASSERT_TRUE(r.complete) << r.error;
  EXPECT_EQ(r.shortest, 9);
  EXPECT_EQ(r.solution, "NNNENWWWW");
  EXPECT_EQ(r.shortestCount, 2);
  EXPECT_GT(r.irreversible, 0u);
  EXPECT_EQ(r.fatal, 0u);
  EXPECT_EQ(r.decisive.size(), 9u);
  EXPECT_TRUE(has(r.changedPieces, 22));  // the rock, at row 2 column 4
  EXPECT_GT(r.randomWin, 0.0);
  EXPECT_LT(r.randomWin, 0.5);
}

TEST(Explore, TheWallCannonsMakeTheFirstStepsDecisive) {
  // Level 50 (a board that never changes): diagonal chasers under two wall cannons' fire.
  rt::World w(scenario::shippedAssets(), 1);
  std::string error;
  ASSERT_TRUE(levels::startLevel(w, 50, false, error)) << error;
  levels::ExploreResult r = measure(w, 12);
  ASSERT_TRUE(r.complete) << r.error;
  EXPECT_EQ(r.shortest, 9);
  EXPECT_GT(r.fatal, 0u);
  EXPECT_NE(r.decisive.find('!'), std::string::npos);
  EXPECT_LE(r.firstMovesWin, r.firstMoves);
}

}  // namespace
