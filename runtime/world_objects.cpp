// World: creating, finding and destroying scene objects, and their transforms.
#include <algorithm>
#include <functional>

#include "runtime/world.h"

namespace rt {

// Scene objects live in numbered slots and are named by ids of slot index and generation, so an id
// held after its object is gone finds nothing. Writers go through the non-const get(), which
// separates an object shared with a copy of the world and marks its slot dirty. refreshLists()
// later turns the dirty slots into sorted index lists of updaters, scroll views, tagged objects
// and bodies. Until it runs those lists may be behind, so the tag and body queries visit dirty
// slots too and test the object itself. World positions are not stored but summed up the parent
// chain.
World::World(std::shared_ptr<const Assets> assets, std::uint64_t seed)
    : assets_(std::move(assets)), gameRandom_(seed, 1), cosmeticRandom_(seed, 2) {
  // The other methods follow assets_ without a null check, so a missing set becomes an empty one.
  if (!assets_) assets_ = std::make_shared<Assets>();
}

ObjectId World::create(SceneObject object, ObjectId parent) {
  std::uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  // Taken only after slots_ may have grown, since growing can move the slots and leave an earlier
  // reference dangling.
  Slot& slot = slots_[index];
  // A reused slot gets a new generation, so ids of its last object stop matching: if slot 3 held
  // generation 1, the new object is {3, 2} and get({3, 1}) gives null.
  ++slot.generation;
  if (slot.generation == 0) ++slot.generation;  // 0 is reserved for "no object"
  // Links that came with the passed object belong to wherever it was copied from. Only setParent()
  // below makes links, so that both ends agree.
  object.parent = {};
  object.children.clear();
  object.scene = sceneNumber_ + (buildingScene_ ? 1 : 0);
  for (auto& c : object.components) c->started = false;
  slot.object = std::make_shared<SceneObject>(std::move(object));
  // Must come before markDirty(), which looks in updateNewborn_ and would otherwise put the new
  // object in updateExtra_ as one that was there when the pass began.
  if (updating_) updateNewborn_.push_back(index);
  markDirty(index);
  ++live_;
  ObjectId id{index, slot.generation};
  if (parent) setParent(id, parent);
  return id;
}

// Makes a copy of a whole template tree and returns its root, or no object if the name is unknown.
// Ids inside components are remapped only after the whole tree is built, because a component may
// refer to an object made later than its own.
ObjectId World::instantiate(const std::string& templateName, Vec3 position, ObjectId parent) {
  auto it = assets_->templates.find(templateName);
  if (it == assets_->templates.end()) return {};
  std::vector<ObjectId> made;
  // Depth-first, root first: the order templateLocal() numbers the template's objects in.
  std::function<void(const Template&, ObjectId, bool)> build = [&](const Template& t,
                                                                   ObjectId under, bool root) {
    SceneObject copy = t.object;
    copy.templateName = root ? templateName : copy.templateName;
    // Children keep the template's position, which is relative to their parent.
    if (root) copy.position = position;
    ObjectId id = create(std::move(copy), under);
    made.push_back(id);
    for (const Template& c : t.children) build(c, id, false);
  };
  build(it->second, parent, true);
  // A template-local id's index is a place in made. With three objects made, index 2 becomes the
  // third one's id and index 3 becomes no object. Ids that are not template-local pass through
  // unchanged.
  auto map = [&](ObjectId id) {
    if (!isTemplateLocal(id)) return id;
    return id.index < made.size() ? made[id.index] : ObjectId{};
  };
  for (ObjectId id : made)
    for (auto& c : get(id)->components) c->remapIds(map);
  return made.front();
}

// Access for writing. An object also held by a copy of the world is cloned first, so the write
// does not show there. The slot is marked dirty on every successful call, even if the caller then
// changes nothing, so code that only reads is better served by the const overload.
SceneObject* World::get(ObjectId id) {
  if (!id.valid() || id.index >= slots_.size()) return nullptr;
  Slot& s = slots_[id.index];
  if (s.generation != id.generation || !s.object) return nullptr;
  if (s.object.use_count() > 1) s.object = std::make_shared<SceneObject>(*s.object);
  markDirty(id.index);
  return s.object.get();
}

// Like get() but without marking the slot dirty: a change made through this pointer to components,
// tag, body or position does not by itself reach the lists or the cached boxes.
SceneObject* World::getLook(ObjectId id) {
  if (!id.valid() || id.index >= slots_.size()) return nullptr;
  Slot& s = slots_[id.index];
  if (s.generation != id.generation || !s.object) return nullptr;
  if (s.object.use_count() > 1) s.object = std::make_shared<SceneObject>(*s.object);
  return s.object.get();
}

const SceneObject* World::get(ObjectId id) const {
  if (!id.valid() || id.index >= slots_.size()) return nullptr;
  const Slot& s = slots_[id.index];
  return s.generation == id.generation && s.object ? s.object.get() : nullptr;
}

// Clones every object, shared or not, so that no pointer into another world's objects remains.
// pushSnapshot() calls it on the copy, which leaves the live world's objects where they are.
void World::unshareAll() {
  for (Slot& s : slots_)
    if (s.object) s.object = std::make_shared<SceneObject>(*s.object);
}

void World::markDirty(std::uint32_t index) {
  Slot& s = slots_[index];
  // The flag keeps each index in dirty_ once, and the insertion below keeps them sorted: 5 added
  // to {2, 7} gives {2, 5, 7}.
  if (s.dirty) return;
  s.dirty = true;
  dirty_.insert(std::upper_bound(dirty_.begin(), dirty_.end(), index), index);
  // An object the update pass was not going to visit, written to before the pass reaches it,
  // may have gained a component that wants to start: the pass visits it, as it visits every
  // object that was there when it began.
  if (updating_ && index > updateCursor_ && s.object && !(s.lists & kUpdates) &&
      std::find(updateNewborn_.begin(), updateNewborn_.end(), index) == updateNewborn_.end()) {
    ObjectId id{index, s.generation};
    updateExtra_.insert(std::upper_bound(updateExtra_.begin(), updateExtra_.end(), id), id);
  }
}

namespace {
// Keeps the list sorted and free of duplicates, and does nothing if the index is already in or out
// as asked.
void setListed(std::vector<std::uint32_t>& list, std::uint32_t index, bool on) {
  auto it = std::lower_bound(list.begin(), list.end(), index);
  bool there = it != list.end() && *it == index;
  if (on && !there) list.insert(it, index);
  if (!on && there) list.erase(it);
}
}  // namespace

void World::forgetBoxesUnder(std::uint32_t index) {
  // A box hangs on its object's fields and on every object above it.
  const Slot& s = slots_[index];
  // Tests the recorded flag rather than hasBody, since the object may have changed since the last
  // refresh. The flag tells whether the index is in bodies_ now, which the lookup relies on.
  if (s.lists & kBody) {
    auto at = std::lower_bound(bodies_.begin(), bodies_.end(), index);
    bodyBoxes_[at - bodies_.begin()].valid = false;
  }
  if (const SceneObject* o = s.object.get())
    for (ObjectId c : o->children)
      if (c.index < slots_.size() && slots_[c.index].generation == c.generation)
        forgetBoxesUnder(c.index);
}

void World::refreshLists() {
  if (dirty_.empty()) return;
  // The boxes under each object written to are worked out again. An object moved from under
  // another, or destroyed, was written to itself, and so were its children.
  for (std::uint32_t index : dirty_) forgetBoxesUnder(index);
  for (std::uint32_t index : dirty_) {
    Slot& s = slots_[index];
    s.dirty = false;
    // A slot whose object was destroyed keeps 0 here and so leaves every list it was in.
    std::uint8_t lists = 0;
    if (s.object) {
      for (const ComponentPtr& c : s.object->components) {
        // A component with only a start keeps its object listed until it has started; one that
        // updates keeps it listed for good.
        if ((!c->started && c->starts_) || c->updates_) lists |= kUpdates;
        if (c->kind_ == kindOf<ScrollView>() ||
            (!c->kind_ && dynamic_cast<const ScrollView*>(c.get())))
          lists |= kScrolls;
      }
      if (s.object->hasBody) lists |= kBody;
      if (!s.object->tag.empty()) lists |= kTagged;
    }
    // Only the lists whose bit differs are touched: going from body and tagged to tagged alone
    // leaves just kBody set in changed.
    std::uint8_t changed = lists ^ s.lists;
    if (changed & kUpdates) setListed(updaters_, index, lists & kUpdates);
    if (changed & kScrolls) setListed(scrollViews_, index, lists & kScrolls);
    if (changed & kTagged) setListed(tagged_, index, lists & kTagged);
    if (changed & kBody) {
      restingStale_ = true;  // the places in bodies_ move
      // One offset serves both vectors, because bodyBoxes_[n] belongs to the object in bodies_[n]
      // and they must grow and shrink at the same place.
      auto at = std::lower_bound(bodies_.begin(), bodies_.end(), index) - bodies_.begin();
      if (lists & kBody) {
        bodies_.insert(bodies_.begin() + at, index);
        bodyBoxes_.insert(bodyBoxes_.begin() + at, BodyBox{});
      } else {
        bodies_.erase(bodies_.begin() + at);
        bodyBoxes_.erase(bodyBoxes_.begin() + at);
      }
    }
    s.lists = lists;
  }
  dirty_.clear();
}

std::vector<ObjectId> World::listed(const std::vector<std::uint32_t>& list) const {
  std::vector<ObjectId> out;
  out.reserve(list.size());
  for (std::uint32_t i : list) out.push_back({i, slots_[i].generation});
  return out;
}

// Takes the object out of its parent's children, which destroyOne() leaves alone, then destroys it
// with everything beneath it. An id that no longer resolves is ignored.
void World::destroy(ObjectId id) {
  SceneObject* o = get(id);
  if (!o) return;
  if (SceneObject* p = get(o->parent)) {
    auto& ch = p->children;
    ch.erase(std::remove(ch.begin(), ch.end(), id), ch.end());
  }
  destroyOne(id);
}

void World::destroyOne(ObjectId id) {
  SceneObject* o = get(id);
  if (!o) return;
  std::vector<ObjectId> children = o->children;
  // Children go first, so the top object's slot is freed last and is the first that create()
  // reuses.
  for (ObjectId c : children) destroyOne(c);
  // An object's pending calls, tweens and contacts die with it.
  calls_.erase(std::remove_if(calls_.begin(), calls_.end(),
                              [&](const DelayedCall& c) { return c.target == id; }),
               calls_.end());
  tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(),
                               [&](const Tween& t) { return t.target == id; }),
                tweens_.end());
  contacts_.erase(std::remove_if(contacts_.begin(), contacts_.end(),
                                 [&](const auto& p) { return p.first == id || p.second == id; }),
                  contacts_.end());
  if (selected_ == id) selected_ = {};
  // The generation stays as it is until the slot is reused; until then the empty pointer is what
  // makes old ids fail.
  slots_[id.index].object.reset();
  markDirty(id.index);
  freeSlots_.push_back(id.index);
  --live_;
}

std::vector<ObjectId> World::objects() const {
  std::vector<ObjectId> out;
  out.reserve(live_);
  for (std::uint32_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].object) out.push_back({i, slots_[i].generation});
  return out;
}

std::vector<ObjectId> World::objectsWithBodies() const {
  std::vector<ObjectId> out;
  out.reserve(bodies_.size() + dirty_.size());
  forListedOrDirty(bodies_, [&](std::uint32_t i) {
    // Tested again here because a listed object may have lost its body, or been destroyed, since
    // the last refresh.
    if (slots_[i].object && slots_[i].object->hasBody) out.push_back({i, slots_[i].generation});
    return false;
  });
  return out;
}

std::vector<ObjectId> World::findAllWithTag(const std::string& tag) const {
  std::vector<ObjectId> out;
  if (tag.empty()) {  // untagged objects are not listed
    for (std::uint32_t i = 0; i < slots_.size(); ++i)
      if (slots_[i].object && slots_[i].object->tag.empty())
        out.push_back({i, slots_[i].generation});
    return out;
  }
  forListedOrDirty(tagged_, [&](std::uint32_t i) {
    if (slots_[i].object && slots_[i].object->tag == tag) out.push_back({i, slots_[i].generation});
    return false;
  });
  return out;
}

ObjectId World::findWithTag(const std::string& tag) const {
  if (tag.empty()) {
    std::vector<ObjectId> all = findAllWithTag(tag);
    return all.empty() ? ObjectId{} : all.front();
  }
  ObjectId found;
  forListedOrDirty(tagged_, [&](std::uint32_t i) {
    if (slots_[i].object && slots_[i].object->tag == tag) found = {i, slots_[i].generation};
    return found.valid();
  });
  return found;
}

// Looks through every slot in index order, so among objects of the same name the lowest slot wins,
// which need not be the oldest object.
ObjectId World::find(const std::string& name) const {
  for (std::uint32_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].object && slots_[i].object->name == name) return {i, slots_[i].generation};
  return {};
}

// The local position is kept, so the object moves in the world with its new parent: at local x 2,
// going from a parent at 10 to one at 3 takes it from 12 to 5. A parent that does not resolve
// leaves the object a root, and setting the same parent again moves it to the end of the children.
void World::setParent(ObjectId child, ObjectId parent) {
  SceneObject* c = get(child);
  if (!c) return;
  if (SceneObject* old = get(c->parent)) {
    auto& ch = old->children;
    ch.erase(std::remove(ch.begin(), ch.end(), child), ch.end());
  }
  c->parent = {};
  if (SceneObject* p = get(parent)) {
    p->children.push_back(child);
    c->parent = parent;
  }
}

// Adds up positions only; the scale of the parents plays no part. An id that does not resolve
// gives the origin.
Vec3 World::worldPosition(ObjectId id) const {
  Vec3 p{};
  for (const SceneObject* o = get(id); o; o = get(o->parent)) p = p + o->position;
  return p;
}

void World::setWorldPosition(ObjectId id, Vec3 p) {
  SceneObject* o = get(id);
  if (!o) return;
  // The inverse of worldPosition(): with the parent at world x 10, a target of 12 is stored as 2.
  o->position = p - (o->parent ? worldPosition(o->parent) : Vec3{});
}

bool World::activeInHierarchy(ObjectId id) const {
  const SceneObject* o = get(id);
  if (!o) return false;
  for (; o; o = get(o->parent))
    if (!o->active) return false;
  return true;
}

// Sets the object's own flag only. Those beneath it keep theirs, and activeInHierarchy() finds the
// inactive parent by walking up.
void World::setActive(ObjectId id, bool active) {
  if (SceneObject* o = get(id)) o->active = active;
}

void World::setSprite(ObjectId id, SpriteRef sprite) {
  if (SceneObject* o = get(id)) {
    o->sprite = sprite;
    o->hasSprite = !sprite.empty();
  }
}

Vec3 World::cameraPosition() const {
  return worldPosition(camera_.object);
}

Vec3 World::screenToWorld(Vec2 s, float z) const {
  Vec3 c = cameraPosition();
  // orthographicSize is half the view's height in world units. With size 5 and a screen 1000
  // pixels high a pixel is 0.01 units, so s.y = 750 lies 2.5 above the camera. The same factor
  // serves x, and z is passed through.
  float unitsPerPixel = 2 * camera_.orthographicSize / static_cast<float>(screen_.height);
  return {c.x + (s.x - screen_.width * 0.5f) * unitsPerPixel,
          c.y + (s.y - screen_.height * 0.5f) * unitsPerPixel, z};
}

Vec2 World::worldToScreen(Vec3 w) const {
  Vec3 c = cameraPosition();
  float pixelsPerUnit = static_cast<float>(screen_.height) / (2 * camera_.orthographicSize);
  return {screen_.width * 0.5f + (w.x - c.x) * pixelsPerUnit,
          screen_.height * 0.5f + (w.y - c.y) * pixelsPerUnit};
}

// Gives the rectangle's lowest x and y and its size in pixels, all zero if the object is not
// found. Offsets add up along the parents, but only the root's anchor and the object's own scale
// count.
void World::canvasRect(ObjectId id, float& x, float& y, float& w, float& h) const {
  // Canvas children are placed relative to their parent's centre; roots to their anchor.
  float k = canvasScale();
  const SceneObject* o = get(id);
  x = y = w = h = 0;
  if (!o) return;
  float cx = 0, cy = 0;
  const SceneObject* root = o;
  for (const SceneObject* p = o; p; p = get(p->parent)) {
    cx += p->position.x * k;
    cy += p->position.y * k;
    root = p;
  }
  cx += root->rect.anchor.x * screen_.width;
  cy += root->rect.anchor.y * screen_.height;
  w = o->rect.size.x * k * o->scale.x;
  h = o->rect.size.y * k * o->scale.y;
  // Stretching replaces both place and size, so the result is the whole screen with x and y at 0.
  if (o->rect.stretch) {
    w = static_cast<float>(screen_.width);
    h = static_cast<float>(screen_.height);
    cx = w / 2;
    cy = h / 2;
  }
  x = cx - w / 2;
  y = cy - h / 2;
}

}  // namespace rt
