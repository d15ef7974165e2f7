// soundeffects: plays the game's sound effects through the heroine's audio source. The source
// holds one clip at a time, so a new effect cuts off the one still playing.
#pragma once

#include <vector>

#include "runtime/world.h"

namespace game {

// The game's sound effects, each by its number in the effects file (sfx/N of
// assets/audio/effects.txt), which is also the cue the driver and the tests see.
enum class Sfx : int {
  Defeat = 1,            // the heroine is defeated
  Teleport = 2,          // a teleport carries her
  Sparkle = 3,           // the white flash that ends an opening
  GameOverView = 4,      // the game-over view opens
  Button = 5,            // a button is pressed
  MenuCloses = 6,        // the menu closes
  Bump = 7,              // a bump
  ExitOpens = 8,         // the exit opens
  SwitchOpensWalls = 9,  // a floor switch lowers its walls
  LevelWon = 10,         // a level is won
  TorchStillDark = 11,   // a torch flares but another is still dark
  LevelBuilt = 12,       // a level is built
  GameStarts = 13,       // the game has started
  Crash = 14,            // a crash or an explosion
  Shot = 15,             // a monster fires a shot
  Splash = 16,           // a rock sinks into water
  Fanfare = 17,          // the last level won, or a hard level won with moves to spare
  ChestOpens = 18,       // a chest is opened
  IceCracks = 19,        // ice cracks but holds
};

class soundeffects : public rt::ComponentOf<soundeffects> {
 public:
  static constexpr const char* kTypeName = "soundeffects";
  std::vector<int> audioclips;  // clip index per effect index; 0 is never played

  void playclip(rt::World& w, Sfx effect) const;
  template <class Self, class Visitor>
  static void visitFields(Self& c, Visitor&& v) {
    v("audioclips", c.audioclips, rt::kScene | rt::kClips | rt::kDump);
  }
};

}  // namespace game
