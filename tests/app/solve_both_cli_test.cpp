// `solve LEVEL --both`: each mode's answer in the lines a search of that mode alone prints, then
// how they were reached; with --hard or --moves it is refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_program.h"

namespace {

TEST(SolveBothCli, PrintsEachModeAsItsOwnSearchWould) {
  ProgramRun both = runNinecells({"solve", "3", "--both", "--threads", "2"}, "");
  ASSERT_EQ(both.status, 0) << both.err;
  struct Mode {
    const char* name;
    std::vector<std::string> args;
  };
  for (const Mode& m : {Mode{"normal", {"solve", "3", "--threads", "2"}},
                        Mode{"hard", {"solve", "3", "--hard", "--threads", "2"}}}) {
    ProgramRun own = runNinecells(m.args, "");
    ASSERT_EQ(own.out.rfind("level 3 " + std::string(m.name) + ": solved in 8 moves", 0), 0u)
        << own.out;
    // The answer line and the nodes explored, as the mode's own search gives them.
    const std::string answer = own.out.substr(0, own.out.find(", worlds"));
    EXPECT_NE(both.out.find(answer), std::string::npos) << both.out << "\nwanted\n" << answer;
  }
  EXPECT_NE(both.out.find("\none search answered both modes"), std::string::npos) << both.out;

  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"solve", "3", "--both", "--hard"}, {"solve", "3", "--both", "--moves", "9"}}) {
    ProgramRun r = runNinecells(args, "");
    EXPECT_EQ(r.status, 2) << args.back();
    EXPECT_NE(r.err.find("--both takes each mode's own limit"), std::string::npos) << r.err;
  }
}

}  // namespace
