// Neighbour sensors as board queries: each flag is computed from the objects on the cell.
#include "enemies/sensors.h"

#include <cmath>

#include "enemies/enemy_script.h"

namespace game {

rt::Vec3 cellOf(rt::Vec3 p) {
  return {std::round(p.x), std::round(p.y), 0};
}

std::vector<rt::ObjectId> objectsOnCell(const rt::World& w, rt::Vec3 cell, rt::ObjectId except) {
  std::vector<rt::ObjectId> out;
  w.forEachWithBody([&](rt::ObjectId id, const rt::SceneObject& o) {
    if (id == except || !o.body.enabled || o.space != rt::Space::World) return;
    // Active in its whole hierarchy, and where it stands, in one walk up.
    rt::Vec3 p{};
    for (const rt::SceneObject* q = &o; q; q = w.get(q->parent)) {
      if (!q->active) return;
      p = p + q->position;
    }
    if (std::abs(p.x - cell.x) < 0.5f && std::abs(p.y - cell.y) < 0.5f) out.push_back(id);
  });
  return out;
}

namespace {

bool anyOf(const std::string& tag, std::initializer_list<const char*> tags) {
  for (const char* t : tags)
    if (tag == t) return true;
  return false;
}

// The owner of a sensor is its parent: its own objects are not on the cells it watches.
rt::ObjectId ownerOf(const rt::World& w, rt::ObjectId sensor) {
  const rt::SceneObject* o = w.get(sensor);
  return o ? o->parent : rt::ObjectId{};
}

}  // namespace

void CanMove::clear() {
  clearpath = ball = enemy = ice = chest = jar = false;
  clearwall = true;
}

void CanMove::sense(const rt::World& w, rt::ObjectId self) {
  clear();
  for (rt::ObjectId id : objectsOnCell(w, cellOf(w.worldPosition(self)), ownerOf(w, self))) {
    const std::string& tag = w.get(id)->tag;
    if (anyOf(tag,
              {"Goal", "Space", "Light", "Teleport1", "Teleport2", "Block1", "Block2", "Water2"}))
      clearpath = true;
    if (anyOf(tag, {"BlockWall", "Block1Wall", "Water"})) clearwall = false;
    if (tag == "Rock") {
      ball = true;
      FocusRock = id;
    }
    if (tag == "Ice") ice = true;
    if (tag == "Chest") chest = true;
    if (tag == "Jar") {
      jar = true;
      FocusJar = id;
    }
    if (tag == "Enemy") {
      const EnemyScript* e = w.component<EnemyScript>(id);
      int kind = e ? e->enemytype : 0;
      if (monsterKind(kind).strikable) enemy = true;
      if (monsterKind(kind).sensed) CurrentEnemy = id;
    }
  }
}

void RockCanStart::clear() {
  ball = clearpath = false;
  clearwall = true;
}

void RockCanStart::sense(const rt::World& w, rt::ObjectId self) {
  clear();
  bool goal = false;
  rt::ObjectId owner = ownerOf(w, self);
  // A rock's own landing sensors belong to it; the heroine's are hers. Neither is on the cell.
  for (rt::ObjectId id : objectsOnCell(w, cellOf(w.worldPosition(self)), owner)) {
    const std::string& tag = w.get(id)->tag;
    if (anyOf(tag, {"Space", "Light", "Teleport1", "Teleport2", "Block1", "Block2", "Water"}))
      clearpath = true;
    if (tag == "Goal") goal = true;
    if (anyOf(tag, {"BlockWall", "Block1Wall"})) clearwall = false;
    if (tag == "Rock") ball = true;
  }
  if (goal) clearpath = false;
}

CanMove senseCell(rt::World& w, rt::ObjectId sensor) {
  CanMove* c = w.component<CanMove>(sensor);
  if (!c) return CanMove{};
  c->sense(w, sensor);
  return *c;
}

RockCanStart senseRockCell(rt::World& w, rt::ObjectId sensor) {
  RockCanStart* r = w.component<RockCanStart>(sensor);
  if (!r) return RockCanStart{};
  r->sense(w, sensor);
  return *r;
}

}  // namespace game
