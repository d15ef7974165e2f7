// The controller's sound operations by name: the start-up sound, the mute button, and the
// music's operations, which the controller passes on to the main camera's audioscript.
#include "board/game_script.h"
#include "board/operations.h"
#include "sound/audioscript.h"

namespace game {

namespace {

constexpr int kSoundOnSprite = 59, kSoundOffSprite = 60;

// Muting silences both sources but stops nothing: the playlist goes on advancing unheard.
void MuteAudio(GameScript& g, rt::World& w) {
  g.mutebool = !g.mutebool;
  const bool off = g.mutebool;
  w.settings().set("mute", off ? 2 : 1);
  w.setMute(rt::Channel::Effects, off);
  w.setMute(rt::Channel::Music, off);
  w.setSprite(g.views.MuteButton, g.wallsprite(off ? kSoundOffSprite : kSoundOnSprite));
}

}  // namespace

bool invokeShellOperation(GameScript& g, rt::World& w, rt::ObjectId, std::string_view op,
                          const rt::CallArgs& args) {
  if (op == "startsound") {
    g.playclip(w, 13);
    return true;
  }
  if (op == "MuteAudio") {
    MuteAudio(g, w);
    return true;
  }
  if (op == "stopplaynext" || op == "playwinsong") {
    rt::ObjectId camera;
    if (audioscript* music = musicOf(w, &camera)) music->invoke(w, camera, op, args);
    return true;
  }
  if (op == "colorred") {
    g.colorred(w);
    return true;
  }
  return false;
}

}  // namespace game
