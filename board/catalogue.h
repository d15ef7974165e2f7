// The level catalogue: for each of the 120 levels its grid of tile codes, its move limits in
// both modes, the camera placement, the heroine's facing and the stored solutions. Both modes
// play the same grids; hard mode differs only in its move limit.
//
// It is read from a text file (assets/levels/catalogue.txt) at start and checked in full, so a
// broken catalogue stops the game with a message naming FILE:LINE, the level and the cell or
// column at fault, instead of building a broken board.
//
// File format. `#` starts a comment that runs to the end of the line; blank lines are ignored;
// words are separated by spaces or tabs. An entry reads:
//
//   level 5
//   moves 5 hard 5 camera 3.5 4.5 size 6 facing left
//   grid
//   0 0 0 0 0 0 0 0 0
//   ...                          (rows of 9 tile codes, row 0 first; only the last row may be
//   0 0 0                         shorter, so 99 cells are 11 rows and 102 are 11 rows and 3)
//   solution normal N W S N N
//   solution hard NWSNN
//   end
//
// - `level N`: the level number, 1 to 120, each at most once. Levels may be missing.
// - The numbers, on one or more lines between `level` and `grid`, each exactly once, in any
//   order: `moves M` (Moves, 2 to 99), `hard H` (Hard moves, 2 to 66, never above Moves),
//   `camera X K` (Camera x and k, 3 to 5 in steps of 0.5: the camera goes to x = X,
//   y = verticaloffset - K), `size F` (F, 6 to 11, whole: the view-size factor),
//   `facing left|right` (Faces left).
// - `grid`: 99, 100 or 102 cells. Codes 0 to 38, 41 to 43 and 77 to 80; cells 81 on are 0;
//   exactly one exit (2) and one start (3), except that level 5 may hold two starts; a chest of
//   treasure k (code 30 + k) stands only on level 15 k.
// - `solution normal|hard SWIPES` (optional, at most once per mode): swipes as the letters
//   N E S W, spaced or run together; an empty list is allowed.
// - `end` closes the entry.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace game {

// Where the catalogue lives, relative to the assets folder.
inline constexpr const char* kCatalogueAsset = "levels/catalogue.txt";

struct LevelEntry {
  int number = 0;
  std::vector<int> grid;   // row-major tile codes, nine to a row (board/grid.h)
  int moves = 0;           // movesRemaining at the start in normal mode
  int hardMoves = 0;       // movesRemaining at the start in hard mode
  float cameraX = 4;       // the camera moves to x = cameraX
  float k = 4;             // and to y = verticaloffset - k
  float f = 11;            // orthographic size = f * screenscale
  bool facesLeft = false;  // the heroine's sprite starts mirrored
  // The intended solutions, one swipe per element: "N", "E", "S" or "W". May be empty.
  std::vector<std::string> solutionNormal, solutionHard;

  friend bool operator==(const LevelEntry&, const LevelEntry&) = default;
};

// The levels by number. Immutable once loaded; worlds share one.
class Catalogue {
 public:
  // The entry of `level`, or nullptr when the catalogue has none (construction then builds
  // an all-wall board).
  const LevelEntry* find(int level) const;
  // Adds an entry; returns false, changing nothing, when its number is already present.
  bool add(LevelEntry entry);
  // Adds an entry, or replaces the one of its number (a shared level played in its place).
  void put(LevelEntry entry);
  // Every entry, in increasing level order.
  const std::vector<LevelEntry>& entries() const { return entries_; }
  std::size_t size() const { return entries_.size(); }

 private:
  std::vector<LevelEntry> entries_;
};

// Reads and checks a whole catalogue text. `fileName` is only used in messages. On success
// fills `out` and returns true; on the first fault leaves `out` untouched, sets `error` to
// "FILE:LINE: level N: what is wrong" and returns false.
bool parseCatalogue(const std::string& text, const std::string& fileName, Catalogue& out,
                    std::string& error);

// The most a catalogue file may hold; the shipped one, with every solution, is under 100 KB.
constexpr std::size_t kMaxCatalogueBytes = 4u << 20;

// parseCatalogue on the contents of the file at `path`, which must be a regular file of at most
// kMaxCatalogueBytes holding at least one level: anything else is an error naming the file.
bool loadCatalogueFile(const std::string& path, Catalogue& out, std::string& error);

// One entry as the catalogue file writes it, from `level N` to `end`; an empty solution is left
// out (the reader gives the same entry either way).
std::string formatCatalogueEntry(const LevelEntry& entry);

// Checks an entry made elsewhere (a share code) by the same reader a catalogue file goes through:
// true when the catalogue would hold it; otherwise `error` is "level N: what is wrong", naming the
// cell or the number at fault as the file's messages do, but no line.
bool checkLevelEntry(const LevelEntry& entry, std::string& error);

}  // namespace game
