// The controller's rules gathered from the folders that define them, for the board's
// GameScript to run (board/game_script.h, ControllerRules). The asset loader keeps them in the
// game data.
#pragma once

#include "board/game_script.h"

namespace game {

ControllerRules controllerRules();

}  // namespace game
