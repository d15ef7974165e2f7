// One search answering both modes: where the start boards agree in play, the answer read for the
// mode with fewer moves is the one its own search gives, solution and nodes alike, whether its
// limit leaves room, is just enough, or is too few; where they differ, each mode is searched.
#include "tools/solver/both_modes.h"

#include <gtest/gtest.h>

#include <string>

#include "../game/scenario.h"

namespace {

// The pool cuts the exit off; the rock beside it is the only way across, in nine swipes.
const std::string kRockBoard =
    scenario::levelText(7, 20,
                        {"0 0 0 0 0 0 0 0 0", "0 0 2 11 1 1 0 0 0", "0 0 0 0 12 1 0 0 0",
                         "0 0 0 0 1 1 0 0 0", "0 0 0 0 3 1 0 0 0"});

rt::World live(const std::string& catalogueText, int level, bool hard, int moves = 0) {
  rt::World w(scenario::assetsWithLevels(catalogueText), 1);
  std::string error;
  EXPECT_TRUE(levels::startLevel(w, level, hard, error)) << error;
  if (moves > 0) levels::setMovesRemaining(w, moves);
  return w;
}

void expectSame(const levels::SolveResult& got, const levels::SolveResult& own,
                const std::string& what) {
  EXPECT_EQ(got.solved, own.solved) << what;
  EXPECT_EQ(got.solution, own.solution) << what;
  EXPECT_EQ(got.exhausted, own.exhausted) << what;
  EXPECT_EQ(got.nodes, own.nodes) << what;
  EXPECT_EQ(got.error, own.error) << what;
}

TEST(BothModes, OneSearchGivesEachModeItsOwnAnswer) {
  const levels::SolveOptions two{.threads = 2};
  struct Case {
    int normalMoves, hardMoves;
  };
  // Room to spare, just enough (the winning swipe spends the last move), one too few, far too
  // few; and the normal game the shorter one.
  for (Case c : {Case{20, 12}, Case{20, 9}, Case{20, 8}, Case{20, 3}, Case{8, 20}}) {
    std::string text = kRockBoard;
    text.replace(text.find(" hard 20 "), 9, " hard " + std::to_string(c.hardMoves) + " ");
    rt::World normal = live(text, 7, false, c.normalMoves);
    rt::World hard = live(text, 7, true, c.hardMoves);
    const std::string what =
        "moves " + std::to_string(c.normalMoves) + ", hard " + std::to_string(c.hardMoves);
    levels::BothModes both = levels::solveBothModes(normal, hard, two);
    EXPECT_TRUE(both.shared) << what << ": " << both.why;
    expectSame(both.normal, levels::solveFrom(normal, two), what + ", normal");
    expectSame(both.hard, levels::solveFrom(hard, two), what + ", hard");
  }
}

TEST(BothModes, ShippedLevelsAsTheirOwnSearches) {
  // Level 3 has two spare moves in normal mode; level 15's chasers make a node of many worlds.
  const levels::SolveOptions two{.threads = 2};
  for (int level : {3, 15}) {
    levels::BothModes both = levels::solveLevelBothModes(scenario::shippedAssets(), level, two);
    EXPECT_TRUE(both.shared) << level << ": " << both.why;
    expectSame(both.hard, levels::solveLevel(scenario::shippedAssets(), level, true, two),
               "level " + std::to_string(level) + " hard");
    expectSame(both.normal, levels::solveLevel(scenario::shippedAssets(), level, false, two),
               "level " + std::to_string(level) + " normal");
  }
}

TEST(BothModes, BoardsThatDifferInPlayAreSearchedEach) {
  // Without the rock the pool cannot be crossed: the two start boards are not the same game.
  std::string noRock = kRockBoard;
  noRock.replace(noRock.find(" 12 "), 4, " 1 ");
  rt::World normal = live(kRockBoard, 7, false);
  rt::World hard = live(noRock, 7, true);
  levels::BothModes both = levels::solveBothModes(normal, hard, {.threads = 2});
  EXPECT_FALSE(both.shared) << both.why;
  EXPECT_TRUE(both.normal.solved);
  EXPECT_FALSE(both.hard.solved);
  EXPECT_TRUE(both.hard.exhausted);
}

}  // namespace
