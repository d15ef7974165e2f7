// The shipped catalogue keeps every fact it must, and each kind of departure is named.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "board/catalogue.h"
#include "tools/solver/verify.h"

namespace {

// Loads the shipped catalogue afresh for each check and runs the fact and camera checkers over it,
// comparing their reports as text. The untouched catalogue must give empty reports. The other
// tests alter one level in a copy and expect the report to name that departure.
const std::string kShipped = std::string(NC_ASSETS_DIR) + "/" + game::kCatalogueAsset;

game::Catalogue shipped() {
  game::Catalogue c;
  std::string error;
  // A failed load is recorded but does not stop the helper: gtest's ASSERT macros need a void
  // function, so the caller still gets a catalogue back.
  EXPECT_TRUE(game::loadCatalogueFile(kShipped, c, error)) << error;
  return c;
}

// No lines give an empty string, so comparing with "" means nothing was reported; otherwise every
// line ends in a newline.
std::string joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\n";
  return s;
}

TEST(CatalogueFacts, TheShippedCatalogueKeepsThemAll) {
  game::Catalogue c = shipped();
  ASSERT_EQ(c.size(), 120u);
  EXPECT_EQ(joined(levels::checkCatalogueFacts(c)), "");
  EXPECT_EQ(joined(levels::checkCameraViews(c)), "");
}

game::Catalogue changed(const std::function<void(game::LevelEntry&)>& change, int level) {
  game::Catalogue c = shipped(), out;
  // Each entry is taken by value, so the change touches only the copy that is added; a level
  // number that matches nothing leaves the catalogue as shipped.
  for (game::LevelEntry e : c.entries()) {
    if (e.number == level) change(e);
    out.add(e);
  }
  return out;
}

TEST(CatalogueFacts, EachDepartureIsNamed) {
  struct Case {
    const char* what;
    int level;
    std::function<void(game::LevelEntry&)> change;
    std::string expected;  // a line of the report
  };
  // Level 104 has 99 moves and 50 hard, a gap of 49, so giving level 30 its hardMoves + 49 ties
  // it.
  const std::vector<Case> cases = {
      {"a telling row", 104, [](game::LevelEntry& e) { e.moves = 98; },
       "level 104: its numbers must be moves 99 hard 50 camera 4 4 size 11 facing right"},
      {"a given grid", 50, [](game::LevelEntry& e) { e.grid[10] = 1; },
       "level 50: its board is fixed, but cell 10 differs"},
      {"facing", 3, [](game::LevelEntry& e) { e.facesLeft = !e.facesLeft; }, "faces left on"},
      {"a second k of 5", 3, [](game::LevelEntry& e) { e.k = 5; },
       "level 3: k is 5, which only level 2 has"},
      {"a gap as wide as level 104's", 30, [](game::LevelEntry& e) { e.moves = e.hardMoves + 49; },
       "the widest gap between the modes is on level 30 and others, not on level 104 alone"},
      {"a cell count", 7, [](game::LevelEntry& e) { e.grid.resize(100); },
       "level 7: its grid holds 100 cells; level 1 has 100, every other level 99 or 102"},
      {"a tile used too early", 3, [](game::LevelEntry& e) { e.grid[40] = 11; },
       "code 11 is first used on level 3 and on 24 levels, not first on level 46 and on 23"},
      {"a missing solution", 9, [](game::LevelEntry& e) { e.solutionHard.clear(); },
       "level 9: a stored solution is missing"},
  };
  for (const Case& k : cases) {
    std::string report = joined(levels::checkCatalogueFacts(changed(k.change, k.level)));
    // Searches for the line instead of comparing the whole report, since one change may break
    // several facts.
    EXPECT_NE(report.find(k.expected), std::string::npos) << k.what << ":\n" << report;
  }
}

TEST(CatalogueFacts, ABoardOutsideTheViewIsNamed) {
  // Level 1 zooms in to a view six cells high: a floor tile in the corner lies outside it.
  game::Catalogue c = changed([](game::LevelEntry& e) { e.grid[9] = 1; }, 1);
  EXPECT_EQ(joined(levels::checkCameraViews(c)),
            "level 1: cell 9 (row 1, column 0) lies outside the camera's view\n");
}

}  // namespace
