// Share codes on the command line: `code LEVEL` prints one, `run --level CODE` and
// `solve --level CODE` play and solve it in place of the shipped level of its number, and a
// damaged code or a bad argument is refused with a message and exit status 2.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "run_program.h"

namespace {

// Level 7 of our own: three steps north from the start to the exit, three moves.
const char* kBoard =
    "level 7\nmoves 3 hard 3 camera 4 4 size 11 facing left\ngrid\n"
    "0 0 0 0 0 0 0 0 0\n0 0 0 0 2 0 0 0 0\n0 0 0 0 1 0 0 0 0\n0 0 0 0 1 0 0 0 0\n"
    "0 0 0 0 3 0 0 0 0\n0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0\n"
    "0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0\nsolution normal N N N\nend\n";

// Also leaves levels.txt in the folder, holding level 7 alone, which the last case of the second
// test relies on. Exactly one newline is cut off; a second one would stay in the code and fail the
// check for spaces and newlines.
std::string codeOf(const TempFolder& work) {
  writeFile(work.file("levels.txt"), kBoard);
  ProgramRun r = runNinecells({"code", "7", "--catalogue", work.file("levels.txt")}, "");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(r.err.empty()) << r.err;
  EXPECT_EQ(r.out.back(), '\n');
  return r.out.substr(0, r.out.size() - 1);
}

TEST(ShareCodeCli, ACodePlaysAndSolvesInPlaceOfTheShippedLevel) {
  TempFolder work;
  const std::string code = codeOf(work);
  // The code has to be a single word, to be passed on as one argument.
  ASSERT_EQ(code.find_first_of(" \n"), std::string::npos) << code;

  // The wait of 5.5 s lets the level go live before the first dump. Each swipe then has a second
  // or more to finish, and three steps north use up all three moves and reach the exit.
  ProgramRun play = runNinecells(
      {"run", "--headless", "--level", code, "--script", "-"},
      "wait 5.5\ndump\nswipe north\nwait 1\nswipe north\nwait 1\nswipe north\nwait 2\ndump\n");
  ASSERT_EQ(play.status, 0) << play.err;
  // Splits the two dumps at the first newline. The parser skips the newline at the end but rejects
  // any further text, so exactly two dumps are expected.
  std::size_t newline = play.out.find('\n');
  nlohmann::json start = nlohmann::json::parse(play.out.substr(0, newline));
  nlohmann::json end = nlohmann::json::parse(play.out.substr(newline + 1));
  EXPECT_EQ(start["controller"]["LevelNumber"], 7);
  EXPECT_EQ(start["controller"]["movesRemaining"], 3);
  int floors = 0;
  for (const auto& o : start["objects"]) floors += o["tag"] == "Space";
  EXPECT_EQ(floors, 3) << "the shipped level 7 was built, not the code's";
  EXPECT_EQ(end["controller"]["winbool"], true);

  ProgramRun solve = runNinecells({"solve", "--level", code, "--threads", "2"}, "");
  EXPECT_EQ(solve.status, 0) << solve.err;
  // Only the start of the output is fixed, so more lines may follow.
  EXPECT_EQ(solve.out.rfind("level 7 normal: solved in 3 moves: N N N\n", 0), 0u) << solve.out;
}

TEST(ShareCodeCli, DamagedCodesAndBadArgumentsAreRefused) {
  TempFolder work;
  const std::string code = codeOf(work);
  // Two characters short, so the code can no longer be complete.
  const std::string cut = code.substr(0, code.size() - 2);
  struct Case {
    std::vector<std::string> args;
    // 2 for a fault in the arguments, the code included; 1 when the arguments are good but the
    // catalogue cannot be read or lacks the level.
    int status;
    const char* message;
  };
  // A code begins with its version, so a changed first character is reported as version '2', and
  // '!' is outside the characters a code may use. In the last case the file can be read but holds
  // only level 7, not 9.
  const Case cases[] = {
      {{"run", "--headless", "--level", cut}, 2, "ninecells: --level: the share code is cut short"},
      {{"run", "--headless", "--level", "2" + code.substr(1)}, 2, "version '2'"},
      {{"run", "--level", code + "!"}, 2, "('!') is not one of"},  // before any window opens
      {{"run", "--headless", "--level"}, 2, "--level needs a value"},
      {{"run", "--headless", "--level="}, 2, "--level needs a share code"},
      {{"run", "--headless", "--level", code, "--settings", work.file("settings.txt")},
       2,
       "takes no --settings"},
      {{"solve", "--level", cut}, 2, "ninecells: --level: the share code is cut short"},
      {{"solve", "3", "--level", code}, 2, "not both"},
      {{"solve", "--level"}, 2, "--level needs a share code"},
      {{"code"}, 2, "code needs a level number"},
      {{"code", "121"}, 2, "from 1 to 120, not 121"},
      {{"code", "3", "--hard"}, 2, "unknown option '--hard' for code"},
      {{"code", "3", "--catalogue", work.file("none.txt")}, 1, "none.txt: cannot be read"},
      {{"code", "9", "--catalogue", work.file("levels.txt")}, 1, "levels.txt has no level 9"},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& a : c.args) shown += a + " ";
    // All cases get a script that would dump, so a headless run that was wrongly accepted would
    // show up as output.
    ProgramRun r = runNinecells(c.args, "wait 1\ndump\n");
    EXPECT_EQ(r.status, c.status) << shown << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << shown << r.err;
    EXPECT_TRUE(r.out.empty()) << shown << r.out;
  }
  // One case names this file along with a code, and refusing it must not create the file.
  EXPECT_FALSE(std::filesystem::exists(work.file("settings.txt")));
}

}  // namespace
