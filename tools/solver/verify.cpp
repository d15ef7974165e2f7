// `verify`: the catalogue's facts, its camera views, and every stored solution replayed through
// the real game over many seeds, the replays shared out among threads.
#include "tools/solver/verify.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ostream>
#include <thread>

#include "board/game_data.h"
#include "tools/solver/cores.h"
#include "tools/solver/playthrough.h"

namespace levels {

// Replays stored solutions and gathers what goes wrong into one list of problems. replaySolution
// plays one solution under one seed and returns an empty string for a win, which is the sign of
// success throughout. runVerify first collects the catalogue's own problems, then lays out a
// replay for each level, mode and seed, lets the workers fill in the results, and reads them only
// after the joins, in list order, so the report does not depend on which thread finished first.
std::string replaySolution(std::shared_ptr<const rt::Assets> assets, int level, bool hard,
                           const std::vector<std::string>& swipes, std::uint64_t seed) {
  rt::World w(std::move(assets), seed);
  std::string error;
  if (!startLevel(w, level, hard, error)) return error;
  for (std::size_t i = 0; i < swipes.size(); ++i) {
    MoveResult r = playSwipe(w, swipes[i].empty() ? '?' : swipes[i][0]);
    std::string at = "swipe " + std::to_string(i + 1) + " (" + swipes[i] + ")";
    switch (r) {
      case MoveResult::Won:
        // A sequence that wins whatever the picks may win early for some of them.
        return "";
      case MoveResult::Lost:
        return "lost at " + at;
      case MoveResult::Stuck:
        return "the board did not settle after " + at;
      case MoveResult::Refused:
        return at + " was refused";
      // A blocked swipe is no failure and the replay goes on, while a refused one ends it.
      case MoveResult::Blocked:
      case MoveResult::Ready:
        break;
    }
  }
  return "the solution ends without a win";
}

namespace {

// swipes points into the catalogue, which the assets own, so they must outlive the replays. An
// empty failure means the replay won.
struct Replay {
  int level;
  bool hard;
  const std::vector<std::string>* swipes;
  std::uint64_t seed;
  std::string failure;
};

}  // namespace

int runVerify(std::shared_ptr<const rt::Assets> assets, const VerifyOptions& options,
              std::ostream& out, std::ostream& err) {
  auto t0 = std::chrono::steady_clock::now();
  const auto* data = dynamic_cast<const game::GameData*>(assets->extension.get());
  if (!data) {
    err << "verify: the assets hold no level catalogue\n";
    return 1;
  }
  const game::Catalogue& c = data->catalogue;
  std::vector<std::string> failures;
  if (options.levels.empty()) {
    for (std::string& s : checkCatalogueFacts(c)) failures.push_back(std::move(s));
  }
  // Unlike the facts above, the views are checked for the whole catalogue even when options.levels
  // names only a few.
  for (std::string& s : checkCameraViews(c)) failures.push_back(std::move(s));

  std::vector<Replay> replays;
  for (const game::LevelEntry& e : c.entries()) {
    if (!options.levels.empty() &&
        std::find(options.levels.begin(), options.levels.end(), e.number) == options.levels.end())
      continue;
    for (bool hard : {false, true}) {
      const auto& swipes = hard ? e.solutionHard : e.solutionNormal;
      // A mode with no stored solution is skipped, not failed. With both stored and 64 seeds, a
      // level adds 128 replays.
      if (swipes.empty()) continue;
      for (int s = 1; s <= options.seeds; ++s)
        replays.push_back({e.number, hard, &swipes, static_cast<std::uint64_t>(s), ""});
    }
  }
  unsigned threads = options.threads ? options.threads : usableCores();
  // Three replays on eight cores take 3 workers; no replays still leave 1, the calling thread,
  // which finds nothing to do.
  threads = std::max(1u, std::min<unsigned>(threads, static_cast<unsigned>(replays.size())));
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    // fetch_add hands out each index once, so no two workers write the same Replay, and the vector
    // must not grow while they run.
    for (std::size_t i; (i = next.fetch_add(1)) < replays.size();) {
      Replay& r = replays[i];
      r.failure = replaySolution(assets, r.level, r.hard, *r.swipes, r.seed);
    }
  };
  std::vector<std::thread> pool;
  for (unsigned i = 1; i < threads; ++i) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();

  int failedReplays = 0;
  for (const Replay& r : replays) {
    if (r.failure.empty()) continue;
    ++failedReplays;
    // One line per level and mode is enough: name the first seed that fails.
    bool reported = false;
    // Looks only at the replays before r. If seeds 3 and 9 fail for one level and mode, seed 3
    // finds no earlier failure and is written out, while seed 9 finds seed 3 and stays silent. The
    // summary then counts two replays fewer won but one problem.
    for (const Replay& q : replays)
      if (&q == &r)
        break;
      else if (q.level == r.level && q.hard == r.hard && !q.failure.empty())
        reported = true;
    if (!reported)
      failures.push_back("level " + std::to_string(r.level) + (r.hard ? " hard" : " normal") +
                         ", seed " + std::to_string(r.seed) + ": " + r.failure);
  }
  for (const std::string& f : failures) err << "verify: " << f << '\n';
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  char time[32];
  std::snprintf(time, sizeof time, "%.1f", seconds);
  out << "verify: " << replays.size() - failedReplays << " of " << replays.size()
      << " replays won (" << options.seeds << " seeds each), " << failures.size() << " problems, "
      << time << " s on " << threads << " threads\n";
  return failures.empty() ? 0 : 1;
}

}  // namespace levels
