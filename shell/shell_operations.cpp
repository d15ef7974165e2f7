// The controller's sound operations; see shell_operations.h.
#include "shell/shell_operations.h"

#include "board/game_script.h"
#include "sound/audioscript.h"

namespace game {

namespace {
// Carries out sound requests: the start sound and the mute state go through the GameScript and the
// world, while the music requests go to the audioscript musicOf finds on the main camera and do
// nothing if it has none.
constexpr int kSoundOnSprite = 59, kSoundOffSprite = 60;
}  // namespace

void startsound(const GameScript& g, rt::World& w) {
  g.playclip(w, Sfx::GameStarts);
}

void MuteAudio(GameScript& g, rt::World& w) {
  g.mutebool = !g.mutebool;
  const bool off = g.mutebool;
  // Stored as 2 for muted and 1 for audible, not as 0 and 1.
  w.settings().set("mute", off ? 2 : 1);
  w.setMute(rt::Channel::Effects, off);
  w.setMute(rt::Channel::Music, off);
  w.setSprite(g.views.MuteButton, g.wallsprite(off ? kSoundOffSprite : kSoundOnSprite));
}

void stopplaynext(rt::World& w) {
  rt::ObjectId camera;
  if (audioscript* music = musicOf(w, &camera)) music->stopplaynext(w, camera);
}

void playwinsong(rt::World& w) {
  rt::ObjectId camera;
  if (audioscript* music = musicOf(w, &camera)) music->playwinsong(w, camera);
}

}  // namespace game
