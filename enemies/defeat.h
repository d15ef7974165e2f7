// The controller's monster phases and the road from a hit to the game-over view, run by
// GameScript::run; `self` is the heroine.
#pragma once

#include "runtime/world.h"

namespace game {

class GameScript;

// The early turn, at the start of each of her moves: cannons and shots.
void bulletmoved(GameScript& g, rt::World& w, rt::ObjectId self);
// The main turn, when her move is over: every other monster.
void EnemyMove(GameScript& g, rt::World& w, rt::ObjectId self);

// A monster, a shot or a raised spike got her (ignored mid-bump, before the level is live and
// while she teleports).
void PlayerHit(GameScript& g, rt::World& w, rt::ObjectId self);
// She fell through breaking ice.
void PlayerHit2(GameScript& g, rt::World& w, rt::ObjectId self);
// Defeat by a hit or by running out of moves, and by falling.
void GameOver(GameScript& g, rt::World& w, rt::ObjectId self);
void GameOver2(GameScript& g, rt::World& w, rt::ObjectId self);
void ShowGameOver(GameScript& g, rt::World& w, rt::ObjectId self);

}  // namespace game
