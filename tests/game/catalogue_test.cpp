// The level catalogue: the shipped file, the grid index arithmetic, and the reader's refusals.
#include "board/catalogue.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "board/grid.h"
#include "shipped_catalogue.h"

namespace {

using game::Catalogue;
using game::LevelEntry;

using scenario::shippedCatalogue;
const std::string& kShipped = scenario::shippedCataloguePath();

// Flattens the rows into one list, row after row, so that column c of row r ends up at index r * 9
// + c when each row holds nine codes. Reading a row stops at the first word that is not a number,
// so a typo in a row shortens the list instead of raising an error.
std::vector<int> cells(const std::vector<std::string>& rows) {
  std::vector<int> out;
  for (const std::string& row : rows) {
    std::istringstream in(row);
    for (int v; in >> v;) out.push_back(v);
  }
  return out;
}

// One board written out by hand. The rows cover 81 cells, while the stored grids are longer, 100
// cells for level 1 and 99 for the others here, so the wanted length is given separately.
struct GivenGrid {
  int level;
  std::vector<std::string> rows;  // rows 0 to 8; the rest is 0
  std::size_t cellCount;
};

// Compares whole grids, length included: a single cell too many or too few fails just as a wrong
// code does.
TEST(Catalogue, ShippedGridsAreTheGivenBoards) {
  const std::vector<GivenGrid> given = {
      {1,
       {"0 0 0 0 0 0 0 0 0", "0 0 0 0 0 0 0 0 0", "0 0 0 0 2 0 0 0 0", "0 0 0 0 1 0 0 0 0",
        "0 0 0 0 3 0 0 0 0", "0 0 0 0 0 0 0 0 0", "0 0 0 0 0 0 0 0 0", "0 0 0 0 0 0 0 0 0",
        "0 0 0 0 0 0 0 0 0"},
       100},
      {5,
       {"0 0 0 0 0 0 0 0 0", "0 0 0 0 0 0 0 0 0", "0 0 0 0 0 0 0 0 0", "0 0 0 2 0 0 0 0 0",
        "0 0 0 3 4 0 0 0 0", "0 0 0 4 3 0 0 0 0", "0 0 0 0 0 0 0 0 0", "0 0 0 0 0 0 0 0 0",
        "0 0 0 0 0 0 0 0 0"},
       99},
      {15,
       {"0 0 0 0 0 0 0 0 0", "0 1 1 1 1 1 1 1 0", "0 1 7 1 3 1 31 1 0", "0 1 1 1 1 1 1 1 0",
        "0 0 0 10 10 9 0 0 0", "0 0 0 14 1 13 0 0 0", "0 0 0 1 9 1 0 0 0", "0 0 0 15 1 16 0 0 0",
        "0 0 0 0 2 0 0 0 0"},
       99},
      {50,
       {"0 0 0 79 2 79 0 0 0", "0 25 1 25 1 25 1 25 0", "0 1 25 1 25 1 25 1 0",
        "0 25 1 25 1 25 1 25 0", "0 1 1 1 1 1 1 1 0", "0 0 1 1 1 1 1 0 0", "0 0 0 1 3 1 0 0 0",
        "0 0 0 1 1 1 0 0 0", "0 0 0 0 0 0 0 0 0"},
       99},
      {62,
       {"0 0 0 0 0 0 0 0 0", "0 0 0 0 0 0 0 0 0", "0 0 0 0 6 0 0 0 0", "0 0 0 28 28 29 0 0 0",
        "2 1 27 28 29 28 27 3 0", "0 0 0 29 28 28 0 0 0", "0 0 0 0 5 0 0 0 0", "0 0 0 0 0 0 0 0 0",
        "0 0 0 0 0 0 0 0 0"},
       99},
      {106,
       {"0 0 0 0 2 0 0 0 0", "0 0 20 41 25 41 20 0 0", "0 0 42 20 41 20 42 0 0",
        "0 0 15 42 20 42 13 0 0", "0 0 0 0 1 0 0 0 0", "0 0 0 0 3 0 0 0 0", "0 0 0 0 1 0 0 0 0",
        "0 0 0 0 43 0 0 0 0", "0 0 0 0 0 0 0 0 0"},
       99},
  };
  Catalogue catalogue = shippedCatalogue();
  for (const GivenGrid& g : given) {
    SCOPED_TRACE("level " + std::to_string(g.level));
    const LevelEntry* entry = catalogue.find(g.level);
    // Asserted rather than expected, because the pointer is followed below and find gives null for
    // a level that is absent.
    ASSERT_NE(entry, nullptr);
    std::vector<int> expected = cells(g.rows);
    // Pads the nine written rows with empty cells: for a count of 99 the 81 codes gain 18 zeros,
    // for level 1's 100 they gain 19. Anything other than 0 stored below row 8 therefore shows up
    // as a difference.
    expected.resize(g.cellCount, 0);
    EXPECT_EQ(entry->grid, expected);
  }
}

// The numbers of one level as the catalogue should hold them. The float values are whole or end in
// .5, which binary floats hold exactly, so the test can compare them with plain equality.
struct TellingRow {
  int level, moves, hardMoves;
  float cameraX, k, f;
  bool facesLeft;
};

// Every row is checked once its level is in the catalogue; 2, 104 and 120 have no board yet.
TEST(Catalogue, ShippedNumbersMatchTheTellingRows) {
  const TellingRow rows[] = {
      {1, 2, 2, 4, 3.5f, 6, false},   {2, 4, 4, 3.5f, 5, 7, true},
      {5, 5, 5, 3.5f, 4.5f, 6, true}, {15, 20, 14, 4, 4, 11, false},
      {50, 12, 10, 4, 4, 11, false},  {62, 11, 11, 4, 3.5f, 11, true},
      {104, 99, 50, 4, 4, 11, false}, {106, 11, 9, 4, 4, 11, false},
      {120, 7, 7, 4, 4, 11, false},
  };
  Catalogue catalogue = shippedCatalogue();
  for (const TellingRow& row : rows) {
    SCOPED_TRACE("level " + std::to_string(row.level));
    const LevelEntry* e = catalogue.find(row.level);
    // Passing over an absent level cannot hide the loss of 1, 5, 15, 50, 62 or 106, since the test
    // of the grids asserts that each of those is found.
    if (!e) continue;
    EXPECT_EQ(e->moves, row.moves);
    EXPECT_EQ(e->hardMoves, row.hardMoves);
    EXPECT_EQ(e->cameraX, row.cameraX);
    EXPECT_EQ(e->k, row.k);
    EXPECT_EQ(e->f, row.f);
    EXPECT_EQ(e->facesLeft, row.facesLeft);
  }
  // Level 1 starts at row 4, column 4 and has its exit at row 2 of the same column, so two swipes
  // north solve it, in keeping with its limit of 2 moves in both modes.
  const std::vector<std::string> twoNorth = {"N", "N"};
  ASSERT_NE(catalogue.find(1), nullptr);
  EXPECT_EQ(catalogue.find(1)->solutionNormal, twoNorth);
  EXPECT_EQ(catalogue.find(1)->solutionHard, twoNorth);
}

// Pins the neighbours down as plain index arithmetic on rows of nine: left and right are 1 away,
// above and below 9, the diagonals 8 or 10. Nothing stops at a row's end, so a neighbour by index
// may lie on the far side of the board, and a change that clamped or rejected such cells would
// fail here.
TEST(Grid, NeighboursWrapAtTheRowEnds) {
  namespace grid = game::grid;
  EXPECT_EQ(grid::left(9), 8);     // row 1 column 0 -> row 0 column 8
  EXPECT_EQ(grid::right(17), 18);  // row 1 column 8 -> row 2 column 0
  // 9 - 10 gives an index before the first cell: the function returns it unchecked, so whoever
  // reads the grid with it has to test the range first.
  EXPECT_EQ(grid::aboveLeft(9), -1);
  EXPECT_EQ(grid::belowRight(17), 27);  // row 3 column 0
  EXPECT_EQ(grid::aboveRight(17), 9);   // row 1 column 0, beside itself
  EXPECT_EQ(grid::belowLeft(9), 17);    // row 1 column 8, beside itself
  const int i = 40;                     // row 4 column 4, the middle of the board
  EXPECT_EQ(grid::above(i), 31);
  EXPECT_EQ(grid::below(i), 49);
  EXPECT_EQ(grid::aboveLeft(i), 30);
  EXPECT_EQ(grid::aboveRight(i), 32);
  EXPECT_EQ(grid::belowLeft(i), 48);
  EXPECT_EQ(grid::belowRight(i), 50);
  EXPECT_EQ(grid::column(17), 8);
  EXPECT_EQ(grid::row(17), 1);
  // x is the column and y the negated row: 22 is 2 * 9 + 4, hence (4, -2), and 82 is 9 * 9 + 1,
  // hence (1, -9).
  EXPECT_EQ(grid::position(22), (rt::Vec3{4, -2, 0}));  // level 1's exit
  EXPECT_EQ(grid::position(82), (rt::Vec3{1, -9, 0}));  // the last placed cell
}

// A valid entry with its line numbers: 1 level, 2 numbers, 3 grid, 4 + r row r, 15 solution,
// 16 end. Exit at cell 22, start at cell 40.
std::vector<std::string> baseLines() {
  std::vector<std::string> lines = {"level 7", "moves 9 hard 6 camera 4 4 size 11 facing right",
                                    "grid"};
  // Eleven rows of nine make 99 cells. Cells 22, 31 and 40 lie in column 4 of rows 2, 3 and 4, so
  // the start has a straight way up to the exit and the solution N N below fits the board.
  for (int r = 0; r < 11; ++r) {
    std::string row;
    for (int c = 0; c < 9; ++c) {
      int i = r * 9 + c;
      row += std::string(c ? " " : "") + (i == 22 ? "2" : i == 31 ? "1" : i == 40 ? "3" : "0");
    }
    lines.push_back(row);
  }
  lines.push_back("solution normal N N");
  lines.push_back("end");
  return lines;
}

// Ends each element with a newline, so element n - 1 becomes line n of the text as long as no
// element holds a newline itself.
std::string join(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// The base entry with some lines or cells changed; a changed line may hold several lines.
struct Text {
  std::vector<std::string> lines = baseLines();
  // Replaces line n, counted from 1 as in the parser's messages; n must be a line of the base
  // entry. The new text stays a single element even if it holds newlines, so later calls of line
  // and cell keep the base numbering, while the line numbers the parser reports move down.
  Text& line(int n, const std::string& text) {
    lines[n - 1] = text;
    return *this;
  }
  Text& cell(int i, const std::string& code) {
    std::string& row = lines[3 + i / 9];
    // The stream works on its own copy of the row, so the row can be emptied and rebuilt in place
    // below. Splitting into words keeps the columns right when codes have one or two digits.
    std::istringstream in(row);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    words[i % 9] = code;
    row.clear();
    for (const std::string& w : words) row += (row.empty() ? "" : " ") + w;
    return *this;
  }
  // Lets a chain of edits stand directly where a string is wanted, as in the table of malformed
  // texts.
  operator std::string() const { return join(lines); }
};

// The fragment need only occur somewhere in the message, so several cases leave out the file and
// line and check just the part that is theirs.
struct Malformed {
  const char* what;
  std::string text;
  const char* fragment;
};

TEST(Catalogue, RefusesMalformedTextNamingThePlace) {
  const std::string num = "moves 9 hard 6 camera 4 4 size 11 facing right";
  const std::string base = Text();
  const Malformed cases[] = {
      {"stray words", "hello\n" + base, "cat.txt:1: expected 'level N'"},
      {"level not a number", Text().line(1, "level seven"), "cat.txt:1: level number 'seven'"},
      {"level 0", Text().line(1, "level 0"), "cat.txt:1: level 0 is outside 1 to 120"},
      {"level 121", Text().line(1, "level 121"), "cat.txt:1: level 121 is outside 1 to 120"},
      {"level twice", base + base, "cat.txt:17: level 7 is given twice (first at line 1)"},
      {"unknown number", Text().line(2, num + " speed 3"),
       "cat.txt:2: level 7: unknown word 'speed'"},
      {"number missing", Text().line(2, "moves 9 hard 6 camera 4 4 facing right"),
       "cat.txt:3: level 7: 'size F' is missing"},
      {"value missing", Text().line(2, "hard 6 camera 4 4 size 11 facing right moves"),
       "cat.txt:2: level 7: 'moves' lacks its value"},
      {"number twice", Text().line(2, num + " hard 5"),
       "cat.txt:2: level 7: 'hard' is given twice"},
      {"moves not whole", Text().line(2, "moves 9.5 hard 6 camera 4 4 size 11 facing right"),
       "cat.txt:2: level 7: Moves: '9.5' is not a whole number"},
      {"moves 1", Text().line(2, "moves 1 hard 2 camera 4 4 size 11 facing right"),
       "Moves 1 is outside 2 to 99"},
      {"moves 100", Text().line(2, "moves 100 hard 6 camera 4 4 size 11 facing right"),
       "Moves 100 is outside 2 to 99"},
      {"hard 67", Text().line(2, "moves 99 hard 67 camera 4 4 size 11 facing right"),
       "Hard moves 67 is outside 2 to 66"},
      {"hard above moves", Text().line(2, "moves 5\nhard 6 camera 4 4 size 11 facing right"),
       "cat.txt:3: level 7: Hard moves 6 is above Moves 5"},
      {"camera x low", Text().line(2, "moves 9 hard 6 camera 2.5 4 size 11 facing right"),
       "cat.txt:2: level 7: Camera x 2.5 is outside 3 to 5"},
      {"k off step", Text().line(2, "moves 9 hard 6 camera 4 4.25 size 11 facing right"),
       "cat.txt:2: level 7: k 4.25 is not in steps of 0.5"},
      {"k not a number", Text().line(2, "moves 9 hard 6 camera 4 1e1 size 11 facing right"),
       "k: '1e1' is not a number"},
      {"F not whole", Text().line(2, "moves 9 hard 6 camera 4 4 size 7.5 facing right"),
       "cat.txt:2: level 7: F 7.5 is not a whole number"},
      {"F high", Text().line(2, "moves 9 hard 6 camera 4 4 size 12 facing right"),
       "F 12 is outside 6 to 11"},
      {"facing", Text().line(2, "moves 9 hard 6 camera 4 4 size 11 facing up"),
       "cat.txt:2: level 7: Faces left: 'up' is neither left nor right"},
      {"cell not a number", Text().cell(11, "x"),
       "cat.txt:5: level 7: cell 11 (row 1, column 2): 'x' is not a whole number"},
      {"short row inside", Text().line(9, "0 0 0 0 0 0 0 0"),
       "cat.txt:9: level 7: grid row 5 holds 8 cells"},
      {"long row", Text().line(9, "0 0 0 0 0 0 0 0 0 0"),
       "cat.txt:9: level 7: a grid row holds at most 9"},
      {"91 cells", Text().line(14, "0"), "cat.txt:3: level 7: the grid holds 91 cells"},
      {"101 cells", Text().line(15, "0 0\nsolution normal N N"), "the grid holds 101 cells"},
      {"code 39", Text().cell(10, "39"),
       "cat.txt:5: level 7: cell 10 (row 1, column 1): code 39 is not a tile code"},
      {"code 44", Text().cell(10, "44"), "cell 10 (row 1, column 1): code 44 is not a tile code"},
      {"code 81", Text().cell(10, "81"), "code 81 is not a tile code"},
      {"code -1", Text().cell(10, "-1"), "code -1 is not a tile code"},
      {"below the board", Text().cell(81, "1"),
       "cat.txt:13: level 7: cell 81 (row 9, column 0): code 1"},
      {"no exit", Text().cell(22, "1"), "cat.txt:3: level 7: the grid has no exit (code 2)"},
      {"second exit", Text().cell(49, "2"),
       "cat.txt:9: level 7: cell 49 (row 5, column 4): a second exit (code 2); the first is cell "
       "22 (row 2, column 4)"},
      {"no start", Text().cell(40, "1"), "cat.txt:3: level 7: the grid has no start (code 3)"},
      {"second start", Text().cell(49, "3"),
       "cell 49 (row 5, column 4): a second start (code 3); the first is cell 40"},
      {"third start on level 5", Text().line(1, "level 5").cell(49, "3").cell(58, "3"),
       "cat.txt:10: level 5: cell 58 (row 6, column 4): a third start (code 3)"},
      {"chest off its level", Text().cell(32, "31"),
       "cat.txt:7: level 7: cell 32 (row 3, column 5): the chest of treasure 1 (code 31) belongs "
       "on level 15 only"},
      {"wrong chest", Text().line(1, "level 15").cell(32, "32"),
       "cell 32 (row 3, column 5): the chest of treasure 2 (code 32) belongs on level 30 only"},
      {"bad swipe", Text().line(15, "solution normal N X"),
       "cat.txt:15: level 7: solution normal: swipe 2 'X' is not one of N E S W"},
      {"solution mode", Text().line(15, "solution easy N N"),
       "cat.txt:15: level 7: expected 'solution normal"},
      {"solution twice", Text().line(16, "solution normal N\nend"),
       "cat.txt:16: level 7: 'solution normal' is given twice"},
      {"no end", Text().line(16, ""), "cat.txt:1: level 7: no 'end' before the end of the file"},
      {"next level inside grid", Text().line(15, "level 8"),
       "cat.txt:15: level 7: expected a grid row, 'solution' or 'end', found 'level'"},
  };
  for (const Malformed& c : cases) {
    SCOPED_TRACE(c.what);
    Catalogue out;
    LevelEntry kept;
    // No case uses level 99, so this entry cannot clash with the parsed text, and the size checked
    // at the end changes only if the parser adds or removes something.
    kept.number = 99;
    ASSERT_TRUE(out.add(kept));
    std::string error;
    // The name passed here serves as the prefix of the messages; the text itself comes from the
    // case.
    EXPECT_FALSE(game::parseCatalogue(c.text, "cat.txt", out, error));
    EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
    EXPECT_EQ(out.size(), 1u);  // a refused text leaves the catalogue as it was
  }
}

// What the format allows besides the plain layout of the shipped file.
TEST(Catalogue, AcceptsTheFormatsLooserForms) {
  std::string level5 = Text()
                           .line(1, "level 5   # two starts are allowed here")
                           .line(2, "facing left size 6\r\ncamera 3.5 4.5\thard 5 moves 5")
                           .line(15, "0 0 0\nsolution hard NWSNN\nsolution normal")
                           .cell(49, "3");
  // The same chest that is refused on level 7 is accepted here, because code 31 belongs on level
  // 15.
  std::string level15 = Text().line(1, "level 15").cell(32, "31");
  Catalogue out;
  std::string error;
  // Level 15 comes first in the text on purpose: only then does finding level 5 at the front show
  // that the entries are sorted. The leading comment and blank line must be skipped.
  ASSERT_TRUE(game::parseCatalogue("# two levels\n\n" + level15 + level5, "cat.txt", out, error))
      << error;
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out.entries()[0].number, 5);  // entries are kept in level order
  const LevelEntry* e = out.find(5);
  ASSERT_NE(e, nullptr);
  // Eleven full rows and the extra row of three: 99 + 3. Only the last row may be short, and its
  // missing cells are not filled in.
  EXPECT_EQ(e->grid.size(), 102u);
  EXPECT_EQ(e->moves, 5);
  EXPECT_EQ(e->cameraX, 3.5f);
  EXPECT_EQ(e->k, 4.5f);
  EXPECT_EQ(e->f, 6.0f);
  EXPECT_TRUE(e->facesLeft);
  EXPECT_EQ(e->solutionHard, (std::vector<std::string>{"N", "W", "S", "N", "N"}));
  // A solution line without swipes is accepted and leaves the list empty.
  EXPECT_TRUE(e->solutionNormal.empty());
  EXPECT_EQ(out.find(15)->grid[32], 31);
}

TEST(Catalogue, UnreadableFileIsAnErrorNamingIt) {
  Catalogue out;
  std::string error;
  EXPECT_FALSE(game::loadCatalogueFile("/nonexistent/catalogue.txt", out, error));
  // Searching backwards from position 0 can match only at the very start, so this checks that the
  // message begins with the path.
  EXPECT_EQ(error.rfind("/nonexistent/catalogue.txt: cannot be read", 0), 0u) << error;
}

}  // namespace
