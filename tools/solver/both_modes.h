// Both modes of a level answered by one search where they can share it. A hard game differs from
// a normal one in more than its move limit (the pictures the moves set, the background, level 1's
// swipe hint, the settings keys of treasures, captions, skips, progress); where the state key
// (what play reads) of the two start worlds is the same, the modes differ only in the moves left,
// and a breadth-first search with the larger limit holds the other's whole search in its first
// layers: a solution within the smaller limit is the other's answer, and otherwise the other has
// none, its nodes explored being those of the layers it reaches. Where the keys differ, each mode
// is searched on its own.
#pragma once

#include <memory>
#include <string>

#include "runtime/world.h"
#include "tools/solver/solver.h"

namespace levels {

struct BothModes {
  SolveResult normal, hard;
  bool started = true;  // false: the level did not start, the error in both modes' results
  bool shared = false;  // one search answered both
  std::string why;      // how the answer was reached, one line
};

// From the two live start worlds of a level, one in each mode.
BothModes solveBothModes(const rt::World& normal, const rt::World& hard,
                         const SolveOptions& options = {});

// Builds the level in both modes with the given assets, then searches.
BothModes solveLevelBothModes(std::shared_ptr<const rt::Assets> assets, int level,
                              const SolveOptions& options = {});

}  // namespace levels
