// The seam between the program and the game: the game's assets, loaded once and shared.
#include "app/game_assets.h"

#include "assembly/game_assets.h"

std::shared_ptr<const rt::Assets> loadGameAssets(const GameAssetOptions& options,
                                                 std::string& error) {
  auto assets = std::make_shared<rt::Assets>();
  if (!game::loadGameAssets(game::defaultAssetsDir(), options.catalogueFile, *assets, error))
    return nullptr;
  if (options.sharedLevel.number != 0) game::putLevel(*assets, options.sharedLevel);
  return assets;
}
