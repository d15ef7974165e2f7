// The treasures: one per story level (treasure n is on level 15 n), with their names and
// pictures in each mode.
#pragma once

#include <string>

namespace game {

struct TreasureInfo {
  int level;
  const char* normalName;
  int normalWallsprite;  // wallsprites index of its picture in normal mode
  const char* hardName;
  int hardImage;  // TreasuresImages index in hard mode, or 0 to use hardWallsprite
  int hardWallsprite;
};

// Treasure k (1 to 10); out-of-range k gives the last entry.
const TreasureInfo& treasureInfo(int k);

}  // namespace game
