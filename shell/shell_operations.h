// The controller's sound operations: the start-up sound, the mute button, and the music's
// operations, which go to the main camera's audioscript.
#pragma once

#include "runtime/world.h"

namespace game {

class GameScript;

void startsound(const GameScript& g, rt::World& w);
// Muting silences both sources but stops nothing: the playlist goes on advancing unheard.
void MuteAudio(GameScript& g, rt::World& w);
void stopplaynext(rt::World& w);
void playwinsong(rt::World& w);

}  // namespace game
