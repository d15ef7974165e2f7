// My levels from the outside: the headless driver's type and clipboard lines, the dump's copies
// and documents, and mylevels.txt kept beside the settings file, through the real program.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "run_program.h"

namespace {

// Keeps the first line of the output. Without a newline find gives npos, and substr then keeps the
// whole text.
std::string codeOf(int level) {
  ProgramRun r = runNinecells({"code", std::to_string(level)}, "");
  EXPECT_EQ(r.status, 0) << r.err;
  return r.out.substr(0, r.out.find('\n'));
}

// Trailing newlines go first, or the last line would be empty. With a single dump rfind finds
// nothing and gives npos; adding 1 wraps to 0, so the whole text is parsed.
nlohmann::json lastDump(const ProgramRun& r) {
  std::string out = r.out;
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return nlohmann::json::parse(out.substr(out.rfind('\n') + 1));
}

// The steps that open the tab of own levels. It ends in a newline, so each test can append its
// lines directly.
const char* kOpenTab = "wait 4\nkey escape\nwait 1\npress MenuButton4\n";

TEST(MyLevelsProgram, APastedLevelIsKeptBesideTheSettingsAndProgressIsNot) {
  TempFolder work;
  const std::string settings = work.path() + "/settings.txt";
  const std::string code = codeOf(15);
  // Pastes the code from the clipboard, renames the new first row, then opens it in the editor and
  // keeps it unchanged. The name and the code must both survive that round trip.
  ProgramRun r = runNinecells(
      {"run", "--headless", "--settings", settings, "--script", "-"},
      std::string(kOpenTab) + "clipboard see " + code + "\npress MakerPaste\nframes 2\n" +
          "press MakerRow0\npress MakerRename\ntype Castle\nkey enter\nframes 2\n" +
          "press MakerEdit\npress MakerKeep\ndump\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string kept = readFile(work.path() + "/mylevels.txt");
  EXPECT_NE(kept.find(code + " 0 0 Castle\n"), std::string::npos) << kept;
  nlohmann::json dump = lastDump(r);
  // The dump's copy and the file must agree byte for byte.
  EXPECT_EQ(dump["documents"]["mylevels.txt"].get<std::string>(), kept);

  // Played and left: the settings file holds what it did before the tab was opened.
  ProgramRun again = runNinecells(
      {"run", "--headless", "--settings", settings, "--script", "-"},
      std::string(kOpenTab) + "press MakerRow0\npress MakerPlay\nwait 3\nswipe north\nwait 1\n" +
          "press LevelsButton\npress MenuButton1\npress Level1\nwait 2\n");
  ASSERT_EQ(again.status, 0) << again.err;
  // The pasted level has the number 15, so if playing it counted as progress, that number would
  // appear as the current level.
  EXPECT_EQ(readFile(settings).find("CurrentLevel 15"), std::string::npos) << readFile(settings);
  // Playing must leave the list of levels untouched as well.
  EXPECT_EQ(readFile(work.path() + "/mylevels.txt"), kept);
}

TEST(MyLevelsProgram, ALineThatCannotBeReadIsSaidAndKept) {
  TempFolder work;
  const std::string settings = work.path() + "/settings.txt";
  writeFile(work.path() + "/mylevels.txt", "not a level\n");
  ProgramRun r = runNinecells(
      {"run", "--headless", "--settings", settings, "--script", "-"},
      std::string(kOpenTab) + "press MakerNew\npress MakerKeep\npress MakerBack\ndump\n");
  ASSERT_EQ(r.status, 0) << r.err;
  // The bad line is reported with its number but does not stop the program, which still ends with
  // status 0.
  EXPECT_NE(r.err.find("mylevels.txt:1: "), std::string::npos) << r.err;
  const std::string kept = readFile(work.path() + "/mylevels.txt");
  EXPECT_NE(kept.find("My level 1\n"), std::string::npos) << kept;
  // Keeping a new level writes the file again, and the unreadable line must come through that, so
  // no text of the player's is lost.
  EXPECT_NE(kept.find("not a level\n"), std::string::npos) << kept;
}

TEST(MyLevelsProgram, ShareCopiesTheCodeOfAProvenLevel) {
  ProgramRun r = runNinecells({"run", "--headless", "--script", "-"},
                              std::string(kOpenTab) +
                                  "press MakerNew\npress MakerProve\nwait 20\npress MakerBack\n"
                                  "press MakerRow0\npress MakerShare\npress MakerCopy\ndump\n");
  ASSERT_EQ(r.status, 0) << r.err;
  nlohmann::json dump = lastDump(r);
  // Must be fatal: the next line reads the first entry and needs it to exist.
  ASSERT_EQ(dump["copies"].size(), 1u) << dump["copies"];
  const std::string code = dump["copies"][0].get<std::string>();
  // Solving the code in a separate run shows that it carries the whole level by itself.
  ProgramRun solved = runNinecells({"solve", "--level", code}, "");
  EXPECT_EQ(solved.status, 0) << solved.err;
  EXPECT_NE(solved.out.find("solved in 7 moves"), std::string::npos) << solved.out;
}

}  // namespace
