// The facts the catalogue of 120 levels keeps: the boards and numbers fixed from the start, the
// bounds and counts of its numbers, and for every tile code the first level that uses it and how
// many levels do.
#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include "tools/solver/verify.h"

namespace levels {

namespace {

// One row of expected numbers: x, k and f are compared with the entry's cameraX, k and f by plain
// inequality. That works without a tolerance because the values in the table are whole numbers or
// halves, which a float holds exactly; a value such as 3.3 would need more care.
struct Row {
  int level, moves, hard;
  float x, k, f;
  bool left;
};

// The levels whose numbers were fixed from the start.
constexpr Row kTellingRows[] = {
    {1, 2, 2, 4, 3.5f, 6, false},   {2, 4, 4, 3.5f, 5, 7, true},   {5, 5, 5, 3.5f, 4.5f, 6, true},
    {15, 20, 14, 4, 4, 11, false},  {50, 12, 10, 4, 4, 11, false}, {62, 11, 11, 4, 3.5f, 11, true},
    {104, 99, 50, 4, 4, 11, false}, {106, 11, 9, 4, 4, 11, false}, {120, 7, 7, 4, 4, 11, false},
};

// The boards fixed from the start, rows 0 to 8 (cells 81 on are 0).
struct GivenGrid {
  int level;
  // Nine numbers to a string, parted by spaces, so a row reads like the board and codes of one or
  // two digits can be mixed.
  const char* rows[9];
};
constexpr GivenGrid kGivenGrids[] = {
    {1,
     {"0 0 0 0 0 0 0 0 0", "0 0 0 0 0 0 0 0 0", "0 0 0 0 2 0 0 0 0", "0 0 0 0 1 0 0 0 0",
      "0 0 0 0 3 0 0 0 0", "0 0 0 0 0 0 0 0 0", "0 0 0 0 0 0 0 0 0", "0 0 0 0 0 0 0 0 0",
      "0 0 0 0 0 0 0 0 0"}},
    {5,
     {"0 0 0 0 0 0 0 0 0", "0 0 0 0 0 0 0 0 0", "0 0 0 0 0 0 0 0 0", "0 0 0 2 0 0 0 0 0",
      "0 0 0 3 4 0 0 0 0", "0 0 0 4 3 0 0 0 0", "0 0 0 0 0 0 0 0 0", "0 0 0 0 0 0 0 0 0",
      "0 0 0 0 0 0 0 0 0"}},
    {15,
     {"0 0 0 0 0 0 0 0 0", "0 1 1 1 1 1 1 1 0", "0 1 7 1 3 1 31 1 0", "0 1 1 1 1 1 1 1 0",
      "0 0 0 10 10 9 0 0 0", "0 0 0 14 1 13 0 0 0", "0 0 0 1 9 1 0 0 0", "0 0 0 15 1 16 0 0 0",
      "0 0 0 0 2 0 0 0 0"}},
    {50,
     {"0 0 0 79 2 79 0 0 0", "0 25 1 25 1 25 1 25 0", "0 1 25 1 25 1 25 1 0",
      "0 25 1 25 1 25 1 25 0", "0 1 1 1 1 1 1 1 0", "0 0 1 1 1 1 1 0 0", "0 0 0 1 3 1 0 0 0",
      "0 0 0 1 1 1 0 0 0", "0 0 0 0 0 0 0 0 0"}},
    {62,
     {"0 0 0 0 0 0 0 0 0", "0 0 0 0 0 0 0 0 0", "0 0 0 0 6 0 0 0 0", "0 0 0 28 28 29 0 0 0",
      "2 1 27 28 29 28 27 3 0", "0 0 0 29 28 28 0 0 0", "0 0 0 0 5 0 0 0 0", "0 0 0 0 0 0 0 0 0",
      "0 0 0 0 0 0 0 0 0"}},
    {106,
     {"0 0 0 0 2 0 0 0 0", "0 0 20 41 25 41 20 0 0", "0 0 42 20 41 20 42 0 0",
      "0 0 15 42 20 42 13 0 0", "0 0 0 0 1 0 0 0 0", "0 0 0 0 3 0 0 0 0", "0 0 0 0 1 0 0 0 0",
      "0 0 0 0 43 0 0 0 0", "0 0 0 0 0 0 0 0 0"}},
};

// Joins the nine rows into one list of 81 codes, row after row, so cell i lies in row i / 9 and
// column i % 9, the order of a catalogue grid. Each row is read until the stream has no further
// number.
std::vector<int> cellsOf(const GivenGrid& g) {
  std::vector<int> out;
  for (const char* row : g.rows) {
    std::istringstream in(row);
    for (int v; in >> v;) out.push_back(v);
  }
  return out;
}

// The use of one code across the catalogue: `first` is the lowest level number holding it, and
// `levels` counts levels, not cells. A code without a row here, such as 39, may not be used at
// all, so a level that brings in a new code needs a new row.
struct CodeUse {
  int code, first, levels;
};

// For every tile code: the first level that uses it and the number of levels that do.
constexpr CodeUse kCodeUses[] = {
    {0, 1, 120},  {1, 1, 94},   {2, 1, 120},  {3, 1, 120},  {4, 4, 41},   {5, 16, 30},
    {6, 16, 30},  {7, 7, 27},   {8, 21, 14},  {9, 3, 35},   {10, 7, 30},  {11, 46, 23},
    {12, 31, 26}, {13, 11, 15}, {14, 10, 12}, {15, 14, 13}, {16, 10, 10}, {17, 34, 9},
    {18, 34, 9},  {19, 34, 10}, {20, 22, 18}, {21, 49, 2},  {22, 86, 1},  {23, 49, 1},
    {24, 86, 1},  {25, 37, 20}, {26, 57, 10}, {27, 61, 12}, {28, 61, 7},  {29, 62, 2},
    {30, 19, 24}, {31, 15, 1},  {32, 30, 1},  {33, 45, 1},  {34, 60, 1},  {35, 75, 1},
    {36, 90, 1},  {37, 105, 1}, {38, 120, 1}, {41, 91, 13}, {42, 76, 8},  {43, 106, 7},
    {77, 110, 1}, {78, 54, 6},  {79, 50, 5},  {80, 71, 1},
};

// Writes a float for a message without needless zeros: to_string gives 3.500000, which becomes
// 3.5, while 4.000000 is cut to "4." and then loses its point. The point also stops the trimming,
// so 10 keeps its own zero.
std::string num(float v) {
  std::string s = std::to_string(v);
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

std::string lv(int n) {
  return "level " + std::to_string(n) + ": ";
}

}  // namespace

// Gathers a message for each fact that does not hold instead of stopping at the first; an empty
// list means they all hold. A changed catalogue may break several at once, since one edited level
// can shift its own row, a count and a code's use together.
std::vector<std::string> checkCatalogueFacts(const game::Catalogue& c) {
  std::vector<std::string> bad;
  auto fail = [&](const std::string& s) { bad.push_back(s); };

  for (int n = 1; n <= 120; ++n)
    if (!c.find(n)) fail(lv(n) + "missing from the catalogue");
  // The checks below dereference find() without testing it, so they may run only once levels 1 to
  // 120 are known to be there.
  if (!bad.empty()) return bad;

  // A row gives at most one message, however many of its numbers differ, and the message names the
  // wanted values.
  for (const Row& r : kTellingRows) {
    const game::LevelEntry& e = *c.find(r.level);
    if (e.moves != r.moves || e.hardMoves != r.hard || e.cameraX != r.x || e.k != r.k ||
        e.f != r.f || e.facesLeft != r.left)
      fail(lv(r.level) + "its numbers must be moves " + std::to_string(r.moves) + " hard " +
           std::to_string(r.hard) + " camera " + num(r.x) + " " + num(r.k) + " size " + num(r.f) +
           " facing " + (r.left ? "left" : "right"));
  }
  for (const GivenGrid& given : kGivenGrids) {
    int level = given.level;
    std::vector<int> rows = cellsOf(given);
    const std::vector<int>& g = c.find(level)->grid;
    // A grid too short for the given cells counts as differing at its first missing cell; testing
    // the size first keeps g[i] within bounds. One message a board is enough, hence the break.
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (i >= g.size() || g[i] != rows[i]) {
        fail(lv(level) + "its board is fixed, but cell " + std::to_string(i) + " differs");
        break;
      }
  }

  // Totals for one pass over the entries. The minimums start above and the maximums below the
  // ranges expected further down, so the first ordinary entry replaces them.
  int left = 0, differ = 0, x4 = 0, k4 = 0, f11 = 0;
  int minMoves = 999, maxMoves = 0, minHard = 999, maxHard = 0;
  float minX = 9, maxX = 0, minK = 9, maxK = 0, minF = 99, maxF = 0;
  int widestGap = -1, widestLevel = 0, widestCount = 0;
  std::map<int, std::set<int>> usedBy;  // code -> levels
  for (const game::LevelEntry& e : c.entries()) {
    // A true value adds 1 and a false one 0, so these sums count levels.
    left += e.facesLeft;
    differ += e.hardMoves != e.moves;
    x4 += e.cameraX == 4;
    k4 += e.k == 4;
    f11 += e.f == 11;
    minMoves = std::min(minMoves, e.moves);
    maxMoves = std::max(maxMoves, e.moves);
    minHard = std::min(minHard, e.hardMoves);
    maxHard = std::max(maxHard, e.hardMoves);
    minX = std::min(minX, e.cameraX);
    maxX = std::max(maxX, e.cameraX);
    minK = std::min(minK, e.k);
    maxK = std::max(maxK, e.k);
    minF = std::min(minF, e.f);
    maxF = std::max(maxF, e.f);
    // The range check on k below allows 5 on any level; this ties it to level 2, whose row in
    // kTellingRows demands it.
    if (e.k == 5 && e.number != 2) fail(lv(e.number) + "k is 5, which only level 2 has");
    int gap = e.moves - e.hardMoves;
    // Starting from -1 lets even a gap of 0 register. A wider gap starts the count again at 1 and
    // an equal one adds to it, so a final count of 1 means one level holds the widest gap alone.
    // Level 104, with 99 and 50 moves, has a gap of 49.
    if (gap > widestGap) {
      widestGap = gap;
      widestLevel = e.number;
      widestCount = 1;
    } else if (gap == widestGap) {
      ++widestCount;
    }
    std::size_t cells = e.grid.size();
    if (e.number == 1 ? cells != 100 : (cells != 99 && cells != 102))
      fail(lv(e.number) + "its grid holds " + std::to_string(cells) + " cells; level 1 has 100, " +
           "every other level 99 or 102");
    // A set holds each level once however many of its cells carry the code, and keeps the numbers
    // in order, so its first element is the first level using the code.
    for (int v : e.grid) usedBy[v].insert(e.number);
    if (e.solutionNormal.empty() || e.solutionHard.empty())
      fail(lv(e.number) + "a stored solution is missing");
    // A solution is a string with one character a swipe, so its length is the number of swipes. A
    // missing solution has length 0 and passes here, having been reported just above.
    if (static_cast<int>(e.solutionNormal.size()) > e.moves)
      fail(lv(e.number) + "the normal solution is longer than Moves");
    if (static_cast<int>(e.solutionHard.size()) > e.hardMoves)
      fail(lv(e.number) + "the hard solution is longer than Hard moves");
  }
  auto count = [&](const std::string& what, int got, int want) {
    if (got != want)
      fail(what + " on " + std::to_string(got) + " levels, not " + std::to_string(want));
  };
  count("faces left", left, 22);
  count("Hard moves differs from Moves", differ, 83);
  count("Camera x is 4", x4, 93);
  count("k is 4", k4, 87);
  count("F is 11", f11, 72);
  // Both ends must be met exactly, not merely kept within: if the smallest Moves became 3, the
  // check would fail although 3 lies between 2 and 99. The whole-number limits pass through float
  // unchanged at this size.
  auto range = [&](const std::string& what, float lo, float hi, float wantLo, float wantHi) {
    if (lo != wantLo || hi != wantHi)
      fail(what + " runs from " + num(lo) + " to " + num(hi) + ", not " + num(wantLo) + " to " +
           num(wantHi));
  };
  range("Moves", minMoves, maxMoves, 2, 99);
  range("Hard moves", minHard, maxHard, 2, 66);
  range("Camera x", minX, maxX, 3, 5);
  range("k", minK, maxK, 3, 5);
  range("F", minF, maxF, 6, 11);
  // Level 104 must hold the widest gap without a tie; another level reaching the same gap fails
  // this too.
  if (widestLevel != 104 || widestCount != 1)
    fail("the widest gap between the modes is on level " + std::to_string(widestLevel) +
         (widestCount > 1 ? " and others" : "") + ", not on level 104 alone");
  // The check on each entry accepts either size, so it would pass if one of them vanished; this
  // makes sure both still occur.
  bool has99 = false, has102 = false;
  for (const game::LevelEntry& e : c.entries()) {
    has99 |= e.grid.size() == 99;
    has102 |= e.grid.size() == 102;
  }
  if (!has99 || !has102) fail("grids of both 99 and 102 cells must occur");

  std::set<int> known;
  for (const CodeUse& u : kCodeUses) {
    known.insert(u.code);
    // Indexing the map adds an empty set for a code no level uses, which then reports first level
    // 0 and 0 levels. For code 21 the set must hold two levels, the lower being 49.
    const std::set<int>& levels = usedBy[u.code];
    int first = levels.empty() ? 0 : *levels.begin();
    if (first != u.first || static_cast<int>(levels.size()) != u.levels)
      fail("code " + std::to_string(u.code) + " is first used on level " + std::to_string(first) +
           " and on " + std::to_string(levels.size()) + " levels, not first on level " +
           std::to_string(u.first) + " and on " + std::to_string(u.levels));
  }
  // The other direction: a code found in some grid but absent from kCodeUses. The loop above
  // cannot see it, as it walks the table alone.
  for (const auto& [code, levels] : usedBy)
    if (!known.count(code) && !levels.empty())
      fail("code " + std::to_string(code) + " is used (first on level " +
           std::to_string(*levels.begin()) + ") but no level may use it");
  return bad;
}

// Works out what the camera shows in a window of the given size and reports, for each level, the
// first tile that is not wholly inside. Both sizes must be above zero, since each is divided by.
std::vector<std::string> checkCameraViews(const game::Catalogue& c, int width, int height) {
  std::vector<std::string> bad;
  // The division is between whole numbers and drops the fraction: 1080 by 1920 gives 1, which the
  // next line raises to 2 and halves to a scale of 1. The scale grows only from a ratio of 3,
  // where it is 1.5.
  int ratio = height / width;
  float screenscale = std::max(static_cast<float>(ratio), 2.0f) * 0.5f;
  const float verticaloffset = 0.5f;
  for (const game::LevelEntry& e : c.entries()) {
    // Half the height and width of the view, in tiles. With f 6 at 1080 by 1920 they are 6 and
    // 3.375, so level 1, with its camera at x 4, shows x from 0.625 to 7.375.
    float halfH = e.f * screenscale;
    float halfW = halfH * static_cast<float>(width) / static_cast<float>(height);
    // Rows run downwards as y falls, so a larger k lowers the camera: k 3.5 centres it on y -3,
    // which is row 3, and k 4 on -3.5, between rows 3 and 4.
    float cx = e.cameraX, cy = verticaloffset - e.k;
    // Grids hold more than 81 cells, but the nine by nine board is the first 81; the size test
    // guards a shorter grid.
    for (int i = 0; i < 81 && i < static_cast<int>(e.grid.size()); ++i) {
      int v = e.grid[i];
      if (v == 0 || v >= 77) continue;  // walls and wall cannons may run off the screen
      // A tile's centre sits on whole coordinates: cell 40 is column 4, row 4, so x 4 and y -4,
      // and the tile reaches half a unit to each side.
      float x = static_cast<float>(i % 9), y = -static_cast<float>(i / 9);
      // The whole tile must show, not just its centre.
      if (x - 0.5f < cx - halfW || x + 0.5f > cx + halfW || y - 0.5f < cy - halfH ||
          y + 0.5f > cy + halfH) {
        bad.push_back(lv(e.number) + (v == 2 ? "the exit" : "cell " + std::to_string(i)) +
                      " (row " + std::to_string(i / 9) + ", column " + std::to_string(i % 9) +
                      ") lies outside the camera's view");
        break;
      }
    }
  }
  return bad;
}

}  // namespace levels
