// Taking a move back: the world returns to just before the last move that changed anything
// (board, monsters, moves left, tiles, the game's random stream), so the same swipe plays out
// the same again. What surrounds play stays as it is: saved progress, the sound, the music and
// its title, the mute button, the finger being tracked, the logo, and the first steps' hint and
// caption (gone at the swipe taken back, they stay gone).
#include "board/game_script.h"

namespace game {

bool GameScript::undoAllowed(const rt::World& w, rt::ObjectId self) const {
  if (w.snapshotCount() == 0 || w.restorePending() || w.sceneLoad()) return false;
  if (!levelstart || menushowing || winbool || teleporting || watching || rebuildPending(w, self))
    return false;
  for (rt::ObjectId v : {views.Treasure, views.StoryView, views.StoryViewTop, views.winview})
    if (viewShown(w, v)) return false;
  // From the game-over view it goes back to just before the fatal move; the defeat stays
  // counted. A defeat still on its way to the view waits for it.
  if (viewShown(w, views.GameOverMenu)) return true;
  if (playerdead || w.isInvoking(self, Op::GameOver)) return false;
  return canmove && !attacking;
}

void GameScript::Undo(rt::World& w, rt::ObjectId self) {
  if (!undoAllowed(w, self)) return;
  std::vector<rt::ObjectId> keep = {w.camera().object, w.find("SongTitle"), views.MuteButton,
                                    views.UndoButton,  views.TouchHolder,   w.find("SwipeDetector"),
                                    w.find("Logo"),    views.SwipeHint,     views.Caption};
  w.requestRestore(std::move(keep), self, Op::Undone);
}

void GameScript::Undone(rt::World& w, rt::ObjectId) {
  // The mute button may have been pressed since the move: the sound's own state says.
  mutebool = w.source(rt::Channel::Effects).mute;
  playclip(w, Sfx::Button);
}

}  // namespace game
