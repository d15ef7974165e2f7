// Measuring a level: every board reachable within its move limit, explored on the real rules as
// the solver does (a node is every world the swipes so far may have led to, whatever the chasers
// pick), kept as a graph so that what each swipe costs can be read off afterwards.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "runtime/world.h"

namespace levels {

struct ExploreOptions {
  unsigned threads = 0;            // 0: one per core
  std::size_t maxNodes = 3000000;  // stop exploring beyond this many nodes
  std::size_t maxWorlds = 80000;   // or this many worlds held at once (memory; about 40 kB each)
  std::size_t listed = 64;         // shortest solutions replayed for what they touch
  // The level's own move limit, for the chances; the world may be given more moves, so that the
  // exploration reaches every board however long the way to it.
  int limit = 0;
};

struct ExploreResult {
  bool complete = false;  // every reachable board was explored
  std::string error;
  std::size_t nodes = 0, worlds = 0, peakWorlds = 0, moves = 0;
  double seconds = 0;
  int limit = 0;             // the moves the level starts with
  int shortest = -1;         // length of the shortest solution, -1 if none was found
  std::string solution;      // the first shortest solution in N E S W order
  double shortestCount = 0;  // how many swipe sequences of that length win
  // Steps of `solution` where another swipe is fatal (some pick has her hit or fall) or
  // irreversible (no number of moves wins from the board it leads to): '!' such a step, '.' not.
  std::string decisive;
  int firstMoves = 0;        // first swipes that change the board
  int firstMovesWin = 0;     // of those, the ones after which it can still be won within the limit
  double randomWin = 0;      // chance that swipes picked at random win within the limit
  std::size_t winnable = 0;  // explored boards from which the level can be won
  std::size_t fatal = 0;     // swipes from those boards that have her hit or fall
  std::size_t irreversible = 0;  // swipes from them after which it can never be won
  // Cells (row * 9 + column, at the start) of the pieces some listed shortest solution changes:
  // rocks moved or sunk, jars broken, monsters gone; and the cells the heroine stood on.
  std::vector<int> changedPieces, stoodOn;
  std::size_t listedSolutions = 0;
};

ExploreResult explore(const rt::World& start, const ExploreOptions& options = {});

}  // namespace levels
