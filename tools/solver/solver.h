// The solver: a breadth-first search of the real game for the shortest sequence of swipes that
// wins a level. Every node is a copy of the world, and every move is played by the game's own
// swipe handler on the virtual clock (playthrough.h): there is no second model of the rules.
//
// The chasers' random sideways picks are the player's enemy. A move is played once for every way
// its picks can fall, so a node holds every world the swipes so far may have led to, and a
// sequence counts only when it wins in all of them. Nodes holding the same worlds are merged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/world.h"
#include "tools/solver/playthrough.h"

namespace levels {

// A move played under every outcome of its picks: the worlds it leads to, each with its result.
struct Outcome {
  MoveResult result;
  rt::World world;
};
std::vector<Outcome> everyOutcome(const rt::World& w, char direction);

// One swipe from a set of worlds (one for each way earlier picks fell), under every way the
// picks can fall now: the set of worlds it leads to, or why it leads nowhere. The search and
// the level measure both step by it.
struct Expansion {
  enum class Kind { Lost, Won, Same, Board };
  Kind kind = Kind::Lost;         // Lost also when the board got stuck or the picks failed
  std::string error;              // a fault worth reporting (stuck board, too many picks)
  std::size_t lostFrom = 0;       // with Lost: the world whose outcome lost
  std::vector<rt::World> worlds;  // with Board: the worlds, sorted by their hashes
  std::vector<StateHash> hashes;
  StateHash key;          // with Board: of the whole set
  std::size_t moves = 0;  // outcomes played
};
// The key of a set of worlds, from their sorted hashes.
StateHash setKey(const std::vector<StateHash>& hashes);
Expansion expandWorlds(const std::vector<rt::World>& worlds, const std::vector<StateHash>& hashes,
                       char move);

struct SolveOptions {
  unsigned threads = 0;            // 0: one per core
  std::size_t maxNodes = 4000000;  // give up beyond this many nodes explored
  // or when the worlds held at once (a layer and the next) pass this; about 0.35 MB each
  std::size_t maxWorlds = 40000;
  int maxDepth = 0;  // 0: as far as the moves allow
};

struct SolveResult {
  bool solved = false;
  bool exhausted = false;      // the whole reachable space was searched: no solution exists
  std::string solution;        // swipes as letters, such as "NNEW"
  std::size_t nodes = 0;       // search nodes explored (sets of worlds)
  std::size_t worlds = 0;      // distinct worlds among them
  std::size_t peakWorlds = 0;  // the most worlds one layer held
  std::size_t moves = 0;       // moves simulated
  double seconds = 0;
  unsigned threads = 0;
  std::string error;
};

// Searches from a live level.
SolveResult solveFrom(const rt::World& start, const SolveOptions& options = {});

// The same search a batch at a time, for a caller that must keep doing other things (the game's
// own proof of a level, drawn between frames): step() after step() gives exactly what
// solveFrom gives.
class Search {
 public:
  Search(const rt::World& start, const SolveOptions& options);
  ~Search();
  Search(const Search&) = delete;
  Search& operator=(const Search&) = delete;
  // Plays one batch of the current layer; false once the search is over.
  bool step();
  bool done() const;
  // The layer being searched (the number of swipes so far) and how far through it.
  std::size_t depth() const;
  double layerFraction() const;
  // The result so far; final once done().
  const SolveResult& result() const;
  // The result as it stood at the end of each layer searched whole, before the checks that give
  // up: [k] counts the nodes of layers 0 to k. What a search with fewer moves would have found.
  const std::vector<SolveResult>& layerEnds() const;

 private:
  struct State;
  std::unique_ptr<State> s_;
};

// Builds the level in its mode with the given assets, then searches.
SolveResult solveLevel(std::shared_ptr<const rt::Assets> assets, int level, bool hard,
                       const SolveOptions& options = {});

}  // namespace levels
