// My levels: the levels a player made in the editor or received as a share code, kept in the
// settings folder as the document mylevels.txt, apart from the main game's progress.
//
// The file is text, one level a line, four fields separated by single spaces:
//   CODE PROVEN BEST NAME
// CODE is the level's share code (board/share_code.h); PROVEN is 1 when the game's solver
// proved the level and its stored normal solution is the proven shortest, else 0; BEST is the
// fewest moves the player has won it in (0: not yet won); NAME runs to the end of the line.
// `#` starts a comment line. A line that cannot be read is kept as it is (and said once) so
// that nothing saved is lost; it is written back unchanged.
#pragma once

#include <string>
#include <vector>

#include "board/catalogue.h"

namespace game {

struct MyLevel {
  std::string name;
  LevelEntry level;
  bool proven = false;
  int best = 0;  // fewest moves won in; 0 not yet won
  friend bool operator==(const MyLevel&, const MyLevel&) = default;
};

struct MyLevels {
  std::vector<MyLevel> levels;
  std::vector<std::string> unread;  // lines that could not be read, kept as they were
};

// The most levels the list keeps, and the longest name.
constexpr std::size_t kMaxMyLevels = 200;
constexpr std::size_t kMaxLevelName = 24;

// Reads the document. Each line that cannot be read adds "mylevels.txt:LINE: what" to
// `problems` and is kept in `unread`.
MyLevels readMyLevels(const std::string& text, std::vector<std::string>& problems);
std::string writeMyLevels(const MyLevels& levels);

// A name as the list keeps it: printable ASCII only (others dropped), spaces folded, trimmed,
// at most kMaxLevelName characters; empty stays empty.
std::string cleanLevelName(const std::string& name);

}  // namespace game
