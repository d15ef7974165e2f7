// A shared level plays as the level it was made from: a sample of cheap shipped levels, each
// put from its share code into a game whose catalogue is otherwise empty, solves to the length
// of its stored shortest solution. scripts/share_code_solve_all.sh does all 120 with the program.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../game/scenario.h"
#include "assembly/game_assets.h"
#include "board/game_data.h"
#include "board/share_code.h"
#include "tools/solver/solver.h"

namespace {

TEST(ShareCodeSolve, ASampleOfLevelsSolveToTheirStoredLengthFromTheirCodes) {
  const game::Catalogue& shipped =
      dynamic_cast<const game::GameData&>(*scenario::shippedAssets()->extension).catalogue;
  // Two starts and 100 cells (5), 102 cells (7), a chest (120), and a few others, all cheap.
  for (int number : {5, 7, 16, 31, 61, 71, 106, 120}) {
    const game::LevelEntry* entry = shipped.find(number);
    ASSERT_NE(entry, nullptr) << number;
    game::LevelEntry shared;
    std::string error;
    ASSERT_TRUE(game::readShareCode(game::writeShareCode(*entry), shared, error)) << error;
    auto assets = std::make_shared<rt::Assets>(*scenario::assetsWithLevels(""));
    game::putLevel(*assets, shared);
    levels::SolveResult r = levels::solveLevel(assets, number, false, {.threads = 2});
    EXPECT_TRUE(r.solved) << number << ": " << r.error;
    EXPECT_EQ(r.solution.size(), entry->solutionNormal.size()) << number;
  }
}

}  // namespace
