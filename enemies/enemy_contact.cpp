// What a monster's body meeting another body does: hits on the heroine, raised spikes, walls and
// the exit; the flight of a struck monster and its burst.
#include "board/fader.h"
#include "board/game_script.h"
#include "board/grid.h"
#include "enemies/defeat.h"
#include "enemies/enemy_script.h"
#include "enemies/heading.h"

namespace game {

namespace {

GameScript* controller(rt::World& w) {
  return w.component<GameScript>(w.findWithTag("Player"));
}

// Whether a flying body has reached the cells around the designed board, where a wall would
// stand: its centre within half a wall and half its own body of the next cell out. Boards are
// meant to be walled in, but a floor cell at the edge (level 43's top right) would otherwise let a
// struck monster fly on forever.
bool pastTheBoard(rt::Vec3 p) {
  constexpr float kLast = grid::kColumns - 1;  // the designed board is 9 x 9 cells
  constexpr float kReach = 0.5f;               // a wall's half (0.4) and a monster's (0.1)
  return p.x > kLast + 1 - kReach || p.x < -1 + kReach || -p.y > kLast + 1 - kReach ||
         -p.y < -1 + kReach;
}

}  // namespace

void EnemyScript::onTriggerEnter(rt::World& w, rt::ObjectId self, rt::ObjectId other) {
  const rt::SceneObject* o = w.get(other);
  if (!o) return;
  const std::string tag = o->tag;

  if (tag == "Player" && movecount == 2 && !isSpikeTrap(enemytype))
    if (GameScript* g = w.component<GameScript>(other)) PlayerHit(*g, w, other);

  if (tag == "Enemy" && isSpikeTrap(enemytype) && movecount == 0) {
    const EnemyScript* victim = w.component<EnemyScript>(other);
    if (victim && monsterKind(victim->enemytype).diesOnSpikes) {
      if (GameScript* g = controller(w)) g->playclip(w, Sfx::Crash);
      w.destroy(other);
    }
  }

  if (tag == "StaticBlock" || tag == "Goal" || tag == "BlockWall") {
    const MonsterFamily family = monsterKind(enemytype).family;
    if (family == MonsterFamily::Cannon || family == MonsterFamily::Ghost) return;
    if (family == MonsterFamily::Shot) {
      if (BulletBool) w.destroy(self);  // a shot just vanishes; this component is gone now
      return;
    }
    crash(w, self);  // destroys this monster, and this component with it
  }
}

void EnemyScript::crash(rt::World& w, rt::ObjectId self) {
  GameScript* g = controller(w);
  w.shake(w.camera().object, {0.15f, 0.15f}, 0.2f);
  if (g) g->playclip(w, Sfx::Crash);
  // Where the pieces fly only looks different: the cosmetic stream.
  rt::Vec3 at = w.worldPosition(self);
  for (int k = 0; k < 3; ++k) {
    float dx = w.cosmeticRandom().range(-0.75f, 0.75f);
    float dy = w.cosmeticRandom().range(-0.75f, 0.75f);
    rt::ObjectId burst = w.instantiate(Explosion, {at.x + dx, at.y + dy, 0});
    w.invoke(burst, Fader::Op::expire, 0.5f);
  }
  if (g) g->colorred(w);
  w.destroy(self);
}

void EnemyScript::update(rt::World& w, rt::ObjectId self, float dt) {
  if (!dying) return;
  // It bursts there as at any wall, at the frame's start as the physics step would have found it.
  if (pastTheBoard(w.worldPosition(self))) {
    crash(w, self);
    return;
  }
  if (isWalker(enemytype)) placeHeading(w, self, direction, true);
  rt::SceneObject* o = w.get(self);
  if (!o) return;
  float step = 10 * dt;  // cells per second
  switch (dyingdirection) {
    case 1:
      o->position.y += step;
      break;
    case 2:
      o->position.x += step;
      break;
    case 3:
      o->position.y -= step;
      break;
    case 4:
      o->position.x -= step;
      break;
    default:
      break;
  }
}

}  // namespace game
