// Share codes: every shipped level read back from its code as it was, and damaged codes refused
// with a message saying what is wrong, leaving the level being read into as it was.
#include "board/share_code.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "board/catalogue.h"
#include "shipped_catalogue.h"

namespace {

using game::Catalogue;
using game::LevelEntry;

using scenario::shippedCatalogue;

// Accepts ASCII letters, digits, '-' and '_', so the '+', '/' and '=' of plain base64 fail. An
// empty string passes.
bool isUrlSafe(const std::string& code) {
  for (char ch : code) {
    bool ok = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') ||
              ch == '-' || ch == '_';
    if (!ok) return false;
  }
  return true;
}

TEST(ShareCode, EveryShippedLevelReadsBackAsItWas) {
  Catalogue shipped = shippedCatalogue();
  ASSERT_EQ(shipped.size(), 120u);
  std::set<std::string> codes;
  for (const LevelEntry& level : shipped.entries()) {
    const std::string code = game::writeShareCode(level);
    EXPECT_EQ(code[0], game::kShareCodeVersion);
    EXPECT_TRUE(isUrlSafe(code)) << code;
    // A second write must give the same text, so nothing in a code may vary from call to call.
    EXPECT_EQ(game::writeShareCode(level), code) << "level " << level.number;
    LevelEntry back;
    std::string error;
    // Asserted, because a refused read leaves nothing in back worth comparing.
    ASSERT_TRUE(game::readShareCode(code, back, error))
        << "level " << level.number << ": " << error;
    EXPECT_EQ(back, level) << "level " << level.number << ": " << code;
    // A set drops repeats, so the size of 120 checked after the loop also proves that no two
    // levels share a code.
    codes.insert(code);
  }
  EXPECT_EQ(codes.size(), 120u);
}

TEST(ShareCode, EveryShippedLevelPassesTheCatalogueChecksWrittenOut) {
  const Catalogue shipped = shippedCatalogue();
  for (const LevelEntry& level : shipped.entries()) {
    std::string error;
    EXPECT_TRUE(game::checkLevelEntry(level, error)) << error;
    Catalogue again;
    // The level is written as catalogue text and parsed again, so a field lost or rounded on the
    // way shows in the comparison below.
    ASSERT_TRUE(game::parseCatalogue(game::formatCatalogueEntry(level), "x", again, error))
        << error;
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again.entries()[0], level) << game::formatCatalogueEntry(level);
  }
}

// 0xCBF43926 is the standard check value of CRC-32 over these nine digits. For no bytes at all,
// the initial value and the final inversion cancel out to 0.
TEST(ShareCode, CrcIsZipsCrc32) {
  EXPECT_EQ(game::crc32("123456789"), 0xCBF43926u);
  EXPECT_EQ(game::crc32(""), 0u);
}

// The level a refused read must leave as it was.
LevelEntry sentinel() {
  // Built afresh at each call, so a test can hand one to the reader and compare it with another
  // afterwards.
  LevelEntry e;
  e.number = 77;
  e.grid = {9, 9, 9};
  return e;
}

TEST(ShareCode, DamagedCodesAreRefusedSayingWhatIsWrong) {
  // Copied by value, since the catalogue it comes from is a temporary that ends with this
  // statement.
  const LevelEntry level15 = *shippedCatalogue().find(15);  // a chest, both solutions
  const std::string good = game::writeShareCode(level15);
  // The cases below cut and index the code at fixed places up to letter 10, so it has to be longer
  // than that.
  ASSERT_GT(good.size(), 20u);
  std::string flipped = good;
  // An 'A' becomes 'B' and any other letter becomes 'A', so the letter surely changes while the
  // length and the alphabet stay valid. That leaves the checksum to notice it.
  flipped[good.size() / 2] = flipped[good.size() / 2] == 'A' ? 'B' : 'A';
  std::string swapped = good;
  std::swap(swapped[5], swapped[6]);
  // Swapping two equal letters would change nothing, and the case would then test a good code.
  ASSERT_NE(swapped, good);

  struct Case {
    const char* kind;
    std::string code;
    const char* message;
  };
  // Messages count letters from 1: the '!' put at index 9 is letter 10, and the space at index 3
  // is letter 4. Without its version letter a code has its next letter taken for the version, so
  // that case expects just the start of the message.
  const Case cases[] = {
      {"empty", "", "is empty"},
      {"a letter outside the alphabet", good.substr(0, 9) + "!" + good.substr(10),
       "letter 10 ('!') is not one of"},
      {"base64's own letters", good.substr(0, 4) + "+/" + good.substr(6), "letter 5 ('+')"},
      {"padding", good + "==", "('=')"},
      {"a space", good.substr(0, 3) + " " + good.substr(3), "letter 4 (byte 32)"},
      {"a newline at the end", good + "\n", "(byte 10)"},
      {"another version", "2" + good.substr(1), "version '2'; this game reads version '1'"},
      {"no version letter", good.substr(1), "version '"},
      {"the last letter lost", good.substr(0, good.size() - 1), "cut short"},
      {"half lost", good.substr(0, good.size() / 2), "cut short"},
      {"only the version", "1", "cut short"},
      {"a letter more", good + "A", "runs on"},
      {"twice over", good + good, "runs on"},
      {"a letter changed", flipped, "checksum does not match"},
      {"two letters swapped", swapped, "checksum does not match"},
  };
  for (const Case& c : cases) {
    LevelEntry out = sentinel();
    std::string error;
    EXPECT_FALSE(game::readShareCode(c.code, out, error)) << c.kind;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.kind << ": " << error;
    // Searching backwards from position 0 can match at the very start alone, so this checks how
    // the message begins.
    EXPECT_EQ(error.rfind("the share code", 0), 0u) << c.kind << ": " << error;
    EXPECT_EQ(out, sentinel()) << c.kind;
  }
}

// The expected text is not written out here but taken from the catalogue parser, given the same
// bad level. The two ways in must therefore refuse a level in the same words.
TEST(ShareCode, ALevelTheCatalogueRefusesIsRefusedWithItsMessage) {
  const LevelEntry level1 = *shippedCatalogue().find(1);
  struct Case {
    const char* kind;
    void (*change)(LevelEntry&);
  };
  const Case cases[] = {
      {"a second exit", [](LevelEntry& e) { e.grid[10] = 2; }},
      {"no start", [](LevelEntry& e) { e.grid[40] = 1; }},
      {"an unknown tile code", [](LevelEntry& e) { e.grid[20] = 60; }},
      {"a tile below the board", [](LevelEntry& e) { e.grid[85] = 1; }},
      {"a chest off its level", [](LevelEntry& e) { e.grid[30] = 31; }},
      {"a grid too short", [](LevelEntry& e) { e.grid.resize(90); }},
      {"moves 0", [](LevelEntry& e) { e.moves = 0; }},
      {"hard above moves", [](LevelEntry& e) { e.hardMoves = 9; }},
      {"level 121", [](LevelEntry& e) { e.number = 121; }},
      {"the camera past 5", [](LevelEntry& e) { e.cameraX = 6.5f; }},
      {"size 12", [](LevelEntry& e) { e.f = 12; }},
  };
  for (const Case& c : cases) {
    // Each case changes a fresh copy of level 1, so a single thing is wrong with it.
    LevelEntry bad = level1;
    c.change(bad);
    // The catalogue file's message for the same level, without its file and line.
    Catalogue ignored;
    std::string fileError;
    ASSERT_FALSE(game::parseCatalogue(game::formatCatalogueEntry(bad), "f", ignored, fileError))
        << c.kind;
    // Drops the file and line in front by keeping the text from the first "level " on. A message
    // without that word would make substr throw, as find would return npos.
    const std::string expected = fileError.substr(fileError.find("level "));

    LevelEntry out = sentinel();
    std::string error;
    // The writer encodes the bad level without complaint; it is the reader that has to refuse it.
    EXPECT_FALSE(game::readShareCode(game::writeShareCode(bad), out, error)) << c.kind;
    EXPECT_EQ(error, "the share code's level is not one the catalogue holds: " + expected)
        << c.kind;
    EXPECT_EQ(out, sentinel()) << c.kind;
  }
}

TEST(ShareCode, AGridRunningPastItsCellsIsRefused) {
  // 130 cells do not fit the cell count's 7 bits: the count reads as 2 and the runs overrun it.
  LevelEntry e = *shippedCatalogue().find(1);
  // Adds zero cells up to 130. Seven bits hold 0 to 127, so 130 wraps to 130 - 128 = 2.
  e.grid.resize(130, 0);
  LevelEntry out = sentinel();
  std::string error;
  EXPECT_FALSE(game::readShareCode(game::writeShareCode(e), out, error));
  EXPECT_NE(error.find("runs past its 2 cells"), std::string::npos) << error;
  EXPECT_EQ(out, sentinel());
}

}  // namespace
