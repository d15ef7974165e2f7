// Proving a level inside the game: the game's own solver searched while the game goes on. The
// search stands above the game (it plays copies of the world), so the game only sees this
// interface, and the program hands it the way to start one (GameData::startProof): on the
// desktop the search runs on worker threads of its own; on the page and in the headless driver
// it is given slices of work between frames (slice()), so the page stays responsive and a
// scripted run plays the same every time.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "board/catalogue.h"
#include "runtime/assets.h"

namespace game {

enum class ProofOutcome {
  Running,
  Solved,           // `solution` is the shortest
  NoneWithinLimit,  // every board the moves reach was searched: no win within the limit
  GaveUp,           // the budget ran out first (`message` says which)
  Cancelled,
  Failed,  // the level could not be built or the board never settled
};

struct ProofReport {
  ProofOutcome outcome = ProofOutcome::Running;
  std::string solution;      // Solved: swipes as letters, "NNEW"
  std::string message;       // GaveUp, Failed: why
  std::size_t depth = 0;     // swipes searched so far
  double layerFraction = 0;  // how far through the current depth
  std::size_t nodes = 0;     // boards explored
};

// What a proof in the game may spend before it gives up: far less than `ninecells solve` may,
// since a phone or a page holds it.
struct ProofBudget {
  std::size_t maxNodes = 100000;  // boards explored
  std::size_t maxWorlds = 2000;   // worlds held at once (memory: about 0.35 MB each)
};

class ProofJob {
 public:
  virtual ~ProofJob() = default;
  // A slice of work, for a job without threads of its own; nothing for one with them.
  virtual void slice() = 0;
  virtual ProofReport report() const = 0;
  // Stops the search as soon as it can; the report says Cancelled.
  virtual void cancel() = 0;
};

// Starts a proof of `level` in normal mode within `budget`; null when this build has no solver.
using ProofStarter = std::function<std::shared_ptr<ProofJob>(
    std::shared_ptr<const rt::Assets>, const LevelEntry& level, const ProofBudget& budget)>;

}  // namespace game
