// Playing a level headless a swipe at a time, and the key that says when two moments of play are
// the same.
#include "tools/solver/playthrough.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "board/game_data.h"
#include "board/game_script.h"
#include "board/progress_keys.h"
#include "enemies/enemy_script.h"
#include "turn/turn.h"

namespace levels {

namespace {

// Long enough for the slowest turn (a rock sliding six cells takes 3 s), short enough to notice a
// board that never settles.
constexpr int kMaxFramesPerMove = 60 * 8;
// Scene start waits 3.25 s before building the level, which becomes live 0.6 s later.
constexpr int kMaxFramesToLive = 60 * 10;

rt::ObjectId heroineOf(const rt::World& w) {
  return w.find("Player");
}

game::GameScript* controller(rt::World& w) {
  return w.component<game::GameScript>(heroineOf(w));
}
const game::GameScript* controller(const rt::World& w) {
  return w.component<game::GameScript>(heroineOf(w));
}

void frame(rt::World& w) {
  w.frame(rt::kHeadlessFrame, {});
  // Nobody listens to a headless world: keep copies lean.
  w.takeAudioEvents();
  w.takeLog();
  w.takeUrlRequests();
}

bool isMovingTag(const std::string& tag) {
  return tag == "Player" || tag == "Enemy" || tag == "Rock";
}

// Nothing on the board is still on its way: no heroine, monster or rock in mid-move, no struck
// monster in flight, no teleport jump to come. Monsters only act on her moves, so waiting for
// this changes nothing in play; it makes every turn end in a clean board.
bool settled(const rt::World& w, const game::GameScript& g) {
  if (g.teleporting) return false;
  for (const rt::Tween& t : w.tweens()) {
    if (t.dead) continue;
    if (t.kind != rt::TweenKind::MoveBy && t.kind != rt::TweenKind::MoveTo) continue;
    const rt::SceneObject* o = w.get(t.target);
    if (o && isMovingTag(o->tag)) return false;
  }
  bool dying = false;
  w.forEachWithTag("Enemy", [&](rt::ObjectId, const rt::SceneObject& m) {
    const game::EnemyScript* e = m.get<game::EnemyScript>();
    return dying = e && e->dying;
  });
  return !dying;
}

// A chest's treasure view holds the game until it is closed: press its button, as a player
// would.
void closeTreasureView(rt::World& w, const game::GameScript& g) {
  if (g.menushowing && g.viewShown(w, g.views.Treasure) && g.views.treasurebutton)
    w.press(g.views.treasurebutton);
}

}  // namespace

const char* resultName(MoveResult r) {
  switch (r) {
    case MoveResult::Refused:
      return "refused";
    case MoveResult::Blocked:
      return "blocked";
    case MoveResult::Ready:
      return "ready";
    case MoveResult::Won:
      return "won";
    case MoveResult::Lost:
      return "lost";
    case MoveResult::Stuck:
      return "stuck";
  }
  return "?";
}

namespace {

bool hasWon(const game::GameScript* g) {
  return g && g->winbool;
}

bool hasLost(const game::GameScript* g) {
  if (!g || g->winbool) return false;
  if (g->playerdead) return true;
  // Out of moves: the last move is spent and did not reach the exit.
  return g->movesRemaining == 0 && g->canmove && !g->attacking;
}

}  // namespace

bool won(const rt::World& w) {
  return hasWon(controller(w));
}

bool lost(const rt::World& w) {
  return hasLost(controller(w));
}

bool startLevel(rt::World& w, int level, bool hard, std::string& error) {
  w.settings().set("challengeselected", hard ? 1 : 0);
  w.settings().set(game::currentLevelKey(hard), level);
  w.setKeepSnapshots(false);  // the search copies worlds itself and never takes a move back
  w.loadSceneNow("Game");
  frame(w);
  game::GameScript* g = controller(w);
  if (!g) {
    error = "the game scene has no heroine";
    return false;
  }
  // The mode comes from the saved key; until the menus read it, set it as they would.
  g->challenge = hard;
  for (int i = 0; i < kMaxFramesToLive && !g->levelstart; ++i) {
    frame(w);
    g = controller(w);
  }
  if (!g->levelstart) {
    error = "level " + std::to_string(level) + " never became playable";
    return false;
  }
  const game::LevelEntry* entry = game::gameData(w).catalogue.find(level);
  if (!entry) {
    error = "the catalogue has no level " + std::to_string(level);
    return false;
  }
  if (g->LevelNumber != level || g->movesRemaining != (hard ? entry->hardMoves : entry->moves)) {
    error = "level " + std::to_string(level) + " was built as level " +
            std::to_string(g->LevelNumber) + " with " + std::to_string(g->movesRemaining) +
            " moves";
    return false;
  }
  return true;
}

bool startCustomLevel(rt::World& w, const game::LevelEntry& level, std::string& error) {
  w.settings().set("challengeselected", 0);
  w.settings().set(game::currentLevelKey(false), std::clamp(level.number, 1, 120));
  w.setKeepSnapshots(false);
  w.loadSceneNow("Game");
  frame(w);
  game::GameScript* g = controller(w);
  if (!g) {
    error = "the game scene has no heroine";
    return false;
  }
  g->challenge = false;
  // Before the scene start's build of the first level, which then builds this one.
  g->customlevel = std::make_shared<const game::LevelEntry>(level);
  for (int i = 0; i < kMaxFramesToLive && !g->levelstart; ++i) {
    frame(w);
    g = controller(w);
  }
  if (!g->levelstart || g->movesRemaining != level.moves) {
    error = "the level never became playable";
    return false;
  }
  return true;
}

MoveResult playSwipe(rt::World& w, char direction) {
  game::GameScript* g = controller(w);
  if (!g || !g->sheMayMove()) return MoveResult::Refused;
  game::SwipeData data;
  switch (direction) {
    case 'N':
      data.Direction = game::SwipeDirection::Up;
      break;
    case 'E':
      data.Direction = game::SwipeDirection::Right;
      break;
    case 'S':
      data.Direction = game::SwipeDirection::Down;
      break;
    case 'W':
      data.Direction = game::SwipeDirection::Left;
      break;
    default:
      return MoveResult::Refused;
  }
  int before = g->movesRemaining;
  game::SwipeDetector_OnSwipe(*g, w, heroineOf(w), data);
  // Read through a const world from here on: a lookup for writing would unshare her object (and
  // work out her sensors' boxes again) every frame. She is looked up by name only if her object
  // went.
  const rt::World& seen = w;
  rt::ObjectId her = heroineOf(seen);
  auto look = [&] {
    const game::GameScript* c = seen.component<game::GameScript>(her);
    if (!c) c = seen.component<game::GameScript>(her = heroineOf(seen));
    return c;
  };
  const game::GameScript* now = look();
  if (now->bounce == 3 && now->movesRemaining == before) return MoveResult::Blocked;
  for (int i = 0; i < kMaxFramesPerMove; ++i) {
    frame(w);
    now = look();
    if (hasWon(now)) return MoveResult::Won;
    if (hasLost(now)) return MoveResult::Lost;
    closeTreasureView(w, *now);
    now = look();
    if (now->sheMayMove() && settled(seen, *now)) return MoveResult::Ready;
  }
  return MoveResult::Stuck;
}

void setMovesRemaining(rt::World& w, int moves) {
  if (game::GameScript* g = controller(w)) g->movesRemaining = moves;
}

int movesRemaining(const rt::World& w) {
  const game::GameScript* g = controller(w);
  return g ? g->movesRemaining : 0;
}

namespace {

long centi(float v) {
  return std::lround(v * 100.0f);
}

bool isBoardPiece(const game::GameScript& g, const rt::SceneObject& o) {
  if (o.tag == "Enemy") return true;
  const std::string& t = o.templateName;
  return !t.empty() && (t == g.Rock || t == g.Jar || t == g.Ice || t == g.Light ||
                        t == g.Block1Wall || t == g.Water || t == g.Chest || t == g.Goal);
}

}  // namespace

std::string stateText(const rt::World& w) {
  const rt::ObjectId her = heroineOf(w);
  const rt::SceneObject* heroine = w.get(her);
  const game::GameScript* g = heroine ? heroine->get<game::GameScript>() : nullptr;
  if (!g) return "no heroine";
  std::string head;
  rt::KeyWriter headKey(head);
  rt::Vec3 p = w.worldPosition(her);
  headKey.field("x", centi(p.x));
  headKey.field("y", centi(p.y));
  // Then the play state of her object's components (the controller's among them), as their
  // field lists mark it (kKey).
  for (const auto& c : heroine->components) c->key(headKey);
  head += '\n';

  std::vector<std::string> pieces;
  for (rt::ObjectId id : w.objects()) {
    const rt::SceneObject* o = w.get(id);
    if (o->space != rt::Space::World || o->parent || !isBoardPiece(*g, *o)) continue;
    std::string s;
    s.reserve(o->tag.size() + o->templateName.size() + 160);
    s += o->tag;
    s += '/';
    s += o->templateName;
    s += ' ';
    rt::Vec3 q = w.worldPosition(id);
    rt::KeyWriter key(s);
    key.field("x", centi(q.x));
    key.field("y", centi(q.y));
    key.field("on", o->active);
    // Then the play state of its components, as their field lists mark it (kKey).
    for (const auto& c : o->components) c->key(key);
    pieces.push_back(std::move(s));
  }
  // Objects are compared by what they are and where, not by the slot they happen to occupy.
  std::sort(pieces.begin(), pieces.end());
  for (const std::string& s : pieces) {
    head += s;
    head += '\n';
  }
  return head;
}

StateHash hashText(const std::string& text) {
  // Two independent 64-bit FNV-1a style mixes; 128 bits make a false merge vanishingly rare.
  std::uint64_t a = 1469598103934665603ULL, b = 0x9E3779B97F4A7C15ULL;
  for (unsigned char c : text) {
    a = (a ^ c) * 1099511628211ULL;
    b = (b ^ c) * 0x100000001B3ULL + 0x632BE59BD9B4E019ULL;
    b ^= b >> 29;
  }
  a ^= a >> 33;
  a *= 0xff51afd7ed558ccdULL;
  a ^= a >> 33;
  return {a, b};
}

StateHash stateHash(const rt::World& w) {
  return hashText(stateText(w));
}

}  // namespace levels
