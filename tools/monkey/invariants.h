// What must hold in the game's world after every frame, whatever the player did: the checks the
// monkey (tools/monkey/monkey.h) and the long-play test make.
#pragma once

#include <cstddef>
#include <string>

#include "runtime/world.h"

namespace monkey {

struct Limits {
  std::size_t objects = 1500;  // far above a full board with every view open
  std::size_t calls = 2000;    // pending delayed calls and timed-sequence steps
  std::size_t tweens = 4000;
};

// What one frame's check remembers for the next.
struct Watch {
  bool started = false;
  bool viewShown = false;  // a view was open at the end of the previous frame
  std::string view;        // its name
  int movesRemaining = 0;
  int builds = 0;  // levels built so far ("tries")
  // The board on screen, as the last build made it, and the wins the store held: the levels
  // completed in each mode and the treasures owned (bit n for treasure n).
  int boardLevel = 0;
  bool boardHard = false;
  int completed[2] = {0, 0};
  unsigned treasures[2] = {0, 0};
  // Moves that could be taken back, and the store as it stood: a move taken back leaves saved
  // progress as it was.
  std::size_t snapshots = 0;
  std::uint64_t settingsRevision = 0;
  int wins = 0;
  // The fewest moves kept per level (index 1 to 120) in each mode, as of settings revision
  // `fewestRevision`.
  int fewest[2][121] = {};
  std::uint64_t fewestRevision = 0;
  // A solution being watched, and the progress the store held when it began.
  bool watching = false;
  std::string beforeWatching;
};

// The first broken rule, or "" when all hold. Checks only what the game scene has: before the
// controller exists (the loading scene) only the runtime's own rules apply.
std::string checkWorld(const rt::World& w, Watch& watch, const Limits& limits = {});

// The settings keys the game may write, with the values each may hold: "" when `key` = `value`
// is one of them, otherwise what is wrong.
std::string checkSetting(const std::string& key, std::int32_t value);

// The name of the first view shown (a scene object marked as a view and active), or "".
std::string shownView(const rt::World& w);

}  // namespace monkey
