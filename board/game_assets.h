// Loads everything the game brings to a world: pictures and font, sound, the level catalogue,
// the tile templates and the scenes, all from the assets folder, checked as they are read.
#pragma once

#include <string>

#include "runtime/assets.h"

namespace game {

// `catalogueFile` empty: the catalogue that ships in the assets folder. On failure `error`
// names the file and the place at fault.
bool loadGameAssets(const std::string& assetsDir, const std::string& catalogueFile, rt::Assets& out,
                    std::string& error);

// The assets folder the game was built with.
std::string defaultAssetsDir();

}  // namespace game
