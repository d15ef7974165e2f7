// The game's proofs of a player's levels, run by the solver: on worker threads of their own
// (the desktop window), or in slices the game gives between frames (the page, where there are
// no threads, and the headless driver, where a scripted run must play the same every time).
#pragma once

#include "board/proof.h"

namespace levels {

enum class ProofRunning {
  Threads,  // a thread of its own steps the search, on up to `threads` workers
  Slices,   // each slice() steps the search for up to `sliceSeconds` (at least one batch)
  Batches,  // each slice() steps the search by exactly one batch: the same on every machine
};

struct ProofJobOptions {
  ProofRunning running = ProofRunning::Threads;
  unsigned threads = 0;  // 0: the cores there are, at most 4
  double sliceSeconds = 0.008;
  std::size_t maxWorlds = 0;  // a cap on the budget's worlds held at once; 0 none
};

// The starter the program gives the game (assembly/game_assets.h, setProofStarter).
game::ProofStarter proofStarter(const ProofJobOptions& options);

}  // namespace levels
