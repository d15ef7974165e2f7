// Taking a move back: the world returns to just before the last move that changed anything
// (board, monsters, moves left, tiles, the game's random stream), so the same swipe plays out
// the same again. What surrounds play stays as it is: saved progress, the sound, the music and
// its title, the mute button, the finger being tracked, the logo, and the first steps' hint and
// caption (gone at the swipe taken back, they stay gone).
#include "board/game_script.h"
#include "turn/turn.h"

namespace game {

bool undoAllowed(const GameScript& g, const rt::World& w, rt::ObjectId self) {
  if (w.snapshotCount() == 0 || w.restorePending() || w.sceneLoad()) return false;
  if (!g.levelstart || g.menushowing || g.winbool || g.teleporting || g.watching ||
      g.rebuildPending(w, self))
    return false;
  for (rt::ObjectId v :
       {g.views.Treasure, g.views.StoryView, g.views.StoryViewTop, g.views.winview})
    if (g.viewShown(w, v)) return false;
  // From the game-over view it goes back to just before the fatal move; the defeat stays
  // counted. A defeat still on its way to the view waits for it.
  if (g.viewShown(w, g.views.GameOverMenu)) return true;
  if (g.playerdead || w.isInvoking(self, GameScript::Op::GameOver)) return false;
  return g.canmove && !g.attacking;
}

void Undo(GameScript& g, rt::World& w, rt::ObjectId self) {
  if (!undoAllowed(g, w, self)) return;
  std::vector<rt::ObjectId> keep = {
      w.camera().object,  w.find("SongTitle"), g.views.MuteButton,
      g.views.UndoButton, g.views.TouchHolder, w.find("SwipeDetector"),
      w.find("Logo"),     g.views.SwipeHint,   g.views.Caption};
  w.requestRestore(std::move(keep), self, GameScript::Op::Undone);
}

void Undone(GameScript& g, rt::World& w, rt::ObjectId) {
  // The mute button may have been pressed since the move: the sound's own state says.
  g.mutebool = w.source(rt::Channel::Effects).mute;
  g.playclip(w, Sfx::Button);
}

}  // namespace game
