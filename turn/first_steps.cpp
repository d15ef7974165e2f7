// First steps: a hand that shows a swipe up when a first run's first board waits untouched, and
// one line under the moves that says what a kind of tile or monster does, the first time the
// store meets it. Neither touches play: they are pictures and settings keys only, so a first
// run in a test or in the monkey plays out exactly as any other.
#include "turn/first_steps.h"

#include <iterator>

#include "board/game_script.h"
#include "board/grid.h"
#include "board/progress_keys.h"
#include "board/tile_codes.h"
#include "turn/turn.h"

namespace game {

namespace {

constexpr float kHintAfter = 3;        // seconds of a live board with no swipe
constexpr float kHintRetry = 1;        // a view or the menu over the board: look again later
constexpr float kCaptionDelay = 0.6f;  // the board's spawn, as the moves number comes in

// The kinds in the order their captions come when a board holds several new ones: the others
// wait for the next board that shows them (a retry of the same level, often).
constexpr CaptionKind kKinds[] = {
    {"seenexit", "Reach the exit before your moves run out", tile::Exit, tile::Exit},
    {"seenrock", "Bump a rock: it slides until it stops", tile::Rock, tile::Rock},
    {"seenwalker", "Bump a walker to strike it down!", tile::WalkerWest, tile::WalkerNorth},
    {"seenspikes", "Spikes rise every third turn. Careful!", tile::Spikes1, tile::Spikes3},
    {"seenchaser", "Chasers come for you. Strike first!", tile::Chaser, tile::Chaser},
    {"seentorch", "Light every torch to open the exit", tile::TorchOut, tile::TorchOut},
    {"seentorch", "Light every torch to open the exit", tile::TorchLit, tile::TorchLit},
    {"seenjar", "Bump a jar to break it", tile::Jar, tile::Jar},
    {"seenswitch", "Step on the switch to lower the walls", tile::Switch, tile::Switch},
    {"seenwater", "Push a rock into water to fill it", tile::Water, tile::Water},
    {"seencannon", "Cannons fire every other turn. Dodge!", tile::CannonUp, tile::CannonLeft},
    {"seencannon", "Cannons fire every other turn. Dodge!", tile::WallCannonUp,
     tile::WallCannonLeft},
    {"seenteleport", "Step on a pad to jump to its twin", tile::Teleport1, tile::Teleport2},
    {"seenice", "Ice cracks each time you cross it", tile::Ice1, tile::Ice3},
    {"seendiagonal", "This one chases you corner-wise!", tile::DiagonalChaser,
     tile::DiagonalChaser},
    {"seenblind", "Blind chasers crash into walls", tile::BlindChaser, tile::BlindChaser},
    {"seenslow", "Slow chasers step every other turn", tile::SlowChaser, tile::SlowChaser},
    {"seenghost", "Ghosts can't be struck. Keep away!", tile::Ghost, tile::Ghost},
    {"seenchest", "Bump the chest to open it and the exit", tile::Chest1, tile::Chest10},
    {"seenblast", "This switch blasts the whole board!", tile::BlastSwitch, tile::BlastSwitch},
};

bool holds(const std::vector<int>& grid, const CaptionKind& k, bool hard, const rt::World& w) {
  for (int i = 0; i < grid::kPlacedCells && i < static_cast<int>(grid.size()); ++i) {
    const int v = grid[i];
    if (v < k.first || v > k.last) continue;
    // A chest whose treasure is owned is built as floor.
    if (v >= 31 && v <= 40 && w.settings().get(treasureKey(hard, v - 30)) == 1) continue;
    return true;
  }
  return false;
}

}  // namespace

const CaptionKind* captionKinds(std::size_t& count) {
  count = std::size(kKinds);
  return kKinds;
}

const CaptionKind* firstUnseenKind(const rt::World& w, const std::vector<int>& grid, bool hard) {
  for (const CaptionKind& k : kKinds)
    if (w.settings().get(k.key) == 0 && holds(grid, k, hard, w)) return &k;
  return nullptr;
}

void firstStepsBuilt(GameScript& g, rt::World& w, rt::ObjectId self, const std::vector<int>& grid) {
  (void)self;
  g.hideFirstSteps(w);  // a board left untouched takes its caption with it
  if (g.watching) return;
  const CaptionKind* k = firstUnseenKind(w, grid, g.challenge);
  if (!k) return;
  // Shown once per store: kept as shown now, whatever comes next.
  w.settings().set(k->key, 1);
  g.setLabel(w, g.views.Caption, k->caption);
  w.fadeTo(g.views.Caption, 0, 0);
  w.fadeTo(g.views.Caption, 1, 0.3f, {.delay = kCaptionDelay});
}

void firstStepsLive(GameScript& g, rt::World& w, rt::ObjectId self) {
  if (g.LevelNumber != 1 || g.challenge || g.watching || w.settings().get("swipe") != 0) return;
  w.invoke(self, GameScript::Op::ShowSwipeHint, kHintAfter,
           {{}, static_cast<double>(w.settings().get("tries"))});
}

void ShowSwipeHint(GameScript& g, rt::World& w, rt::ObjectId self, int tries) {
  // Another build since, a swipe, or a board that is no longer live: nothing to show.
  if (tries != w.settings().get("tries") || w.settings().get("swipe") != 0 || !g.levelstart ||
      g.playerdead || g.watching)
    return;
  if (g.menushowing || g.viewShown(w, g.views.GameOverMenu)) {
    w.invoke(self, GameScript::Op::ShowSwipeHint, kHintRetry, {{}, static_cast<double>(tries)});
    return;
  }
  const rt::Vec3 her = w.worldPosition(self);
  const rt::Vec3 from{her.x + 0.25f, her.y - 0.5f, 0};
  w.setActive(g.views.SwipeHint, true);
  w.stopTweens(g.views.SwipeHint);
  w.setWorldPosition(g.views.SwipeHint, from);
  // Up from her feet by a cell and a half, again and again.
  w.moveTo(g.views.SwipeHint, {from.x, from.y + 1.5f, 0}, 0.9f,
           {.ease = rt::Ease::InOutSine, .loop = rt::Loop::Restart});
}

}  // namespace game
