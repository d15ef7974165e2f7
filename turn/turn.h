// The turn's rules of the controller, as free functions of this folder: her moves and their
// timing, pushing and opening, what her body sets off, swipes and keys, first steps and undo.
// Operations among them are run by GameScript::run (assembly/game_operations.cpp); `self` is
// the heroine.
#pragma once

#include <vector>

#include "board/game_script.h"

namespace game {

// ---- moves and turn timing (moves.cpp)
void GoNorth(GameScript& g, rt::World& w, rt::ObjectId self);
void GoEast(GameScript& g, rt::World& w, rt::ObjectId self);
void GoSouth(GameScript& g, rt::World& w, rt::ObjectId self);
void GoWest(GameScript& g, rt::World& w, rt::ObjectId self);
void playermoved(GameScript& g, rt::World& w, rt::ObjectId self);
void PlayerIdle(GameScript& g, rt::World& w, rt::ObjectId self);
void BallCanMove(GameScript& g, rt::World& w, rt::ObjectId self);
void attackoff(GameScript& g, rt::World& w, rt::ObjectId self);
void playermovedanimation(GameScript& g, rt::World& w, rt::ObjectId self);
void updatemovenumber(GameScript& g, rt::World& w, rt::ObjectId self);
void playercanmove(GameScript& g, rt::World& w, rt::ObjectId self);
void strike(GameScript& g, rt::World& w, rt::ObjectId monster);

// ---- pushing and opening (pushing.cpp)
void MoveRock(GameScript& g, rt::World& w, rt::ObjectId self, rt::ObjectId rock);
void OpenJar(GameScript& g, rt::World& w, rt::ObjectId self);
void OpenChest(GameScript& g, rt::World& w, rt::ObjectId self);
void BallFlashWhite(rt::World& w, float delay, rt::ObjectId obj);
void FlashWhite(rt::World& w, float delay, rt::ObjectId obj);
void FlashWhiteRound(rt::World& w, float delay, rt::ObjectId obj);
// The white picture `sprite` on the object now; with the calmflash option a brief dimming of
// the object instead.
void flashWhiteNow(const GameScript& g, rt::World& w, rt::ObjectId obj, int sprite);

// ---- tile events (tile_events.cpp)
// Her body met `other`: the exit, a torch, ice, a switch, a teleport pad or a monster.
void heroineTriggerEnter(GameScript& g, rt::World& w, rt::ObjectId self, rt::ObjectId other);
void closegoal(GameScript& g, rt::World& w, rt::ObjectId self);
void opengoal(GameScript& g, rt::World& w, rt::ObjectId self);
void TeleportTo1(GameScript& g, rt::World& w, rt::ObjectId self);
void TeleportTo2(GameScript& g, rt::World& w, rt::ObjectId self);
void TeleportDone(GameScript& g, rt::World& w, rt::ObjectId self);
void blast(GameScript& g, rt::World& w, rt::ObjectId self);

// ---- swipes and keys (input.cpp)
// A swipe from the swipe detector (or a key, or a kept swipe): the player's.
void SwipeDetector_OnSwipe(GameScript& g, rt::World& w, rt::ObjectId self, const SwipeData& data);
// A swipe through the move gate: the player's (counted in the statistics), or one the
// solution plays while watching (`counted` false).
void takeSwipe(GameScript& g, rt::World& w, rt::ObjectId self, SwipeDirection d, bool counted);
// Every frame: a kept swipe, the keys, the finger trail.
void turnUpdate(GameScript& g, rt::World& w, rt::ObjectId self, float dt);
// True when turnUpdate would do nothing this frame: no kept swipe, no key, no touch.
bool turnIdle(const GameScript& g, const rt::World& w);

// ---- first steps (first_steps.cpp)
// After a board is built from `grid`: the caption of the first kind the store has not met.
void firstStepsBuilt(GameScript& g, rt::World& w, rt::ObjectId self, const std::vector<int>& grid);
// The board went live: on a first run the swipe hint is due 3 s later.
void firstStepsLive(GameScript& g, rt::World& w, rt::ObjectId self);
// `tries` names the build the hint was asked for; a later build makes it stale.
void ShowSwipeHint(GameScript& g, rt::World& w, rt::ObjectId self, int tries);

// ---- taking a move back (undo.cpp)
// Whether a move could be taken back now: one was made since the board was built, nothing is
// under way, and no view but the game-over view is open.
bool undoAllowed(const GameScript& g, const rt::World& w, rt::ObjectId self);
void Undo(GameScript& g, rt::World& w, rt::ObjectId self);
void Undone(GameScript& g, rt::World& w, rt::ObjectId self);

}  // namespace game
