// The solver on small boards whose answers are known, and the streams that let it play every
// outcome of the chasers' picks.
#include "tools/solver/solver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../game/scenario.h"
#include "tools/solver/picks.h"
#include "tools/solver/verify.h"

namespace {

rt::World liveLevel(const std::string& catalogueText, int level, bool hard = false) {
  rt::World w(scenario::assetsWithLevels(catalogueText), 1);
  std::string error;
  EXPECT_TRUE(levels::startLevel(w, level, hard, error)) << error;
  return w;
}

std::vector<std::string> swipes(const std::string& s) {
  std::vector<std::string> out;
  for (char c : s) out.push_back(std::string(1, c));
  return out;
}

TEST(Picks, StreamsFallOnTheSidesAskedFor) {
  for (const std::vector<bool>& sides : {std::vector<bool>{},
                                         {true},
                                         {false, true, true},
                                         {true, false, true, false, false, true},
                                         std::vector<bool>(17, true)}) {
    rt::Random r = levels::streamWithSides(sides);
    rt::Random before = r;
    for (bool side : sides) EXPECT_EQ(levels::drawSide(r), side);
    std::vector<bool> seen;
    EXPECT_EQ(levels::drawsBetween(before, r, seen), static_cast<int>(sides.size()));
    EXPECT_EQ(seen, sides);
  }
}

TEST(Solver, LevelOneInTwoMoves) {
  for (bool hard : {false, true}) {
    rt::World w(scenario::shippedAssets(), 1);
    std::string error;
    ASSERT_TRUE(levels::startLevel(w, 1, hard, error)) << error;
    levels::SolveResult r = levels::solveFrom(w, {.threads = 2});
    EXPECT_TRUE(r.solved);
    EXPECT_EQ(r.solution, "NN");
    EXPECT_TRUE(r.error.empty()) << r.error;
  }
}

TEST(Solver, TheOnlyWinPushesTheRockIntoTheWater) {
  // The pool cuts the exit off; the rock beside it is the only way across.
  const std::string board =
      scenario::levelText(7, 20,
                          {"0 0 0 0 0 0 0 0 0", "0 0 2 11 1 1 0 0 0", "0 0 0 0 12 1 0 0 0",
                           "0 0 0 0 1 1 0 0 0", "0 0 0 0 3 1 0 0 0"});
  levels::SolveResult r = levels::solveFrom(liveLevel(board, 7), {.threads = 2});
  ASSERT_TRUE(r.solved) << r.error;
  EXPECT_EQ(r.solution, "NNNENWWWW");
  // The same board without the rock cannot be won at all, and the search says so.
  std::string noRock = board;
  noRock.replace(noRock.find(" 12 "), 4, " 1 ");
  levels::SolveResult none = levels::solveFrom(liveLevel(noRock, 7), {.threads = 2});
  EXPECT_FALSE(none.solved);
  EXPECT_TRUE(none.exhausted);
}

TEST(Solver, EveryOutcomeOfABlockedChasersPickIsPlayed) {
  // The chaser's way south is walled: each turn it picks west or east at random.
  const std::string board =
      scenario::levelText(22, 20,
                          {"0 0 0 0 0 0 0 0 0", "0 0 0 0 2 0 0 0 0", "0 1 1 1 1 1 1 1 0",
                           "0 1 1 1 20 1 1 1 0", "0 0 0 0 0 0 0 0 0", "0 0 0 1 3 1 0 0 0"});
  rt::World w = liveLevel(board, 22);
  std::vector<levels::Outcome> outs = levels::everyOutcome(w, 'W');
  ASSERT_EQ(outs.size(), 2u);
  EXPECT_FALSE(levels::stateHash(outs[0].world) == levels::stateHash(outs[1].world));
  // A board without chasers draws nothing: one outcome.
  rt::World one(scenario::shippedAssets(), 1);
  std::string error;
  ASSERT_TRUE(levels::startLevel(one, 1, false, error)) << error;
  EXPECT_EQ(levels::everyOutcome(one, 'N').size(), 1u);
}

TEST(Solver, ASequenceThatWinsOnlyForSomePicksIsRejected) {
  // The chaser stands behind a block; whether it comes round by the west or the east is its
  // random pick. Going straight for the exit wins if it picks east, and is caught if it picks
  // west; there is no way that wins whatever it picks.
  const std::string board =
      scenario::levelText(22, 20,
                          {"0 0 0 0 0 0 0 0 0", "0 0 0 0 0 0 0 0 0", "0 0 2 1 20 1 0 0 0",
                           "0 0 1 1 9 1 0 0 0", "0 0 1 1 3 1 0 0 0"});
  const std::string lucky = "WWNN";
  int wins = 0, losses = 0;
  auto catalogue = scenario::assetsWithLevels(board);
  for (std::uint64_t seed = 1; seed <= 24; ++seed)
    (levels::replaySolution(catalogue, 22, false, swipes(lucky), seed).empty() ? wins : losses)++;
  EXPECT_GT(wins, 0);
  EXPECT_GT(losses, 0);
  levels::SolveResult r = levels::solveFrom(liveLevel(board, 22), {.threads = 2});
  EXPECT_FALSE(r.solved) << r.solution;
  EXPECT_TRUE(r.exhausted);
}

TEST(Replay, SaysHowAStoredSolutionFails) {
  auto assets = scenario::shippedAssets();
  EXPECT_EQ(levels::replaySolution(assets, 1, false, swipes("NN"), 3), "");
  EXPECT_EQ(levels::replaySolution(assets, 1, false, swipes("N"), 3),
            "the solution ends without a win");
  EXPECT_EQ(levels::replaySolution(assets, 1, false, swipes("NEN"), 3), "");  // E is blocked
  // Level 5 with a torch lit and put out again: the moves run out with the exit shut.
  EXPECT_EQ(levels::replaySolution(assets, 5, false, swipes("NSNSN"), 3), "lost at swipe 5 (N)");
}

}  // namespace
