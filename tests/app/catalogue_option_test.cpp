// --catalogue FILE: the game plays another catalogue of the same format, and refuses a broken one
// before anything runs or is written.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "run_program.h"

namespace {

const char* kBoard =
    "level 1\nmoves 3 hard 3 camera 4 4 size 11 facing left\ngrid\n"
    "0 0 0 0 0 0 0 0 0\n0 0 0 0 2 0 0 0 0\n0 0 0 0 1 0 0 0 0\n0 0 0 0 1 0 0 0 0\n"
    "0 0 0 0 3 0 0 0 0\n0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0\n"
    "0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0\nend\n";

TEST(CatalogueOption, PlaysABoardOfItsOwn) {
  TempFolder work;
  writeFile(work.file("levels.txt"), kBoard);
  ProgramRun r =
      runNinecells({"run", "--headless", "--catalogue", work.file("levels.txt"), "--script", "-"},
                   "wait 5.5\ndump\n");
  ASSERT_EQ(r.status, 0) << r.err;
  nlohmann::json d = nlohmann::json::parse(r.out);
  EXPECT_EQ(d["controller"]["movesRemaining"], 3);
  int floors = 0;
  for (const auto& o : d["objects"]) floors += o["tag"] == "Space";
  EXPECT_EQ(floors, 3);
}

TEST(CatalogueOption, ABrokenCatalogueStopsTheGameAndWritesNothing) {
  struct Case {
    const char* change;  // what replaces "0 0 0 0 2 0 0 0 0" in the board
    const char* message;
  };
  const Case cases[] = {
      {"0 0 0 0 0 0 0 0 0", "no exit"},
      {"0 0 0 0 2 0 0 0 99", "cell 17 (row 1, column 8)"},
      {"0 0 0 0 2 0 0 0", "row"},
  };
  for (const Case& c : cases) {
    TempFolder work;
    std::string text = kBoard;
    text.replace(text.find("0 0 0 0 2 0 0 0 0"), 17, c.change);
    writeFile(work.file("levels.txt"), text);
    ProgramRun r = runNinecells({"run", "--headless", "--catalogue", work.file("levels.txt"),
                                 "--settings", work.file("settings.txt"), "--script", "-"},
                                "wait 1\ndump\n");
    EXPECT_NE(r.status, 0) << c.change;
    EXPECT_NE(r.err.find(work.file("levels.txt") + ":"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("level 1"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;
    EXPECT_FALSE(std::filesystem::exists(work.file("settings.txt")));
  }
}

}  // namespace
