// The game's immutable data, shared by every copy of the world through its assets.
#pragma once

#include <string>

#include "board/catalogue.h"
#include "runtime/world.h"

namespace game {

struct GameData : rt::AssetsExtension {
  Catalogue catalogue;
  std::string catalogueFile;  // where it was read from, for messages
};

// The game data of a world's assets; an empty catalogue when there is none.
const GameData& gameData(const rt::World& w);

}  // namespace game
