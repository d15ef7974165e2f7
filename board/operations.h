// The controller's operations by name, as each folder of the game answers them. Each returns
// false for a name it does not own.
#pragma once

#include <string_view>

#include "runtime/world.h"

namespace game {

class GameScript;

// enemies/: bulletmoved, EnemyMove, PlayerHit, PlayerHit2, GameOver, GameOver2, ShowGameOver ...
bool invokeEnemyOperation(GameScript& g, rt::World& w, rt::ObjectId self, std::string_view op,
                          const rt::CallArgs& args);
// progress/: WinGame, RetryButtonPush, Refresh, Levels, setchallengemode, ShowTreasure ...
bool invokeProgressOperation(GameScript& g, rt::World& w, rt::ObjectId self, std::string_view op,
                             const rt::CallArgs& args);
// shell/: startsound, MuteAudio, stopplaynext, colorred ...
bool invokeShellOperation(GameScript& g, rt::World& w, rt::ObjectId self, std::string_view op,
                          const rt::CallArgs& args);

}  // namespace game
