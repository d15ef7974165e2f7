// Trigger sensing on a fixed 0.02 s step. Bodies are boxes at their objects' world positions
// (leaving out what shakes add, which is only a look); each step finds the pairs that overlap and
// tells both objects' components what changed.
#include <algorithm>
#include <cmath>

#include "runtime/world.h"

namespace rt {

namespace {

struct Box {
  ObjectId id;
  float minX, maxX, minY, maxY;
  bool dynamic;
};

bool overlaps(const Box& a, const Box& b) {
  return a.minX < b.maxX && b.minX < a.maxX && a.minY < b.maxY && b.minY < a.maxY;
}

}  // namespace

static bool boxOf(const World& w, ObjectId id, Box& out) {
  const SceneObject* o = w.get(id);
  if (!o || !o->hasBody || !o->body.enabled || !w.activeInHierarchy(id)) return false;
  Vec3 p = w.worldPosition(id);
  for (const SceneObject* a = o; a; a = w.get(a->parent)) p = p - a->shaken;  // only a look
  float cx = p.x + o->body.offset.x, cy = p.y + o->body.offset.y;
  float hx = o->body.size.x / 2, hy = o->body.size.y / 2;
  out = {id, cx - hx, cx + hx, cy - hy, cy + hy, o->body.dynamic};
  return true;
}

bool World::touching(ObjectId a, ObjectId b) const {
  Box x, y;
  return a != b && boxOf(*this, a, x) && boxOf(*this, b, y) && overlaps(x, y);
}

void World::physicsStep() {
  // Sweep along x: sort boxes by their left edge, then only test boxes whose x ranges meet.
  std::vector<Box> boxes;
  for (ObjectId id : objects()) {
    Box b;
    if (boxOf(*this, id, b)) boxes.push_back(b);
  }
  std::sort(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) {
    return a.minX != b.minX ? a.minX < b.minX : a.id < b.id;
  });
  std::vector<std::pair<ObjectId, ObjectId>> now;
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    for (std::size_t j = i + 1; j < boxes.size() && boxes[j].minX < boxes[i].maxX; ++j) {
      const Box& a = boxes[i];
      const Box& b = boxes[j];
      if (!a.dynamic && !b.dynamic) continue;
      if (!overlaps(a, b)) continue;
      now.emplace_back(std::min(a.id, b.id), std::max(a.id, b.id));
    }
  }
  std::sort(now.begin(), now.end());

  std::vector<std::pair<ObjectId, ObjectId>> entered, stayed, exited;
  std::set_difference(now.begin(), now.end(), contacts_.begin(), contacts_.end(),
                      std::back_inserter(entered));
  std::set_intersection(now.begin(), now.end(), contacts_.begin(), contacts_.end(),
                        std::back_inserter(stayed));
  std::set_difference(contacts_.begin(), contacts_.end(), now.begin(), now.end(),
                      std::back_inserter(exited));
  contacts_ = now;

  // Components may destroy or create objects while being told (which moves every record): each
  // notice looks the object up again and checks both are still there.
  auto tell = [&](ObjectId self, ObjectId other, int what) {
    for (std::size_t k = 0;; ++k) {
      SceneObject* o = get(self);
      if (!o || k >= o->components.size() || !alive(other)) return;
      Component* c = o->components[k].get();
      if (what == 0)
        c->onTriggerEnter(*this, self, other);
      else if (what == 1)
        c->onTriggerStay(*this, self, other);
      else
        c->onTriggerExit(*this, self, other);
    }
  };
  for (auto& p : entered) {
    tell(p.first, p.second, 0);
    tell(p.second, p.first, 0);
  }
  for (auto& p : stayed) {
    tell(p.first, p.second, 1);
    tell(p.second, p.first, 1);
  }
  for (auto& p : exited) {
    tell(p.first, p.second, 2);
    tell(p.second, p.first, 2);
  }
}

}  // namespace rt
