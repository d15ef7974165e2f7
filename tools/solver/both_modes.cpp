// One search for both modes. With fewer moves left, play is the same move for move until the last
// of them is spent: only then can the move limit end a game (sheMayMove and the out-of-moves loss
// are its only readers in play, and a swipe spends at most one move). So the search with fewer
// moves S meets, layer for layer, the boards of the larger search's layers 0 to S-1, in the same
// order and batches; its layer S-1 ends every game that does not win, and a win there wins with
// moves to spare as well.
#include "tools/solver/both_modes.h"

#include <utility>

#include "tools/solver/playthrough.h"

namespace levels {

namespace {

// Whether the swipes win from `start` however the picks fall, each but the last leading on to a
// board: what the search found, played again from the other start.
bool winsEveryWay(const rt::World& start, const std::string& swipes) {
  std::vector<rt::World> worlds{start};
  std::vector<StateHash> hashes{stateHash(start)};
  for (std::size_t i = 0; i < swipes.size(); ++i) {
    Expansion e = expandWorlds(worlds, hashes, swipes[i]);
    if (i + 1 == swipes.size()) return e.kind == Expansion::Kind::Won && e.error.empty();
    if (e.kind != Expansion::Kind::Board || !e.error.empty()) return false;
    worlds = std::move(e.worlds);
    hashes = std::move(e.hashes);
  }
  return false;
}

// What the search with fewer moves would have given, read from the larger search; false where it
// cannot be told (the larger search stopped before the smaller one's last layer, or the answer
// does not play again from the smaller start).
bool fewerMoves(const Search& longer, const rt::World& shortStart, int moves,
                const SolveOptions& options, SolveResult& out) {
  const SolveResult& r = longer.result();
  const std::vector<SolveResult>& ends = longer.layerEnds();
  if (moves < 1) return false;
  if (r.solved && r.solution.size() <= static_cast<std::size_t>(moves)) {
    if (!winsEveryWay(shortStart, r.solution)) return false;
    out = r;
    return true;
  }
  if (r.exhausted && ends.size() <= static_cast<std::size_t>(moves)) {
    out = r;  // the space ran out before the smaller limit did: the same search
    return true;
  }
  if (ends.size() < static_cast<std::size_t>(moves)) return false;
  out = ends[moves - 1];
  if (out.nodes > options.maxNodes) return false;  // that search would have given up there
  out.solved = false;
  out.solution.clear();
  out.exhausted = true;
  return true;
}

}  // namespace

BothModes solveBothModes(const rt::World& normal, const rt::World& hard,
                         const SolveOptions& options) {
  BothModes b;
  const int nm = movesRemaining(normal), hm = movesRemaining(hard);
  if (stateText(normal) != stateText(hard)) {
    b.normal = solveFrom(normal, options);
    b.hard = solveFrom(hard, options);
    b.why = "searched each mode: their start boards differ in play";
    return b;
  }
  const bool normalLonger = nm >= hm;
  Search search(normalLonger ? normal : hard, options);
  while (search.step()) {
  }
  SolveResult& longer = normalLonger ? b.normal : b.hard;
  SolveResult& shorter = normalLonger ? b.hard : b.normal;
  longer = search.result();
  if (nm == hm) {
    shorter = longer;
    b.shared = true;
    b.why = "one search answered both modes: their start boards agree in play, moves and all";
  } else if (fewerMoves(search, normalLonger ? hard : normal, normalLonger ? hm : nm, options,
                        shorter)) {
    b.shared = true;
    b.why = "one search answered both modes: their start boards agree in play but for the moves";
  } else {
    shorter = solveFrom(normalLonger ? hard : normal, options);
    b.why = "searched each mode: the search with more moves did not settle the other";
  }
  return b;
}

BothModes solveLevelBothModes(std::shared_ptr<const rt::Assets> assets, int level,
                              const SolveOptions& options) {
  rt::World normal(assets, 1), hard(assets, 1);
  std::string error;
  BothModes b;
  if (!startLevel(normal, level, false, error) || !startLevel(hard, level, true, error)) {
    b.normal.error = b.hard.error = error;
    b.started = false;
    b.why = "the level did not start";
    return b;
  }
  return solveBothModes(normal, hard, options);
}

}  // namespace levels
