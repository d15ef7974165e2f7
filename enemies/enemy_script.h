// EnemyScript: every monster, shot and cannon on the board. One class; `enemytype` (1 to 21)
// selects the kind. Each monster carries eight neighbour sensors as child objects.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "enemies/monster_kinds.h"
#include "runtime/world.h"

namespace game {

#define NC_ENEMYSCRIPT_OPERATIONS(X) \
  X(UpdateEnemySpriteIdle) X(flashwhite) X(whiteoff) X(bulletbooloff) X(UpdateEnemy)

class EnemyScript : public rt::ComponentOf<EnemyScript> {
 public:
  static constexpr const char* kTypeName = "EnemyScript";
  NC_OPERATIONS(EnemyScript, NC_ENEMYSCRIPT_OPERATIONS)

  // ---- fields, in declared order
  int direction = 0;
  std::vector<rt::SpriteRef> enemysprites;  // 26 entries
  int enemytype = 0;
  int movecount = 0;
  bool dying = false;
  bool trymove = true;
  rt::ObjectId North, East, South, West, NorthWest, NorthEast, SouthEast, SouthWest;
  std::string Bullet;     // template of the shot a cannon fires
  std::string Explosion;  // template of the burst when it crashes
  rt::Material Material1 = rt::Material::Normal;
  rt::Material Material2 = rt::Material::FlashWhite;
  int dyingdirection = 0;
  bool BulletBool = true;
  bool LitBool = false;
  float ballspeed = 0.3f;
  std::array<bool, 5> canmove{};
  int ghostcount = 0;
  bool spikeUp = false;

  // ---- set-up and look
  void Enemy(rt::World& w, rt::ObjectId self, int i);
  void UpdateEnemySpriteIdle(rt::World& w, rt::ObjectId self);
  void flashwhite(rt::World& w, rt::ObjectId self);
  void whiteoff(rt::World& w, rt::ObjectId self);
  void bulletbooloff(rt::World& w, rt::ObjectId self);
  // ---- the monster's turn (enemies/enemy_turn.cpp)
  void UpdateEnemy(rt::World& w, rt::ObjectId self);
  // ---- contact and flight (enemies/enemy_contact.cpp)
  // The burst of a monster that met a wall or the exit: shake, sound, explosions, red flash; the
  // monster is destroyed.
  void crash(rt::World& w, rt::ObjectId self);

  void start(rt::World& w, rt::ObjectId self) override;
  void update(rt::World& w, rt::ObjectId self, float dt) override;
  bool idle(const rt::World&, rt::ObjectId) const override { return !dying; }  // only the fall
  void run(rt::World& w, rt::ObjectId self, Op op, const rt::CallArgs& args);
  void onTriggerEnter(rt::World& w, rt::ObjectId self, rt::ObjectId other) override;

  // Every field once, in declared order (runtime/fields.h). Play state is what the monster's
  // next turns read: a walker's or shot's heading and what it last sensed around it are that,
  // a chaser's are chosen afresh each turn and are not. The looks (sprites, materials, the
  // flash, the ghost's face) and the set-up (sensors, templates, speed) are not play state.
  template <class Self, class Visitor>
  static void visitFields(Self& e, Visitor&& v) {
    constexpr unsigned D = rt::kDump, S = rt::kScene | rt::kDump, K = rt::kKey;
    const unsigned heading = monsterKind(e.enemytype).keepsHeading ? K : 0;
    v("direction", e.direction, S | heading);
    v("enemysprites", e.enemysprites, S);
    v("enemytype", e.enemytype, S | K);
    v("movecount", e.movecount, D | K);
    v("dying", e.dying, D | K);
    v("trymove", e.trymove, D | K);
    v("North", e.North, S);
    v("East", e.East, S);
    v("South", e.South, S);
    v("West", e.West, S);
    v("NorthWest", e.NorthWest, S);
    v("NorthEast", e.NorthEast, S);
    v("SouthEast", e.SouthEast, S);
    v("SouthWest", e.SouthWest, S);
    v("Bullet", e.Bullet, S);
    v("Explosion", e.Explosion, S);
    v("Material1", e.Material1, S);
    v("Material2", e.Material2, S);
    v("dyingdirection", e.dyingdirection, D | K);
    v("BulletBool", e.BulletBool, D | K);
    v("LitBool", e.LitBool, D);
    v("ballspeed", e.ballspeed, D);
    v("canmove", e.canmove, D | heading);
    v("ghostcount", e.ghostcount, D);
    v("spikeUp", e.spikeUp, D | K);
  }

  rt::SpriteRef sprite(int i) const {
    return i >= 0 && i < static_cast<int>(enemysprites.size()) ? enemysprites[i] : rt::SpriteRef{};
  }
  void setSprite(rt::World& w, rt::ObjectId self, int i) const;
};

}  // namespace game
