// The seam between the program and the game: the game's assets, loaded once and shared.
#include "app/game_assets.h"

#include "assembly/game_assets.h"
#include "tools/solver/proof_jobs.h"

std::shared_ptr<const rt::Assets> loadGameAssets(const GameAssetOptions& options,
                                                 std::string& error) {
  auto assets = std::make_shared<rt::Assets>();
  if (!game::loadGameAssets(game::defaultAssetsDir(), options.catalogueFile, *assets, error))
    return nullptr;
  if (options.sharedLevel.number != 0) game::putLevel(*assets, options.sharedLevel);
  levels::ProofJobOptions proofs;
  proofs.running =
      options.proofs == GameAssetOptions::Proofs::Threads   ? levels::ProofRunning::Threads
      : options.proofs == GameAssetOptions::Proofs::Batches ? levels::ProofRunning::Batches
                                                            : levels::ProofRunning::Slices;
  // The page's memory is the tab's: a smaller search there (about 280 MB of worlds at most).
  if (options.proofs == GameAssetOptions::Proofs::Slices) proofs.maxWorlds = 800;
  game::setProofStarter(*assets, levels::proofStarter(proofs));
  return assets;
}
