// Fuzz target: the level catalogue text (assets/levels/catalogue.txt, or --catalogue FILE).
// Whatever the bytes, the reader either refuses them with a message naming the file and line,
// or gives levels that keep every rule the board builder relies on.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "board/catalogue.h"

namespace {

// Aborting turns a broken rule into a crash, which a fuzzer records together with its input.
// Unlike assert, it also works in builds that define NDEBUG.
void require(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "catalogue fuzz: %s\n", what);
  std::abort();
}

bool isSwipe(const std::string& s) {
  return s == "N" || s == "E" || s == "S" || s == "W";
}

}  // namespace

// Each input ends in one of two ways, and both are checked: a refusal must leave a named error and
// no levels, while an acceptance must leave no error and entries that pass every test in the loop.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  game::Catalogue catalogue;
  std::string error;
  if (!game::parseCatalogue(text, "fuzz.txt", catalogue, error)) {
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test for the name passed to the parser.
    require(error.rfind("fuzz.txt:", 0) == 0, "a refusal does not name the file");
    require(catalogue.size() == 0, "a refused catalogue still holds levels");
    return 0;
  }
  require(error.empty(), "an accepted catalogue comes with an error");
  int previous = 0;
  for (const game::LevelEntry& e : catalogue.entries()) {
    // Because previous starts at 0 and the comparison is strict, this also rules out level 0,
    // negative numbers and duplicates: 5 followed by 5 fails.
    require(e.number > previous && e.number <= 120, "level numbers out of order or range");
    previous = e.number;
    // Compares addresses: the lookup must lead to this very entry, not to an equal one elsewhere.
    require(catalogue.find(e.number) == &e, "find does not give the entry");
    const std::size_t cells = e.grid.size();
    require(cells == 99 || cells == 100 || cells == 102, "grid of a wrong size");
    int exits = 0, starts = 0;
    for (std::size_t i = 0; i < cells; ++i) {
      const int v = e.grid[i];
      // The gaps matter: 39, 40 and 44 to 76 are not tile codes.
      require((v >= 0 && v <= 38) || (v >= 41 && v <= 43) || (v >= 77 && v <= 80),
              "unknown tile code");
      // Indexes 0 to 80 are the playable cells; the 18, 19 or 21 cells after them, depending on
      // the grid's size, must all be 0.
      require(i < 81 || v == 0, "a tile beyond cell 80");
      exits += v == 2;
      starts += v == 3;
      // Ties each chest code to one level: 31 belongs to level 15, 32 to level 30, and so on up to
      // 38 on level 120.
      if (v >= 31 && v <= 38) require(e.number == 15 * (v - 30), "a chest on the wrong level");
    }
    require(exits == 1, "not exactly one exit");
    // Level 5 alone may have two starts.
    require(starts == 1 || (starts == 2 && e.number == 5), "not exactly one start");
    require(e.moves >= 2 && e.moves <= 99, "moves out of range");
    // Hard mode may never allow more moves than normal: with 10 normal moves, 11 hard ones fail
    // although they are below 66.
    require(e.hardMoves >= 2 && e.hardMoves <= 66 && e.hardMoves <= e.moves,
            "hard moves out of range");
    require(e.f >= 6 && e.f <= 11, "size out of range");
    require(e.cameraX >= 3 && e.cameraX <= 5 && e.k >= 3 && e.k <= 5, "camera out of range");
    // An empty solution passes, since there is no swipe to test.
    for (const std::string& s : e.solutionNormal) require(isSwipe(s), "bad normal solution");
    for (const std::string& s : e.solutionHard) require(isSwipe(s), "bad hard solution");
  }
  return 0;
}
