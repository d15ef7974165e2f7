// The catalogue the game ships, read from the assets folder by the reader the game uses.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "board/catalogue.h"

namespace scenario {

inline const std::string& shippedCataloguePath() {
  static const std::string path = std::string(NC_ASSETS_DIR) + "/" + game::kCatalogueAsset;
  return path;
}

inline game::Catalogue shippedCatalogue() {
  game::Catalogue catalogue;
  std::string error;
  EXPECT_TRUE(game::loadCatalogueFile(shippedCataloguePath(), catalogue, error)) << error;
  return catalogue;
}

}  // namespace scenario
