// A proof job: the level built in a fresh world of its own, then the search stepped until it
// ends or is cancelled. The report is read under a lock, since a threaded job writes it.
#include "tools/solver/proof_jobs.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "tools/solver/cores.h"
#include "tools/solver/solver.h"

namespace levels {
namespace {

// Runs one level's search behind the game's job interface and keeps a report that can be read
// meanwhile. Either the thread the constructor starts or the caller's slice() calls work(), which
// builds the level on its first call and steps the search by one batch on later ones. Only that
// side touches search_, so it needs no lock, while report_ is shared and changes under mutex_.
// Cancelling just sets a flag that is looked at between steps.
class Job : public game::ProofJob {
 public:
  Job(std::shared_ptr<const rt::Assets> assets, const game::LevelEntry& level,
      const game::ProofBudget& budget, const ProofJobOptions& options)
      : assets_(std::move(assets)), level_(level), budget_(budget), options_(options) {
    if (options_.running == ProofRunning::Threads)
      thread_ = std::thread([this] {
        while (!cancelled_ && work()) {
        }
        if (cancelled_) finishCancelled();
      });
  }
  // The flag is set before the join, so the wait lasts no longer than the step in hand; the join
  // must end before the members the thread uses are destroyed.
  ~Job() override {
    cancelled_ = true;
    if (thread_.joinable()) thread_.join();
  }

  void slice() override {
    if (options_.running == ProofRunning::Threads) return;
    if (cancelled_) {
      finishCancelled();
      return;
    }
    const auto until =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(options_.sliceSeconds);
    // The clock is read after each step, so a slice can overrun by one batch. Building the level
    // counts as a step: in Batches it is all the first call does.
    do {
      if (!work()) return;
    } while (options_.running == ProofRunning::Slices && std::chrono::steady_clock::now() < until);
  }

  game::ProofReport report() const override {
    std::lock_guard<std::mutex> lock(mutex_);
    return report_;
  }

  void cancel() override { cancelled_ = true; }

 private:
  // One step: the level built first, then a batch of the search. False once it is over.
  bool work() {
    if (!search_) {
      rt::World w(assets_, 1);
      std::string error;
      if (!startCustomLevel(w, level_, error)) return finish(game::ProofOutcome::Failed, error);
      SolveOptions o;
      // With one worker, Search plays its batches on the calling thread and starts no other. With
      // threads at 0, eight usable cores give 4 workers and two give 2.
      o.threads = options_.running == ProofRunning::Threads
                      ? (options_.threads ? options_.threads : std::min(usableCores(), 4u))
                      : 1;
      o.maxNodes = budget_.maxNodes;
      o.maxWorlds =
          options_.maxWorlds ? std::min(budget_.maxWorlds, options_.maxWorlds) : budget_.maxWorlds;
      search_ = std::make_unique<Search>(w, o);
      return true;
    }
    const bool more = search_->step();
    const SolveResult& r = search_->result();
    if (more) {
      std::lock_guard<std::mutex> lock(mutex_);
      report_.depth = search_->depth();
      report_.layerFraction = search_->layerFraction();
      report_.nodes = r.nodes;
      return true;
    }
    if (r.solved) return finish(game::ProofOutcome::Solved, "", r.solution);
    if (r.exhausted) return finish(game::ProofOutcome::NoneWithinLimit, "");
    // maxDepth stays 0, so a search neither solved nor exhausted stopped on a budget, and step()
    // begins both of those errors with "gave up". Rewording them there would turn GaveUp into
    // Failed here.
    const bool budget = r.error.rfind("gave up", 0) == 0;
    return finish(budget ? game::ProofOutcome::GaveUp : game::ProofOutcome::Failed, r.error);
  }

  bool finish(game::ProofOutcome outcome, const std::string& message,
              const std::string& solution = "") {
    std::lock_guard<std::mutex> lock(mutex_);
    // The first outcome stands: a cancel or another slice() after the end changes nothing.
    if (report_.outcome != game::ProofOutcome::Running) return false;
    report_.outcome = outcome;
    report_.message = message;
    report_.solution = solution;
    if (search_) {
      report_.depth = search_->depth();
      report_.nodes = search_->result().nodes;
      report_.layerFraction = 1;
    }
    return false;
  }
  void finishCancelled() { finish(game::ProofOutcome::Cancelled, ""); }

  std::shared_ptr<const rt::Assets> assets_;
  game::LevelEntry level_;
  game::ProofBudget budget_;
  ProofJobOptions options_;
  std::unique_ptr<Search> search_;
  mutable std::mutex mutex_;
  game::ProofReport report_;
  std::atomic<bool> cancelled_{false};
  std::thread thread_;  // last: started once everything it uses is made
};

}  // namespace

// The options are captured by value, so the starter may outlive the caller's struct.
game::ProofStarter proofStarter(const ProofJobOptions& options) {
  return [options](std::shared_ptr<const rt::Assets> assets, const game::LevelEntry& level,
                   const game::ProofBudget& budget) -> std::shared_ptr<game::ProofJob> {
    return std::make_shared<Job>(std::move(assets), level, budget, options);
  };
}

}  // namespace levels
