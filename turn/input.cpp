// Swipes and keys: the move gate, the keys that back out of views, restart and skip music, the
// arrow keys as swipes, and the finger trail.
#include "board/game_script.h"
#include "turn/turn.h"

namespace game {

namespace {
// The board is live and only her move (a step or a bump) keeps it shut.
bool moving(const GameScript& g) {
  return g.levelstart && !g.menushowing && g.movesRemaining != 0 && !g.playerdead &&
         (!g.canmove || g.attacking);
}
int queueCode(SwipeDirection d) {
  switch (d) {
    case SwipeDirection::Up:
      return 1;
    case SwipeDirection::Right:
      return 2;
    case SwipeDirection::Down:
      return 3;
    case SwipeDirection::Left:
      return 4;
  }
  return 0;
}
constexpr SwipeDirection kQueued[] = {SwipeDirection::Up, SwipeDirection::Right,
                                      SwipeDirection::Down, SwipeDirection::Left};
}  // namespace

void SwipeDetector_OnSwipe(GameScript& g, rt::World& w, rt::ObjectId self, const SwipeData& data) {
  // While the solution plays itself the board is not the player's.
  if (g.watching) return;
  takeSwipe(g, w, self, data.Direction, true);
}

void takeSwipe(GameScript& g, rt::World& w, rt::ObjectId self, SwipeDirection d, bool counted) {
  if (!g.sheMayMove()) {
    // Refused swipes are lost, unless the player asked for one made mid-move to be kept.
    if (counted && w.settings().get("queueswipe") == 1 && moving(g)) g.queuedswipe = queueCode(d);
    return;
  }
  g.queuedswipe = 0;
  g.hideFirstSteps(w);
  // The world as it stood before the move, for taking it back; a move that meets a wall
  // changes nothing and keeps none.
  w.pushSnapshot(GameScript::kUndoDepth);
  switch (d) {
    case SwipeDirection::Up:
      GoNorth(g, w, self);
      break;
    case SwipeDirection::Down:
      GoSouth(g, w, self);
      break;
    case SwipeDirection::Left:
      GoWest(g, w, self);
      break;
    case SwipeDirection::Right:
      GoEast(g, w, self);
      break;
  }
  if (g.bounce == 3) w.dropSnapshot();
  if (counted) w.settings().add("swipe", 1);
}

bool turnIdle(const GameScript& g, const rt::World& w) {
  return g.queuedswipe == 0 && w.input().keys.empty() && w.input().touches.empty();
}

void turnUpdate(GameScript& g, rt::World& w, rt::ObjectId self, float) {
  if (g.queuedswipe != 0) {
    if (g.sheMayMove())
      SwipeDetector_OnSwipe(g, w, self, SwipeData{{}, {}, kQueued[(g.queuedswipe - 1) & 3]});
    else if (!moving(g))
      g.queuedswipe = 0;  // the board closed for another reason: a defeat, a win, the menu
  }
  const rt::FrameInput& in = w.input();
  if (g.typing) return;
  if (in.pressed(rt::Key::Escape)) {
    if (g.viewShown(w, g.views.GameOverMenu)) {
      g.run(w, self, GameScript::Op::RetryButtonPush, {});
      return;
    }
    if (g.viewShown(w, g.views.winview)) {
      g.run(w, self, GameScript::Op::RemoveWinScreen, {});
      return;
    }
    if (g.viewShown(w, g.views.Treasure)) {
      g.run(w, self, GameScript::Op::RemoveTreasure, {});
      return;
    }
    if (g.viewShown(w, g.views.StoryView)) {
      g.run(w, self, GameScript::Op::RemoveStory, {});
      return;
    }
    g.run(w, self, GameScript::Op::Levels, {});
  }
  // R restarts the level. Over a view it is that view's own button or nothing: the game-over
  // view's retry is a restart, while the treasure view, the verses and the final win view go on
  // only by their buttons (a restart under them left the board refusing swipes, or built the
  // level after the last).
  if (in.pressed(rt::Key::R)) {
    if (g.viewShown(w, g.views.GameOverMenu))
      g.run(w, self, GameScript::Op::RetryButtonPush, {});
    else if (!g.viewShown(w, g.views.Treasure) && !g.viewShown(w, g.views.StoryView) &&
             !g.viewShown(w, g.views.StoryViewTop) && !g.viewShown(w, g.views.winview))
      g.run(w, self, GameScript::Op::Refresh, {});
  }
  if (in.pressed(rt::Key::T)) g.run(w, self, GameScript::Op::stopplaynext, {});
  if (in.pressed(rt::Key::Z) || in.pressed(rt::Key::Backspace)) Undo(g, w, self);

  // The keyboard plays like swipes, through the same gate; while a view is open the arrows
  // move the selection instead and Enter presses it. The game-over and story views leave
  // menushowing clear (the board is closed to moves by other flags then), so they are asked
  // for by name.
  if (g.menushowing || g.viewShown(w, g.views.GameOverMenu) || g.viewShown(w, g.views.StoryView)) {
    if (in.pressed(rt::Key::Up)) w.navigate(rt::NavDirection::Up);
    if (in.pressed(rt::Key::Down)) w.navigate(rt::NavDirection::Down);
    if (in.pressed(rt::Key::Left)) w.navigate(rt::NavDirection::Left);
    if (in.pressed(rt::Key::Right)) w.navigate(rt::NavDirection::Right);
    if (in.pressed(rt::Key::Enter) && w.keyReachable(w.selected())) w.press(w.selected());
  } else {
    struct KeyMove {
      rt::Key a, b;
      SwipeDirection d;
    };
    const KeyMove moves[] = {{rt::Key::Up, rt::Key::W, SwipeDirection::Up},
                             {rt::Key::Down, rt::Key::S, SwipeDirection::Down},
                             {rt::Key::Left, rt::Key::A, SwipeDirection::Left},
                             {rt::Key::Right, rt::Key::D, SwipeDirection::Right}};
    for (const KeyMove& m : moves)
      if (in.pressed(m.a) || in.pressed(m.b)) {
        SwipeDetector_OnSwipe(g, w, self, SwipeData{{}, {}, m.d});
        break;
      }
  }

  if (!g.levelstart || g.menushowing) return;
  for (const rt::Touch& t : in.touches) {
    if (t.phase == rt::TouchPhase::Began) {
      rt::Vec3 p = w.screenToWorld(t.position, 10);
      w.setWorldPosition(g.views.TouchHolder, p);
      w.instantiate(g.TouchTrail, {0, 0, 0}, g.views.TouchHolder);
    } else if (t.phase == rt::TouchPhase::Moved) {
      w.setWorldPosition(g.views.TouchHolder, w.screenToWorld(t.position, 10));
    }
  }
}

}  // namespace game
