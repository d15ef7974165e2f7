// A monster's set-up for its kind, its start, its resting sprite and the white warning flash.
#include <type_traits>

#include "enemies/enemy_script.h"
#include "enemies/heading.h"

namespace game {

void EnemyScript::setSprite(rt::World& w, rt::ObjectId self, int i) const {
  rt::SpriteRef s = sprite(i);
  if (!s.empty()) w.setSprite(self, s);
}

namespace {
int ghostSprite(int ghostcount) {
  switch (ghostcount) {
    case 1:
      return 19;
    case 2:
      return 23;
    case 3:
      return 24;
    case 4:
      return 25;
    default:
      return -1;
  }
}
}  // namespace

void EnemyScript::Enemy(rt::World& w, rt::ObjectId self, int i) {
  canmove[1] = canmove[2] = canmove[3] = canmove[4] = true;
  enemytype = i;
  rt::SceneObject* o = w.get(self);
  auto order = [&](int v) {
    if (o) o->order = v;
  };
  // Every kind but the walkers, the spike traps that start mid-cycle and the shot starts its
  // cycle at 0.
  if (i >= 7 && i <= 21 && i != 19) movecount = 0;
  switch (i) {
    case 1:
    case 2:
    case 3:
    case 4:
      direction = i;  // walkers start facing west, south, east, north
      order(0);
      setSprite(w, self, 0);
      addHeading(w, self);
      placeHeading(w, self, direction, false);
      o = w.get(self);
      break;
    case 5:
      movecount = 1;
      setSprite(w, self, 2);
      break;
    case 6:
      movecount = 2;
      LitBool = true;
      setSprite(w, self, 3);
      break;
    case 7:
      setSprite(w, self, 4);
      break;
    case 8:
      LitBool = true;
      order(0);
      setSprite(w, self, 5);
      break;
    case 9:
    case 10:
    case 11:
    case 12:
      order(0);
      setSprite(w, self, 11 + (i - 9));
      break;
    case 13:
    case 14:
    case 15:
    case 16:
      order(0);
      setSprite(w, self, 15 + (i - 13));
      break;
    case 17:
      LitBool = true;
      order(0);
      setSprite(w, self, 7);
      break;
    case 18:
      order(1);
      setSprite(w, self, 9);
      break;
    case 20:
      order(0);
      break;
    case 21:
      order(0);
      setSprite(w, self, 21);
      break;
    default:
      break;  // shots and unknown kinds keep the template's look
  }
  if (i == 2) {
    // The pulse waits for the appearance (scale 0 to 2 over 0.5 s) to finish, so that it breathes
    // between 2 and 2.1 rather than from nothing.
    w.scaleTo(self, {2.1f, 2.1f, 0}, 0.5f,
              {.delay = 0.5f, .ease = rt::Ease::Linear, .loop = rt::Loop::PingPong});
  }
  if (i == 20) {
    // Which look a ghost wears decides nothing in play: the cosmetic stream picks it.
    ghostcount = w.cosmeticRandom().range(1, 5);
    setSprite(w, self, ghostSprite(ghostcount));
  }
}

void EnemyScript::start(rt::World& w, rt::ObjectId self) {
  ballspeed = 0.2f;
  if (monsterKind(enemytype).family == MonsterFamily::Shot) {
    BulletBool = false;
    w.invoke(self, Op::bulletbooloff, 0.5f);
  }
  flashwhite(w, self);
}

void EnemyScript::flashwhite(rt::World& w, rt::ObjectId self) {
  if (LitBool)
    if (rt::SceneObject* o = w.get(self)) o->material = Material2;
  w.invoke(self, Op::whiteoff, 0.05f);
}

void EnemyScript::whiteoff(rt::World& w, rt::ObjectId self) {
  if (LitBool)
    if (rt::SceneObject* o = w.get(self)) o->material = Material1;
  w.invoke(self, Op::flashwhite, 0.5f);
}

void EnemyScript::bulletbooloff(rt::World&, rt::ObjectId) {
  BulletBool = true;
}

void EnemyScript::UpdateEnemySpriteIdle(rt::World& w, rt::ObjectId self) {
  const MonsterKind& kind = monsterKind(enemytype);
  if (kind.family == MonsterFamily::Ghost)
    setSprite(w, self, ghostSprite(ghostcount));
  else if (kind.idleSprite >= 0)
    setSprite(w, self, kind.idleSprite);
  canmove[1] = canmove[2] = canmove[3] = canmove[4] = true;
  trymove = true;
}

void EnemyScript::run(rt::World& w, rt::ObjectId self, Op op, const rt::CallArgs&) {
  switch (op) {
    case Op::UpdateEnemySpriteIdle:
      return UpdateEnemySpriteIdle(w, self);
    case Op::flashwhite:
      return flashwhite(w, self);
    case Op::whiteoff:
      return whiteoff(w, self);
    case Op::bulletbooloff:
      return bulletbooloff(w, self);
    case Op::UpdateEnemy:
      return UpdateEnemy(w, self);
  }
}

}  // namespace game
