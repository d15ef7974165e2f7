// Normal and hard mode: applying the saved choice at start, switching from the menu's mode
// selector, each mode's colours and heroine, and the treasure shelf of the mode.
#include "board/colorbg.h"
#include "progress/progress.h"

namespace game {

namespace {

void colourSelector(GameScript& g, rt::World& w, bool hard) {
  setColor(w, g.views.challengebutton1, hard ? kTabUnselected : kTabSelected);
  setColor(w, g.views.challengebutton2, hard ? kTabSelected : kTabUnselected);
}

int savedLevel(const GameScript& g, rt::World& w, bool hard) {
  int stored = g.storedLevel(w, hard);
  return stored >= 1 ? stored : 1;
}

void switchMode(GameScript& g, rt::World& w, rt::ObjectId self, bool hard) {
  endCustomLevel(g, w);
  g.challenge = hard;
  w.settings().set("challengeselected", hard ? 1 : 0);
  w.setSprite(self, g.wallsprite(hard ? 49 : 16));
  g.LevelNumber = savedLevel(g, w, hard);
  UpdateLevelLock(g, w, self);
  UpdateLevelWhite(g, w, self);
  // The menu stays open: the other mode's level is built behind it.
  g.rebuild(w, self, 0);
  colourSelector(g, w, hard);
  refreshShelf(g, w);
  const rt::Color c = hard ? kHardBackground : kNormalBackground;
  setColor(w, g.views.BGLayer, c);
  w.camera().background = c;
  setColor(w, g.views.winview, c);
}

}  // namespace

void refreshShelf(GameScript& g, rt::World& w) {
  for (int n = 1; n <= 10 && n < static_cast<int>(g.views.Treasures.size()); ++n) {
    rt::ObjectId slot = g.views.Treasures[n];
    const bool owned = w.settings().get(treasureKey(g.challenge, n)) == 1;
    // What is not owned yet shows as a dark silhouette of its picture.
    setColor(w, slot, owned ? rt::Color{1, 1, 1, 1} : rt::Color{0, 0, 0, 100 / 255.0f});
    const int image = g.challenge ? n + 10 : n;
    if (image < static_cast<int>(g.TreasuresImages.size()))
      w.setSprite(slot, g.TreasuresImages[image]);
  }
}

void setchallengemode(GameScript& g, rt::World& w, rt::ObjectId self) {
  if (w.settings().get("Challenge") == 1) show(w, g.views.challengemenu, true);
  if (w.settings().get("challengeselected") == 1) {
    g.challenge = true;
    setColor(w, g.views.winview, kHardBackground);
    setColor(w, g.views.BGLayer, kHardBackground);
    w.setSprite(self, g.wallsprite(49));
    g.LevelNumber = savedLevel(g, w, true);
    UpdateLevelLock(g, w, self);
    UpdateLevelWhite(g, w, self);
    colourSelector(g, w, true);
    refreshShelf(g, w);
  } else {
    // The scene starts with normal mode's look; nothing else changes.
    colourSelector(g, w, false);
  }
}

void challengemode1(GameScript& g, rt::World& w, rt::ObjectId self) {
  switchMode(g, w, self, false);
}

void challengemode2(GameScript& g, rt::World& w, rt::ObjectId self) {
  switchMode(g, w, self, true);
}

}  // namespace game
