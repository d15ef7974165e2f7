// Trigger sensing on a fixed 0.02 s step. Bodies are boxes at their objects' world positions
// (leaving out what shakes add, which is only a look); each step finds the pairs that overlap and
// tells both objects' components what changed.
#include <algorithm>
#include <cmath>
#include <utility>

#include "runtime/world.h"

namespace rt {

namespace {

struct Box {
  ObjectId id;
  float minX, maxX, minY, maxY;
  bool dynamic;
};

template <class A, class B>
bool overlaps(const A& a, const B& b) {
  return a.minX < b.maxX && b.minX < a.maxX && a.minY < b.maxY && b.minY < a.maxY;
}

}  // namespace

static bool boxOf(const World& w, ObjectId id, Box& out) {
  const SceneObject* o = w.get(id);
  if (!o || !o->hasBody || !o->body.enabled) return false;
  // Active in its whole hierarchy, and its world position, in one walk up.
  Vec3 p{};
  for (const SceneObject* q = o; q; q = w.get(q->parent)) {
    if (!q->active) return false;
    p = p + q->position;
  }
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
  // Only pairs with a dynamic body can touch: each dynamic box is tested against the resting
  // boxes in the rows it spans and against every other dynamic box (a pair of two once); the
  // pairs are sorted, so the order found is free. The lists worked through are the world's own,
  // emptied after use: a steady step allocates nothing.
  refreshLists();
  stepMoving_.clear();
  for (std::size_t k = 0; k < bodies_.size(); ++k) {
    BodyBox& cached = bodyBoxes_[k];
    if (!cached.valid) {
      Box b;
      BodyBox was = cached;
      cached.present = boxOf(*this, {bodies_[k], slots_[bodies_[k]].generation}, b);
      if (cached.present) cached = {b.minX, b.maxX, b.minY, b.maxY, b.dynamic, true, true, false};
      cached.valid = true;
      cached.swept = was.swept;
      // Bounds that are not numbers overlap nothing and are left out of the order.
      const bool resting = cached.present && !cached.dynamic && cached.minY == cached.minY &&
                           cached.maxY == cached.maxY;
      if (resting != was.swept || (resting && (cached.minX != was.minX || cached.maxX != was.maxX ||
                                               cached.minY != was.minY || cached.maxY != was.maxY)))
        restingStale_ = true;
    }
    if (cached.present && cached.dynamic) stepMoving_.push_back(static_cast<std::uint32_t>(k));
  }
  if (restingStale_) {
    restingByY_.clear();
    restingTallest_ = 0;
    for (std::size_t k = 0; k < bodies_.size(); ++k) {
      BodyBox& b = bodyBoxes_[k];
      b.swept = b.present && !b.dynamic && b.minY == b.minY && b.maxY == b.maxY;
      if (!b.swept) continue;
      restingByY_.push_back(static_cast<std::uint32_t>(k));
      restingTallest_ = std::max(restingTallest_, b.maxY - b.minY);
    }
    std::sort(restingByY_.begin(), restingByY_.end(), [&](std::uint32_t x, std::uint32_t y) {
      return bodyBoxes_[x].minY < bodyBoxes_[y].minY;
    });
    restingStale_ = false;
  }
  auto& now = stepNow_;
  now.clear();
  auto pair = [&](std::uint32_t m, std::uint32_t k) {
    const ObjectId a{bodies_[m], slots_[bodies_[m]].generation};
    const ObjectId b{bodies_[k], slots_[bodies_[k]].generation};
    now.emplace_back(std::min(a, b), std::max(a, b));
  };
  for (std::size_t i = 0; i < stepMoving_.size(); ++i) {
    const std::uint32_t m = stepMoving_[i];
    const BodyBox& a = bodyBoxes_[m];
    // A resting box overlaps only if its lower edge lies below a's upper edge and above a's
    // lower edge less the tallest resting box (and a unit more, against rounding).
    auto from =
        std::lower_bound(restingByY_.begin(), restingByY_.end(), a.minY - restingTallest_ - 1,
                         [&](std::uint32_t k, float y) { return bodyBoxes_[k].minY < y; });
    for (auto it = from; it != restingByY_.end(); ++it) {
      const BodyBox& b = bodyBoxes_[*it];
      if (!(b.minY < a.maxY)) break;
      if (overlaps(a, b)) pair(m, *it);
    }
    for (std::size_t j = i + 1; j < stepMoving_.size(); ++j)
      if (overlaps(a, bodyBoxes_[stepMoving_[j]])) pair(m, stepMoving_[j]);
  }
  std::sort(now.begin(), now.end());

  auto &entered = stepEntered_, &stayed = stepStayed_, &exited = stepExited_;
  entered.clear();
  stayed.clear();
  exited.clear();
  std::set_difference(now.begin(), now.end(), contacts_.begin(), contacts_.end(),
                      std::back_inserter(entered));
  std::set_intersection(now.begin(), now.end(), contacts_.begin(), contacts_.end(),
                        std::back_inserter(stayed));
  std::set_difference(contacts_.begin(), contacts_.end(), now.begin(), now.end(),
                      std::back_inserter(exited));
  contacts_.swap(now);
  now.clear();

  // Components may destroy or create objects while being told (which moves every record): each
  // notice looks the object up again and checks both are still there. A component without the
  // notice is passed over, and its object not handed out for writing.
  auto tell = [&](ObjectId self, ObjectId other, int what) {
    for (std::size_t k = 0;; ++k) {
      const SceneObject* seen = std::as_const(*this).get(self);
      if (!seen || k >= seen->components.size() || !alive(other)) return;
      const Component* peek = seen->components[k].get();
      if (!(what == 0   ? peek->entersTrigger_
            : what == 1 ? peek->staysTrigger_
                        : peek->exitsTrigger_))
        continue;
      Component* c = get(self)->components[k].get();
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
  entered.clear();
  stayed.clear();
  exited.clear();
}

}  // namespace rt
