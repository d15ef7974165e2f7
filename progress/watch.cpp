// Watch the solution: offered beside Skip, it builds the level again and plays the catalogue's
// solution for the mode by itself, at a quick player's pace, then builds the level again for
// the player. The board is not the player's meanwhile (only Escape and R, and the buttons that
// are theirs, reach it), and nothing is recorded: the exit reached wins nothing, counts no
// swipe and keeps no skip mark.
#include "progress/progress.h"
#include "turn/turn.h"

namespace game {

namespace {

constexpr float kPace = 0.15f;  // from the moment she may move to the next swipe

SwipeDirection directionOf(const std::string& s) {
  if (s == "E") return SwipeDirection::Right;
  if (s == "S") return SwipeDirection::Down;
  if (s == "W") return SwipeDirection::Left;
  return SwipeDirection::Up;
}

}  // namespace

void WatchButtonPush(GameScript& g, rt::World& w, rt::ObjectId self) {
  g.playclip(w, Sfx::Button);
  show(w, g.views.GameOverMenu, false);
  show(w, g.views.BGLayer, false);
  w.punchScale(self, {0.7f, 0.7f, 0}, 0.5f, {.delay = 0.5f});
  w.rotateTo(self, 0, 0.4f, {.delay = 0.5f});  // she stands up, as for a retry
  g.rebuild(w, self, 0);
  g.watching = true;
  g.watchstep = 0;
  g.queuedswipe = 0;
}

void watchUpdate(GameScript& g, rt::World& w, rt::ObjectId self, float) {
  if (g.watching && g.sheMayMove() && !w.isInvoking(self, GameScript::Op::WatchStep))
    w.invoke(self, GameScript::Op::WatchStep, kPace);
}

bool watchIdle(const GameScript& g) {
  return !g.watching;
}

void WatchStep(GameScript& g, rt::World& w, rt::ObjectId self) {
  if (!g.watching || !g.sheMayMove() || g.rebuildPending(w, self)) return;
  const std::vector<std::string>& solution = g.storedSolution(w);
  if (g.watchstep >= static_cast<int>(solution.size())) {
    WatchDone(g, w, self);  // played out without reaching the exit: the player's turn
    return;
  }
  takeSwipe(g, w, self, directionOf(solution[g.watchstep++]), false);
}

void WatchDone(GameScript& g, rt::World& w, rt::ObjectId self) {
  if (!g.watching) return;
  if (g.winbool)
    g.playclip(w, Sfx::LevelWon);  // the win's sound, for a solution that reached the exit
  w.fadeTo(self, 0, 0.75f);
  g.rebuild(w, self, 1);  // as after a win: the board goes, and comes again a second later
}

void stopWatching(GameScript& g, rt::World& w, rt::ObjectId self) {
  if (g.watching) g.rebuild(w, self, 0);
}

}  // namespace game
