// Loads everything the game brings to a world: pictures and font, sound, the level catalogue,
// the tile templates and the scenes, all from the assets folder, checked as they are read.
#pragma once

#include <string>

#include "board/catalogue.h"
#include "board/proof.h"
#include "runtime/assets.h"

namespace game {

// `catalogueFile` empty: the catalogue that ships in the assets folder. On failure `error`
// names the file and the place at fault.
bool loadGameAssets(const std::string& assetsDir, const std::string& catalogueFile, rt::Assets& out,
                    std::string& error);

// Puts `level` in the catalogue of loaded assets, in place of the level of its number: a shared
// level played within the shipped game. The level must pass the catalogue's checks.
void putLevel(rt::Assets& assets, LevelEntry level);

// Gives loaded assets the way to prove a level inside the game (board/proof.h).
void setProofStarter(rt::Assets& assets, ProofStarter starter);

// The assets folder: NC_ASSETS_DIR from the environment when set, else share/ninecells/ beside
// the program's own folder (an installed or moved copy) when it holds the catalogue, else the
// folder the game was built with.
std::string defaultAssetsDir();

// The choice above, given the environment's value (empty: unset), the program's path (empty:
// unknown) and the built-in folder.
std::string findAssetsDir(const std::string& fromEnvironment, const std::string& programPath,
                          const std::string& builtIn);

}  // namespace game
