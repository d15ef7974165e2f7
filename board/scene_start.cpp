// The scene's start and the board's turnover: choosing the first level, asking for a board to be
// built (level construction itself is assembly/level_set.cpp) and clearing the one on screen.
#include <algorithm>

#include "board/game_script.h"
#include "board/progress_keys.h"

namespace game {

float screenScaleFor(int width, int height) {
  // An integer division that truncates, then the larger of it and 2, halved: only screens at
  // least three times as tall as wide zoom out.
  int ratio = width > 0 ? height / width : 0;
  return std::max(static_cast<float>(ratio), 2.0f) * 0.5f;
}

void GameScript::start(rt::World& w, rt::ObjectId self) {
  w.setController<GameScript>(self);
  SceneStart(w, self);
}

void GameScript::SceneStart(rt::World& w, rt::ObjectId self) {
  if (w.settings().get("mute") == 2) run(w, self, Op::MuteAudio, {});
  screenscale = screenScaleFor(w.screen().width, w.screen().height);
  run(w, self, Op::setchallengemode, {});
  w.camera().orthographicSize = screenscale * 6;
  if (SwipeDetector* d = w.component<SwipeDetector>(w.find("SwipeDetector")))
    d->subscribe<GameScript>(self);
  float delay;
  if (challenge) {
    int stored = storedLevel(w, true);
    if (stored >= 1) LevelNumber = stored;
    delay = 3.25f;
  } else {
    int stored = storedLevel(w, false);
    if (stored >= 1) {
      LevelNumber = stored;
      delay = 3.25f;
    } else {
      delay = 4.75f;  // a first run: the logo plays longer
    }
  }
  w.invoke(self, Op::LevelSet, delay);
  w.invoke(self, Op::startsound, 1.1f);
  run(w, self, Op::UpdateLevelLock, {});
}

int GameScript::storedLevel(rt::World& w, bool hard) const {
  const std::string key = currentLevelKey(hard);
  const int stored = w.settings().get(key);
  const int last = std::max(totallevels, 1);
  if (stored >= 0 && stored <= last) return stored;
  const int level = std::clamp(stored, 1, last);
  w.log("settings: " + key + " " + std::to_string(stored) + " is no level (1 to " +
        std::to_string(last) + "); read as level " + std::to_string(level));
  w.settings().set(key, level);
  return level;
}

void GameScript::rebuild(rt::World& w, rt::ObjectId self, float clearDelay) {
  levelstart = false;
  watching = false;  // any build ends a watched solution; Watch asks again after this
  w.invoke(self, Op::ClearLevel, clearDelay);
  w.invoke(self, Op::LevelSet, clearDelay + 1);
}

bool GameScript::rebuildPending(const rt::World& w, rt::ObjectId self) const {
  return w.isInvoking(self, Op::LevelSet);
}

void GameScript::ClearLevel(rt::World& w, rt::ObjectId) {
  constexpr const char* kShrinkTags[] = {
      "Space",  "DarkTile",  "Goal",       "Light",       "Teleport1", "Teleport2", "Block1",
      "Block2", "BlockWall", "Block1Wall", "StaticBlock", "PushBlock", "Water",     "Water2",
      "Cannon", "Enemy",     "Rock",       "Jar",         "Chest",     "Ice"};
  for (const char* tag : kShrinkTags)
    for (rt::ObjectId id : w.findAllWithTag(tag)) {
      w.stopLoops(id);  // a pulse would grow it back once the shrinking ends
      w.scaleTo(id, {0, 0, 0}, 0.5f);
      w.rotateTo(id, 45, 0.5f);
    }
  w.fadeTo(views.LevelText, 0, 0.4f);
  hideFirstSteps(w);  // the hint and the caption leave with their board
}

}  // namespace game
