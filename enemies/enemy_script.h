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
  void remapIds(const std::function<rt::ObjectId(rt::ObjectId)>& map) override;
  void fields(rt::FieldWriter& f) const override;

  // Every field once, in declared order, as v(name, field, use): the one list the dump, the
  // scene reader (the kFromScene ones) and the id remap (the ids) walk.
  template <class Self, class Visitor>
  static void visitFields(Self& e, Visitor&& v) {
    constexpr unsigned S = rt::kFromScene, D = rt::kDumpOnly;
    v("direction", e.direction, S);
    v("enemysprites", e.enemysprites, S);
    v("enemytype", e.enemytype, S);
    v("movecount", e.movecount, D);
    v("dying", e.dying, D);
    v("trymove", e.trymove, D);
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
    v("dyingdirection", e.dyingdirection, D);
    v("BulletBool", e.BulletBool, D);
    v("LitBool", e.LitBool, D);
    v("ballspeed", e.ballspeed, D);
    v("canmove", e.canmove, D);
    v("ghostcount", e.ghostcount, D);
    v("spikeUp", e.spikeUp, D);
  }

  rt::SpriteRef sprite(int i) const {
    return i >= 0 && i < static_cast<int>(enemysprites.size()) ? enemysprites[i] : rt::SpriteRef{};
  }
  void setSprite(rt::World& w, rt::ObjectId self, int i) const;
};

}  // namespace game
