// What a won or lost level leads to: recording the win, the next level, retry and refresh, skip
// and next on the game-over view, and the final win view that ends a mode and starts the other.
// The board is never built or cleared here, only scheduled: ClearLevel, then LevelSet a second
// later.
#include "board/game_data.h"
#include "progress/level_maker.h"
#include "progress/progress.h"

namespace game {

namespace {

void fadeOut(rt::World& w, rt::ObjectId self) {
  w.fadeTo(self, 0, 0.75f);
}

// Undoes a defeat's quarter turn with a little bounce.
void punchUpright(rt::World& w, rt::ObjectId self) {
  w.punchScale(self, {0.7f, 0.7f, 0}, 0.5f, {.delay = 0.5f});
  w.rotateTo(self, 0, 0.4f, {.delay = 0.5f});
}

void restartMotion(GameScript& g, rt::World& w, rt::ObjectId self) {
  punchUpright(w, self);
  g.rebuild(w, self, 0);
}

// The final win view; `afterVerse` when normal mode ends, after the last verse.
void openWinView(GameScript& g, rt::World& w, rt::ObjectId self, bool afterVerse) {
  DisableMenuButtons(g, w);
  if (afterVerse) {
    g.setLabel(w, g.views.StoryTitle, "Hooray!");
    g.setLabel(w, g.views.StoryText2, "Hooray!");
  }
  const rt::Settings& s = w.settings();
  g.setLabel(w, g.views.Stats,
             "Moves: " + std::to_string(s.get("swipe")) + " / Tries: " +
                 std::to_string(s.get("tries")) + " / Wins: " + std::to_string(s.get("win")));
  g.menushowing = true;
  const char* title = g.challenge ? "hot dog!" : "You did it!";
  g.setLabel(w, g.views.WinText1, title);
  g.setLabel(w, g.views.WinText2, title);
  g.setLabel(w, g.views.WinText3,
             g.challenge ? "Thanks for playing! We hope you enjoyed this tiny dungeon puzzler. "
                           "Cheers to you!"
                         : "\u2022 hard mode unlocked \u2022\nmatch the devs\nand Beat the "
                           "levels\nin fewer steps");
  openView(g, w, g.views.winview, g.views.winbutton);
  w.settings().set("Challenge", 1);
  fadeOut(w, self);
}

bool storyLevel(int level) {
  return level >= 15 && level <= 120 && level % 15 == 0;
}

void hideLevelViews(GameScript& g, rt::World& w) {
  for (rt::ObjectId v :
       {g.views.GameOverMenu, g.views.BGLayer, g.views.StoryView, g.views.StoryViewTop})
    show(w, v, false);
}

}  // namespace

std::string winMovesWords(int used, int before) {
  const auto moves = [](int n) { return std::to_string(n) + (n == 1 ? " move" : " moves"); };
  if (before == 0) return "Won in " + moves(used);
  if (used < before) return "New best: " + moves(used);
  return moves(used) + ", best " + std::to_string(before);
}

namespace {
// A win at the exit keeps the fewest moves used for the level and mode, and says so for a
// moment under the moves.
void keepFewestMoves(GameScript& g, rt::World& w) {
  const LevelEntry* entry = gameData(w).catalogue.find(g.LevelNumber);
  if (!entry) return;
  const int used = (g.challenge ? entry->hardMoves : entry->moves) - g.movesRemaining;
  if (used < 1) return;
  const std::string key = fewestMovesKey(g.challenge, g.LevelNumber);
  const int before = w.settings().get(key);
  if (before == 0 || used < before) w.settings().set(key, used);
  rt::ObjectId label = w.find("WinMovesText");
  g.setLabel(w, label, winMovesWords(used, before));
  w.stopTweens(label);
  w.fadeTo(label, 1, 0.15f);
  w.fadeTo(label, 0, 0.4f, {.delay = 1.6f});
}
}  // namespace

void WinGame(GameScript& g, rt::World& w, rt::ObjectId self) {
  // The exit was reached and then another level chosen or a restart asked for: that board is
  // done, and a win now would be recorded for the level on its way.
  if (g.rebuildPending(w, self)) return;
  if (g.customlevel) {
    // A level of the player's own: its best is kept in My levels, then back to the Mine tab.
    g.playclip(w, Sfx::LevelWon);
    g.winbool = true;
    g.levelstart = false;
    if (LevelMaker* m = w.component<LevelMaker>(w.find("Maker")))
      m->playWon(w, w.find("Maker"), g.customlevel->moves - g.movesRemaining);
    w.invoke(self, GameScript::Op::leavecustomlevel, 1.5f);
    fadeOut(w, self);
    return;
  }
  // Only a win at the exit has set winbool before this; Skip and Next come here from a defeat.
  if (g.winbool) keepFewestMoves(g, w);
  const bool last = g.LevelNumber == g.totallevels;
  g.playclip(w, (g.challenge && g.movesRemaining > 0) || last ? Sfx::Fanfare : Sfx::LevelWon);
  if (last) g.run(w, self, GameScript::Op::playwinsong, {});
  g.winbool = true;
  g.levelstart = false;  // a won board takes no more swipes
  w.settings().add("win", 1);
  w.settings().set("losestreak", 0);
  const std::string completed = completedKey(g.challenge);
  if (w.settings().get(completed) < g.LevelNumber) w.settings().set(completed, g.LevelNumber);
  UpdateLevelLock(g, w, self);
  for (int n = 1; n <= 10; ++n)
    if (g.LevelNumber == 15 * n) w.settings().set(treasureKey(g.challenge, n), 1);

  if (g.LevelNumber >= g.totallevels && g.challenge) {
    openWinView(g, w, self, false);
    return;
  }
  if (storyLevel(g.LevelNumber) && !g.challenge) {
    // The verse comes first; ShowStory moves on to the next level.
    w.invoke(self, GameScript::Op::ShowStory, 0.75f);
    DisableMenuButtons(g, w);
    fadeOut(w, self);
  } else if (g.LevelNumber != g.totallevels) {
    ++g.LevelNumber;
    g.rebuild(w, self, 1);
    fadeOut(w, self);
  }
  int n = g.LevelNumber;
  if (n == 21 || n == 41 || n == 81 || n == 101) w.call(self, Bonjour::Op::CallMethod1);
}

void Showwin(GameScript& g, rt::World& w, rt::ObjectId self) {
  openWinView(g, w, self, true);
}

void RemoveWinScreen(GameScript& g, rt::World& w, rt::ObjectId self) {
  g.playclip(w, Sfx::Bump);
  EnableMenuButtons(g, w);
  g.menushowing = false;
  for (rt::ObjectId v : {g.views.winview, g.views.BGLayer, g.views.StoryViewTop}) show(w, v, false);
  g.LevelNumber = 1;
  fadeOut(w, self);
  g.run(w, self, GameScript::Op::stopplaynext, {});
  w.settings().set(currentLevelKey(true), 1);
  w.settings().set(currentLevelKey(false), 1);
  // The other mode begins: its selector is shown from now on.
  const bool wasHard = g.challenge;
  setchallengemode(g, w, self);
  if (wasHard)
    challengemode1(g, w, self);
  else
    challengemode2(g, w, self);
}

void RetryButtonPush(GameScript& g, rt::World& w, rt::ObjectId self) {
  g.playclip(w, Sfx::Button);
  show(w, g.views.GameOverMenu, false);
  show(w, g.views.BGLayer, false);
  restartMotion(g, w, self);
}

void Refresh(GameScript& g, rt::World& w, rt::ObjectId self) {
  g.levelstart = false;
  for (rt::ObjectId v : {g.views.GameOverMenu, g.views.StoryView, g.views.StoryViewTop,
                         g.views.winview, g.views.Treasure, g.views.BGLayer})
    show(w, v, false);
  restartMotion(g, w, self);
  g.playclip(w, Sfx::Button);
}

void SkipButtonPush(GameScript& g, rt::World& w, rt::ObjectId self) {
  g.playclip(w, Sfx::Button);
  punchUpright(w, self);
  ++g.movesRemaining;
  skiplevel(g, w, self);
}

void skiplevel(GameScript& g, rt::World& w, rt::ObjectId self) {
  hideLevelViews(g, w);
  if (g.customlevel) {
    leavecustomlevel(g, w, self);
    return;
  }
  if (g.rebuildPending(w, self)) return;  // LevelNumber names the level on its way
  w.settings().set(skipKey(g.challenge, g.LevelNumber - 1), 1);
  WinGame(g, w, self);
}

void NextButtonPush(GameScript& g, rt::World& w, rt::ObjectId self) {
  g.playclip(w, Sfx::Button);
  punchUpright(w, self);
  ++g.movesRemaining;
  skiplevelnext(g, w, self);
}

void skiplevelnext(GameScript& g, rt::World& w, rt::ObjectId self) {
  hideLevelViews(g, w);
  if (g.customlevel) {
    leavecustomlevel(g, w, self);
    return;
  }
  WinGame(g, w, self);
}

}  // namespace game
