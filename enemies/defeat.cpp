// From the first hit to the game-over view. Nothing here cancels the turn's pending calls, and no
// defeat checks `playerdead`: two hits in one turn are two defeats, each counted in the streak.
#include "enemies/defeat.h"

#include "board/game_script.h"
#include "board/progress_keys.h"

namespace game {

namespace {

constexpr int kDefeatPulseMs = 120;  // the phone's vibration at a defeat

void showHitMessage(GameScript& g, rt::World& w) {
  w.setActive(g.views.GameOverText, true);
  w.setActive(g.views.OutOfMovesText, false);
}

int addToLoseStreak(rt::World& w) {
  w.settings().add("losestreak", 1);
  return w.settings().get("losestreak");
}

// Next on a level completed before; skip on an uncompleted one only from the third defeat in a
// row; otherwise retry alone.
void offerChoices(GameScript& g, rt::World& w, int streak) {
  int passed = w.settings().get(completedKey(g.challenge));
  // A level of the player's own always offers next: back to the Mine tab.
  bool next = passed >= g.LevelNumber || g.customlevel;
  bool skip = !next && streak > 2;
  w.setActive(g.views.skipbutton, skip);
  w.setActive(g.views.nextbutton, next);
  w.setActive(g.views.skipbuttonshadow, skip || next);
  // Watch comes with Skip, for a level whose solution is stored (a proven level of the player's
  // own offers it at once).
  bool watch = (skip || g.customlevel) && !g.storedSolution(w).empty();
  const rt::SceneObject* button = static_cast<const rt::World&>(w).get(g.views.WatchButton);
  if (!button || button->active == watch) return;  // as it was: its backing is too
  w.setActive(g.views.WatchButton, watch);
  w.setActive(w.find("watchbuttonshadow"), watch);
}

// A watched solution that meets a defeat (a board of the player's own whose stored solution does
// not win) counts nothing: the level is built for the player.
bool endWatch(GameScript& g, rt::World& w, rt::ObjectId self) {
  if (!g.watching) return false;
  g.rebuild(w, self, 0);
  return true;
}

}  // namespace

void PlayerHit(GameScript& g, rt::World& w, rt::ObjectId self) {
  if (g.attacking || !g.levelstart || g.teleporting) return;
  g.playerdead = true;
  showHitMessage(g, w);
  w.invoke(self, GameScript::Op::GameOver, 0.1f);
}

void PlayerHit2(GameScript& g, rt::World& w, rt::ObjectId self) {
  g.playerdead = true;
  showHitMessage(g, w);
  w.invoke(self, GameScript::Op::GameOver2, 0.1f);
}

void GameOver(GameScript& g, rt::World& w, rt::ObjectId self) {
  if (g.winbool || endWatch(g, w, self)) return;
  int streak = addToLoseStreak(w);
  g.playerdead = true;
  g.playclip(w, Sfx::Defeat);
  w.pulse(kDefeatPulseMs);
  g.colorred(w);
  w.shake(w.camera().object, {0.2f, 0.2f}, 0.5f);
  w.shake(self, {0.2f, 0.2f}, 0.5f);
  w.punchScale(self, {0.7f, 0.7f, 0}, 0.5f, {.delay = 0.5f});
  w.rotateTo(self, 90, 0.4f, {.delay = 0.5f});  // she falls over; a retry stands her up
  ++g.movesRemaining;
  w.invoke(self, GameScript::Op::ShowGameOver, 1.2f);
  offerChoices(g, w, streak);
}

void GameOver2(GameScript& g, rt::World& w, rt::ObjectId self) {
  if (g.winbool || endWatch(g, w, self)) return;
  g.playerdead = true;
  int streak = addToLoseStreak(w);
  g.playclip(w, Sfx::Defeat);
  w.pulse(kDefeatPulseMs);
  w.shake(self, {0.2f, 0.2f}, 0.5f);
  const rt::SceneObject* me = w.get(self);
  float depth = me ? me->scale.z : 1;
  w.scaleTo(self, {0, 0, depth}, 0.5f, {.delay = 0.5f});  // she drops through the ice
  w.rotateTo(self, 90, 0.4f, {.delay = 0.5f});
  w.scaleTo(self, {2, 2, depth}, 0, {.delay = 1.3f});  // back to size behind the open view
  w.invoke(self, GameScript::Op::ShowGameOver, 1.2f);
  offerChoices(g, w, streak);
}

void ShowGameOver(GameScript& g, rt::World& w, rt::ObjectId self) {
  // A restart or another level may have come between the defeat and this call (the controller
  // never cancels its calls); the view would then cover a board that takes swipes. So may one
  // still on its way: a level chosen in the menu just after the defeat is built a second later.
  if (!g.levelstart || !g.playerdead) return;
  if (g.rebuildPending(w, self)) return;
  w.fadeTo(g.views.GameOverMenu, 0, 0);
  w.setActive(g.views.GameOverMenu, true);
  w.setActive(g.views.BGLayer, true);
  w.setSelected(g.views.gameoverbutton);
  w.fadeTo(g.views.GameOverMenu, 1, 0.15f);
  w.shake(g.views.GameOverMenu, {5, 5}, 0.4f);
  g.playclip(w, Sfx::GameOverView);
}

}  // namespace game
