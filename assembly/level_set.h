// Level construction: the board LevelNumber names (or the player's own level) built from its
// catalogue entry, with the spawn animation, the wall and exit rules, and the chest's treasure.
#pragma once

#include <vector>

#include "board/game_script.h"

namespace game {

// The controller's LevelSet operation; `self` is the heroine.
void LevelSet(GameScript& g, rt::World& w, rt::ObjectId self);

// The picture of the outer wall at cell `i` of `grid`, from its open neighbours; -1 for the
// template's own.
int wallSpriteFor(const std::vector<int>& grid, int i);

}  // namespace game
