// --catalogue FILE: the game plays another catalogue of the same format, and refuses a broken one
// before anything runs or is written.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>

#include "run_program.h"

namespace {

// One level of 11 rows of 9 cells. The 2 is the exit, in row 1, column 4, counting from 0. No
// other row holds a 2, so the test of broken catalogues can find this row by its text.
const char* kBoard =
    "level 1\nmoves 3 hard 3 camera 4 4 size 11 facing left\ngrid\n"
    "0 0 0 0 0 0 0 0 0\n0 0 0 0 2 0 0 0 0\n0 0 0 0 1 0 0 0 0\n0 0 0 0 1 0 0 0 0\n"
    "0 0 0 0 3 0 0 0 0\n0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0\n"
    "0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0\nend\n";

TEST(CatalogueOption, PlaysABoardOfItsOwn) {
  TempFolder work;
  writeFile(work.file("levels.txt"), kBoard);
  // A first start takes 5.35 s before the level is live, so the dump at 5.5 s shows the board in
  // play with its moves untouched.
  ProgramRun r =
      runNinecells({"run", "--headless", "--catalogue", work.file("levels.txt"), "--script", "-"},
                   "wait 5.5\ndump\n");
  ASSERT_EQ(r.status, 0) << r.err;
  nlohmann::json d = nlohmann::json::parse(r.out);
  EXPECT_EQ(d["controller"]["movesRemaining"], 3);
  int floors = 0;
  // Each comparison adds 0 or 1. The object is const, so indexing does not create a missing key:
  // every dumped object must have a tag.
  for (const auto& o : d["objects"]) floors += o["tag"] == "Space";
  EXPECT_EQ(floors, 3);
}

TEST(CatalogueOption, ABrokenCatalogueStopsTheGameAndWritesNothing) {
  struct Case {
    const char* change;  // what replaces "0 0 0 0 2 0 0 0 0" in the board
    const char* message;
  };
  // Each case spoils one thing: the exit is gone, a cell holds 99, or the row has 8 cells instead
  // of 9. Cells are numbered from 0 along the rows, so row 1, column 8 is 1 * 9 + 8 = 17.
  const Case cases[] = {
      {"0 0 0 0 0 0 0 0 0", "no exit"},
      {"0 0 0 0 2 0 0 0 99", "cell 17 (row 1, column 8)"},
      {"0 0 0 0 2 0 0 0", "row"},
  };
  for (const Case& c : cases) {
    TempFolder work;
    std::string text = kBoard;
    // 17 is the length of the old row, 9 digits and 8 spaces. The new text may be longer or
    // shorter, as the line end after it is left alone.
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

// What is no catalogue at all is refused at once, naming the file, with status 1: nothing is
// read without bound, nothing waits on a FIFO, no level is played as walls.
TEST(CatalogueOption, WhatIsNoCatalogueIsRefusedNamingTheFile) {
  struct Case {
    const char* name;
    // A function, because the path depends on a folder that exists only once the loop reaches the
    // case. It also creates what the path names, where the case needs that.
    std::function<std::string(const TempFolder&)> make;  // the path to give
    const char* said;
  };
  const Case cases[] = {
      {"a folder", [](const TempFolder& w) { return w.path(); }, "is a folder"},
      {"an empty file",
       [](const TempFolder& w) {
         writeFile(w.file("levels.txt"), "");
         return w.file("levels.txt");
       },
       "is empty"},
      {"a file of only comments",
       [](const TempFolder& w) {
         // Not empty by size, so this gets past the check for an empty file and must be caught for
         // having no level.
         writeFile(w.file("levels.txt"), "# levels to come\n\n");
         return w.file("levels.txt");
       },
       "holds no level"},
      {"a device without end", [](const TempFolder&) { return std::string("/dev/zero"); },
       "is not a regular file"},
      {"a FIFO with no writer",
       [](const TempFolder& w) {
         // Opening a FIFO to read blocks until a writer comes, so the kind of file has to be
         // checked before such an open. Mode 0600 lets the owner read it, so permissions are not
         // what refuses it.
         mkfifo(w.file("fifo").c_str(), 0600);
         return w.file("fifo");
       },
       "is not a regular file"},
      {"a file larger than 4 MB",
       [](const TempFolder& w) {
         // The board in front is valid and the filler is one long comment, so the size alone can
         // be the reason for refusal: 4 << 20 is 4194304 bytes, and the board's own length takes
         // the file past that.
         writeFile(w.file("levels.txt"), std::string(kBoard) + std::string(4 << 20, '#'));
         return w.file("levels.txt");
       },
       "is larger than 4 MB"},
      {"a missing file", [](const TempFolder& w) { return w.file("none.txt"); },
       "cannot be read: No such file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder work;
    const std::string path = c.make(work);
    ProgramRun r = runNinecells({"run", "--headless", "--catalogue", path, "--settings",
                                 work.file("settings.txt"), "--script", "-"},
                                "dump\n");
    // A program stuck on the FIFO or reading /dev/zero without end would show here.
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.status, 1) << r.err;
    // rfind with position 0 can match only at the start, so this tests that the message begins
    // with the program's name and the path.
    EXPECT_EQ(r.err.rfind("ninecells: " + path + ": ", 0), 0u) << "FILE: first: " << r.err;
    EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;
    EXPECT_FALSE(std::filesystem::exists(work.file("settings.txt")));
  }
}

// A byte-order mark at the start is skipped; a byte that cannot be printed is shown escaped.
TEST(CatalogueOption, AByteOrderMarkIsSkippedAndUnprintableBytesEscaped) {
  TempFolder work;
  writeFile(work.file("levels.txt"), "\xEF\xBB\xBF" + std::string(kBoard));
  ProgramRun r = runNinecells(
      {"run", "--headless", "--catalogue", work.file("levels.txt"), "--script", "-"}, "dump\n");
  EXPECT_EQ(r.status, 0) << r.err;

  // Here the byte-order mark is inside a word, not at the start, so it is shown and not skipped.
  // The escape byte would otherwise reach the terminal as the start of a colour sequence, and 0xFF
  // is never valid in UTF-8, so it is shown as a single byte.
  writeFile(work.file("levels.txt"), "lev\x1b[31mel\xff\xEF\xBB\xBF 1\n");
  r = runNinecells({"run", "--headless", "--catalogue", work.file("levels.txt"), "--script", "-"},
                   "dump\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("found 'lev\\x1B[31mel\\xFF\\u{FEFF}'"), std::string::npos) << r.err;
}

}  // namespace
