// The game's immutable data, shared by every copy of the world through its assets.
#pragma once

#include <map>
#include <string>

#include "board/catalogue.h"
#include "board/game_script.h"
#include "board/proof.h"
#include "runtime/world.h"

namespace game {

struct GameData : rt::AssetsExtension {
  Catalogue catalogue;
  std::string catalogueFile;                 // where it was read from, for messages
  std::map<std::string, std::string> links;  // the link buttons' addresses (progress/links.h)
  ProofStarter startProof;                   // how the game proves a level; none: it cannot
  ControllerRules rules;                     // the controller's rules, from the assembly
};

// The game data of a world's assets; an empty catalogue when there is none.
const GameData& gameData(const rt::World& w);

}  // namespace game
