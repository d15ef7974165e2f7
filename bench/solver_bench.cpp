// The solver's costs on the boards kept for measuring (bench/levels.txt): one move played under
// every outcome of its picks (copy the world, swipe, run the virtual clock until the heroine is
// ready again), and whole searches on one thread, so the figures read as moves per second per core.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "assembly/game_assets.h"
#include "runtime/world.h"
#include "tools/solver/playthrough.h"
#include "tools/solver/solver.h"

namespace {

std::shared_ptr<const rt::Assets> shippedAssets() {
  static const std::shared_ptr<const rt::Assets> kAssets = [] {
    auto a = std::make_shared<rt::Assets>();
    std::string error;
    if (!game::loadGameAssets(game::defaultAssetsDir(), NC_BENCH_LEVELS, *a, error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      std::exit(1);
    }
    return a;
  }();
  return kAssets;
}

rt::World liveLevel(int level) {
  rt::World w(shippedAssets(), 1);
  std::string error;
  if (!levels::startLevel(w, level, false, error)) {
    std::fprintf(stderr, "level %d: %s\n", level, error.c_str());
    std::exit(1);
  }
  return w;
}

// One swipe north from the start of a level: level 42 (a hall of torches, no monsters), level 74
// (a chaser whose picks split the move), level 119 (a large board).
void BM_OneMove(benchmark::State& state) {
  const rt::World start = liveLevel(static_cast<int>(state.range(0)));
  std::size_t outcomes = 0;
  for (auto _ : state) {
    auto out = levels::everyOutcome(start, 'N');
    outcomes += out.size();
    benchmark::DoNotOptimize(out);
  }
  state.counters["outcomes/move"] =
      benchmark::Counter(static_cast<double>(outcomes) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_OneMove)->Arg(42)->Arg(74)->Arg(119)->Unit(benchmark::kMicrosecond);

// A whole normal-mode search on one thread; "moves/s" is the rate one core plays moves at.
void BM_SolveOnOneThread(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  std::size_t moves = 0;
  for (auto _ : state) {
    levels::SolveResult r = levels::solveLevel(shippedAssets(), level, false, {.threads = 1});
    if (!r.solved) state.SkipWithError(("level " + std::to_string(level) + " unsolved").c_str());
    moves += r.moves;
  }
  state.counters["moves/s"] =
      benchmark::Counter(static_cast<double>(moves), benchmark::Counter::kIsRate);
  state.counters["moves"] =
      benchmark::Counter(static_cast<double>(moves) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_SolveOnOneThread)->Arg(15)->Arg(42)->Arg(77)->Unit(benchmark::kMillisecond);

}  // namespace
