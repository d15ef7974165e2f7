// One monster's turn, by kind: walkers, spike traps, the four chasers, the ghost, cannons and
// shots. A monster reads only its own sensors, its own fields and the heroine's position, and
// every move is a tween that begins after the phase, so all monsters of a phase decide on the
// same board.
#include <cmath>

#include "board/game_script.h"
#include "enemies/enemy_script.h"
#include "enemies/heading.h"
#include "enemies/sensors.h"

namespace game {

namespace {

// Offsets by direction code, 0 standing for no direction, in each kind's own coding.
// Walkers and chasers: 1 west, 2 south, 3 east, 4 north.
constexpr int kWest = 1, kSouth = 2, kEast = 3, kNorth = 4;
constexpr rt::Vec3 kAxisStep[5] = {{}, {-1, 0, 0}, {0, -1, 0}, {1, 0, 0}, {0, 1, 0}};
// The diagonal chaser: 1 south-east, 2 north-east, 3 south-west, 4 north-west.
constexpr rt::Vec3 kDiagonalStep[5] = {{}, {1, -1, 0}, {1, 1, 0}, {-1, -1, 0}, {-1, 1, 0}};
// A shot, like the heroine: 1 north, 2 east, 3 south, 4 west.
constexpr rt::Vec3 kShotStep[5] = {{}, {0, 1, 0}, {1, 0, 0}, {0, -1, 0}, {-1, 0, 0}};

rt::Vec3 stepOf(const rt::Vec3 (&table)[5], int d) {
  return d >= 1 && d <= 4 ? table[d] : rt::Vec3{};
}

rt::ObjectId heroine(const rt::World& w) {
  return w.findWithTag("Player");
}

GameScript* controller(rt::World& w) {
  return w.component<GameScript>(heroine(w));
}

// Rocks, jars, chests, walls and anything without floor stop a monster; other monsters, ice and
// the heroine do not.
bool blocked(rt::World& w, rt::ObjectId sensor) {
  CanMove c = senseCell(w, sensor);
  return !c.clearpath || !c.clearwall || c.ball || c.jar || c.chest;
}

// Distance from the centre of the cell a sensor watches to the heroine. Ties must stay ties
// although her position may carry a little float drift from her tween.
float distanceToHeroine(const rt::World& w, rt::ObjectId sensor) {
  rt::Vec3 c = cellOf(w.worldPosition(sensor));
  rt::Vec3 h = w.worldPosition(heroine(w));
  return std::hypot(c.x - h.x, c.y - h.y);
}

// The first candidate whose distance is not beaten by any other.
int nearest(const float* d, const int* codes, int n) {
  constexpr float kTie = 1e-4f;
  for (int i = 0; i < n; ++i) {
    bool best = true;
    for (int j = 0; j < n; ++j)
      if (d[i] > d[j] + kTie) best = false;
    if (best) return codes[i];
  }
  return codes[0];
}

struct Turn {
  EnemyScript& e;
  rt::World& w;
  rt::ObjectId self;

  // The sensor watching the cell in direction d of the axis coding, and of the diagonal one.
  rt::ObjectId sensor(int d) const {
    const rt::ObjectId ids[] = {{}, e.West, e.South, e.East, e.North};
    return d >= 1 && d <= 4 ? ids[d] : rt::ObjectId{};
  }
  rt::ObjectId diagonalSensor(int d) const {
    const rt::ObjectId ids[] = {{}, e.SouthEast, e.NorthEast, e.SouthWest, e.NorthWest};
    return d >= 1 && d <= 4 ? ids[d] : rt::ObjectId{};
  }

  void normalLook() {
    if (rt::SceneObject* o = w.get(self)) o->material = e.Material1;
  }

  // One action every other turn: a warning turn (flashing), then an acting turn.
  bool phaseStep() {
    ++e.movecount;
    if (e.movecount >= 3) {
      e.movecount = 1;
      e.LitBool = true;
      return false;
    }
    if (e.movecount == 2) {
      e.LitBool = false;
      normalLook();
    }
    if (e.movecount == 1) {
      e.LitBool = true;
      return false;
    }
    return true;
  }

  // flip: +1 sets the mirror, -1 clears it, 0 leaves it.
  void move(int d, rt::Vec3 by, int movingSprite, int flip) {
    e.setSprite(w, self, movingSprite);
    w.invoke(self, EnemyScript::Op::UpdateEnemySpriteIdle, e.ballspeed);
    w.moveBy(self, by, e.ballspeed);
    if (d >= 1 && d <= 4) e.canmove[d] = true;
    if (flip != 0)
      if (rt::SceneObject* o = w.get(self)) o->flipX = flip > 0;
  }
  void moveAlongAxis(int d, int movingSprite) {
    move(d, stepOf(kAxisStep, d), movingSprite, d == kWest ? 1 : d == kEast ? -1 : 0);
  }

  // The straight neighbour nearest to the heroine; ties go to south, then north, then west.
  int aim() const {
    const int codes[] = {kSouth, kNorth, kWest, kEast};
    float d[4];
    for (int i = 0; i < 4; ++i) d[i] = distanceToHeroine(w, sensor(codes[i]));
    return nearest(d, codes, 4);
  }
  int sideways(int aimed) {
    float r = w.gameRandom().value();
    if (aimed == kSouth || aimed == kNorth) return r <= 0.5f ? kWest : kEast;
    return r <= 0.5f ? kNorth : kSouth;
  }
  void allowAll() { e.canmove[1] = e.canmove[2] = e.canmove[3] = e.canmove[4] = true; }

  void walker() {
    int d = e.direction;
    if (d < 1 || d > 4) return;
    if (blocked(w, sensor(d))) {
      // Turn a quarter to the left and try again within this turn.
      e.canmove[d] = false;
      e.direction = d == 4 ? 1 : d + 1;
      e.UpdateEnemy(w, self);
      return;
    }
    if (phaseStep()) moveAlongAxis(d, 1);
    placeHeading(w, self, d, false);
  }

  void spikeTrap() {
    int m = e.movecount;
    e.movecount = m + 1;
    if (m >= 2) {
      e.movecount = 0;
      e.setSprite(w, self, 4);
      w.shake(self, {0.1f, 0.1f}, 0.2f);
      e.spikeUp = true;
    } else if (m == 1) {
      e.setSprite(w, self, 3);
      e.spikeUp = false;
    } else {
      e.setSprite(w, self, 2);
      e.spikeUp = false;
    }
    if (e.movecount == 0) {
      e.LitBool = false;
      normalLook();
    }
    if (e.movecount == 2) e.LitBool = true;
  }

  // Acts in every turn. A blocked aim recurses once for a sideways try; because the directions
  // are visited in a fixed order, the outer turn may meet that try again (see below).
  void chaser() {
    e.movecount = 1;
    int a = aim();
    e.direction = e.trymove ? a : sideways(a);
    for (int d = kWest; d <= kNorth; ++d) {
      if (e.direction != d) continue;
      if (blocked(w, sensor(d))) {
        if (e.trymove) {
          e.trymove = false;
          e.UpdateEnemy(w, self);
          continue;  // with whatever direction the recursion left
        }
        allowAll();
        e.trymove = true;
        return;
      }
      // A second attempt after a move in this turn turns the counter back to 1 and stops.
      e.movecount = e.movecount >= 2 ? 1 : e.movecount + 1;
      if (e.movecount == 1) return;
      moveAlongAxis(d, 6);
    }
  }

  // Ghost and slow chaser: one action every other turn, one sideways try when the aim is blocked.
  void slowChaser(int movingSprite) {
    int a = aim();
    e.direction = e.trymove ? a : sideways(a);
    if (blocked(w, sensor(e.direction))) {
      if (e.trymove) {
        e.trymove = false;
        e.UpdateEnemy(w, self);
        return;
      }
      allowAll();
      e.trymove = true;
      phaseStep();  // the turn still counts; it cannot move from here
      return;
    }
    if (phaseStep()) moveAlongAxis(e.direction, movingSprite);
  }

  void diagonalChaser() {
    e.movecount = 1;
    e.LitBool = true;
    const int codes[] = {2, 4, 1, 3};  // north-east, north-west, south-east, south-west
    float d[4];
    for (int i = 0; i < 4; ++i) d[i] = distanceToHeroine(w, diagonalSensor(codes[i]));
    int a = nearest(d, codes, 4);
    e.direction = a;
    if (blocked(w, diagonalSensor(a))) return;
    e.movecount = 2;
    move(a, stepOf(kDiagonalStep, a), 8, a == 1 ? 1 : a == 3 ? -1 : 0);
  }

  // Consults no sensor: it crosses rocks, jars and pools and crashes into walls.
  void blindChaser() {
    e.direction = aim();
    if (phaseStep()) moveAlongAxis(e.direction, 10);
  }

  void cannon() {
    if (!phaseStep()) return;
    if (!w.isPlaying(rt::Channel::Effects))
      if (GameScript* g = controller(w)) g->playclip(w, Sfx::Shot);
    rt::Vec3 at = w.worldPosition(self);
    rt::ObjectId shotId = w.instantiate(e.Bullet, {at.x, at.y, 0});
    if (EnemyScript* shot = w.component<EnemyScript>(shotId)) {
      const int kinds[] = {1, 2, 3, 4};  // 9/13 north, 10/14 east, 11/15 south, 12/16 west
      shot->direction = kinds[(e.enemytype - 9) % 4];
      w.scaleTo(shotId, {2, 2, 0}, 0.5f);
      shot->UpdateEnemy(w, shotId);
      // The shot starts now rather than next frame: a shot fired from inside a wall must not
      // have its first overlap (that wall) reported while it is still counted as settled.
      if (!shot->started) {
        shot->started = true;
        shot->start(w, shotId);
      }
    }
    if (e.enemytype <= 12) w.shake(self, {0.1f, 0.1f}, 0.2f);
  }

  void shot() {
    e.movecount = 2;
    rt::Vec3 by = stepOf(kShotStep, e.direction);
    if (by.x != 0 || by.y != 0) w.moveBy(self, by, e.ballspeed);
    w.invoke(self, EnemyScript::Op::UpdateEnemySpriteIdle, e.ballspeed);
  }
};

}  // namespace

void EnemyScript::UpdateEnemy(rt::World& w, rt::ObjectId self) {
  if (dying) return;
  if (isWalker(enemytype) && !canmove[1] && !canmove[2] && !canmove[3] && !canmove[4]) {
    canmove[1] = canmove[2] = canmove[3] = canmove[4] = true;
    return;
  }
  Turn t{*this, w, self};
  switch (enemytype) {
    case 1:
    case 2:
    case 3:
    case 4:
      t.walker();
      break;
    case 5:
    case 6:
    case 7:
      t.spikeTrap();
      break;
    case 8:
      t.chaser();
      break;
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
      t.cannon();
      break;
    case 17:
      t.diagonalChaser();
      break;
    case 18:
      t.blindChaser();
      break;
    case 19:
      t.shot();
      break;
    case 20:
      t.slowChaser(20);
      break;
    case 21:
      t.slowChaser(22);
      break;
    default:
      break;
  }
}

}  // namespace game
