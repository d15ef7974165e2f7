// Playing one level of the real game headless, a swipe at a time: the world is built as the game
// builds it (the game scene, its saved level and mode), each swipe goes through the controller's
// own swipe handler, and the virtual clock runs until the heroine is ready for the next swipe or
// the level is decided. The solver and the replays of stored solutions both stand on this.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "board/catalogue.h"
#include "runtime/world.h"

namespace levels {

// A fresh world for `level` in normal or hard mode, run until the level is live. False with
// `error` set when the board never became playable or is not the catalogue's.
bool startLevel(rt::World& w, int level, bool hard, std::string& error);

// A fresh world for a level of the player's own (one not in the catalogue), in normal mode, run
// until the level is live; as startLevel.
bool startCustomLevel(rt::World& w, const game::LevelEntry& level, std::string& error);

// What one swipe led to once the clock has run on.
enum class MoveResult {
  Refused,  // the move gate was shut: nothing happened
  Blocked,  // the request ended in nothing: no move spent, no time passed
  Ready,    // the turn is over and the heroine takes the next swipe
  Won,      // she reached the open exit with every torch lit
  Lost,     // hit, fallen through ice, or out of moves
  Stuck,    // neither ready nor decided after a long wait: a fault of the board or the game
};
const char* resultName(MoveResult r);

// One swipe: 'N', 'E', 'S' or 'W'.
MoveResult playSwipe(rt::World& w, char direction);

// Gives the heroine another number of moves: for trying a board out with a looser limit.
void setMovesRemaining(rt::World& w, int moves);
// The moves she has left (0 without a heroine).
int movesRemaining(const rt::World& w);

// Whether the level in the world is already decided, and how.
bool won(const rt::World& w);
bool lost(const rt::World& w);

// What makes two moments of a level the same for play: the heroine, every board object that can
// change (its tag, cell and the fields of its components that rules read) and the monsters'
// counters. Looks, effects, timers of effects, the random stream and the moves left (the search
// meets each board first with the most moves left) are left out.
std::string stateText(const rt::World& w);
struct StateHash {
  std::uint64_t a = 0, b = 0;
  friend bool operator==(const StateHash& x, const StateHash& y) {
    return x.a == y.a && x.b == y.b;
  }
  friend bool operator<(const StateHash& x, const StateHash& y) {
    return x.a != y.a ? x.a < y.a : x.b < y.b;
  }
};
StateHash stateHash(const rt::World& w);
StateHash hashText(const std::string& text);

}  // namespace levels
