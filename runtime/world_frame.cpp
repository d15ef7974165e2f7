// World::frame, the one place where time moves: see world.h for the order of work it keeps.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "runtime/world.h"

namespace rt {

int World::speedPercent() const {
  if (speedRevision_ != settings_.revision()) {
    const int v = settings_.get(kGameSpeedKey, 100);
    speedPercent_ = v == 150 || v == 200 ? v : 100;
    speedRevision_ = settings_.revision();
  }
  return speedPercent_;
}

void World::frame(Tick dt, const FrameInput& input) {
  dt = std::max<Tick>(0, dt);
  audioNow_ += dt;  // sound keeps real time whatever the game's speed
  const int speed = speedPercent();
  if (speed == 100 && speedCarry_ == 0) {
    step(dt, input);
    return;
  }
  // Faster than real time: the game's clock runs in whole steps of 1/60 s, one or more a frame,
  // so that it meets the very moments a game at 1x on the virtual clock meets (a shot and the
  // heroine overlap in a physics step or not alike) and every rule plays the same. What is left
  // over waits for the next frame.
  speedCarry_ += dt * speed / 100;
  Tick steps = speedCarry_ / kHeadlessFrame;
  speedCarry_ -= steps * kHeadlessFrame;
  if (steps == 0 && (!input.touches.empty() || !input.keys.empty())) {
    // A frame shorter than a step (a fast screen) still takes its input now.
    step(speedCarry_, input);
    speedCarry_ = 0;
    return;
  }
  // The frame's input goes to the first step; a finger still down stays down in the others.
  FrameInput held;
  for (const Touch& t : input.touches)
    if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Cancelled)
      held.touches.push_back({t.finger, TouchPhase::Stationary, t.position});
  for (Tick i = 0; i < steps; ++i) step(kHeadlessFrame, i == 0 ? input : held);
}

void World::step(Tick dt, const FrameInput& input) {
  frameDt_ = dt;
  now_ += frameDt_;
  input_ = input;
  if (load_) runLoadStep();
  if (input_.touches.empty())
    keepScrolled();
  else
    uiInput();
  updateObjects(frameSeconds());
  advanceTweens();
  while (physicsTime_ + kPhysicsStep <= now_) {
    physicsTime_ += kPhysicsStep;
    physicsStep();
  }
  runDueCalls();
  if (restore_) applyRestore();
}

void World::updateObjects(float dt) {
  // Objects created during this pass start in the next frame. Only objects with a component to
  // start or an update() are visited, and those written to mid-pass that were not (see
  // markDirty): every other object's turn would do nothing.
  refreshLists();
  updateSnapshot_ = listed(updaters_);
  updateExtra_.clear();
  updateNewborn_.clear();
  updating_ = true;
  std::size_t next = 0;
  for (;;) {
    ObjectId id;
    if (!updateExtra_.empty() &&
        (next >= updateSnapshot_.size() || updateExtra_.front() < updateSnapshot_[next])) {
      id = updateExtra_.front();
      updateExtra_.erase(updateExtra_.begin());
    } else if (next < updateSnapshot_.size()) {
      id = updateSnapshot_[next++];
    } else {
      break;
    }
    updateCursor_ = id.index;
    const SceneObject* seen = static_cast<const World*>(this)->get(id);
    if (!seen || seen->scene != sceneNumber_ || !activeInHierarchy(id)) continue;
    for (std::size_t k = 0;; ++k) {
      const SceneObject* peek = std::as_const(*this).get(id);
      if (!peek || k >= peek->components.size() || !peek->active) break;
      const Component* p = peek->components[k].get();
      // Started with nothing to do this frame: the object is left shared.
      if (p->started && (!p->updates_ || p->idle(*this, id))) continue;
      SceneObject* o = get(id);
      Component* c = o->components[k].get();
      if (!c->started) {
        c->started = true;
        c->start(*this, id);
        o = get(id);
        if (!o || k >= o->components.size()) break;
        c = o->components[k].get();
      }
      c->update(*this, id, dt);
    }
  }
  updating_ = false;
}

// ---- UI

void World::setSelected(ObjectId id) {
  if (id == selected_) return;
  ObjectId old = selected_;
  selected_ = id;
  if (SceneObject* o = get(old))
    for (std::size_t k = 0; k < o->components.size(); ++k) o->components[k]->onDeselect(*this, old);
  if (SceneObject* o = get(id))
    for (std::size_t k = 0; k < o->components.size(); ++k) o->components[k]->onSelect(*this, id);
}

bool World::press(ObjectId id) {
  SceneObject* o = get(id);
  if (!o || !activeInHierarchy(id)) return false;
  Button* b = o->get<Button>();
  if (!b || !b->interactable) return false;
  ObjectId target = b->target ? b->target : id;
  return call(target, b->op);
}

namespace {
bool inside(float px, float py, float x, float y, float w, float h) {
  return px >= x && px <= x + w && py >= y && py <= y + h;
}

// A button in a scroll view can be touched only where the view shows it, not where it has been
// scrolled out of sight.
bool shownAt(const World& world, ObjectId id, Vec2 p) {
  for (const SceneObject* o = world.get(id); o; o = world.get(o->parent)) {
    const SceneObject* parent = world.get(o->parent);
    if (!parent || !parent->get<ScrollView>()) continue;
    float x, y, w, h;
    world.canvasRect(o->parent, x, y, w, h);
    if (!inside(p.x, p.y, x, y, w, h)) return false;
  }
  return true;
}

bool inSubtree(const World& world, ObjectId id, ObjectId root) {
  for (const SceneObject* o = world.get(id); o; o = world.get(o->parent))
    if (o->parent == root) return true;
  return false;
}

// How far a finger may drag a scroll view before it counts as scrolling rather than a press.
constexpr float kDragSlop = 24;  // canvas units

// Canvas objects in drawing order: roots by index, each followed by its children.
void canvasOrder(const World& w, ObjectId id, std::vector<ObjectId>& out) {
  const SceneObject* o = w.get(id);
  if (!o || !o->active) return;
  out.push_back(id);
  for (ObjectId c : o->children) canvasOrder(w, c, out);
}

// What a touch at `p` lands on: the topmost shown button, panel or view under it. Whatever is
// drawn beneath that is covered and does not feel the touch.
ObjectId topmostHit(const World& w, Vec2 p) {
  std::vector<ObjectId> order;
  for (ObjectId id : w.objects()) {
    const SceneObject* o = w.get(id);
    if (o->space == Space::Canvas && !o->parent && o->scene == w.sceneNumber())
      canvasOrder(w, id, order);
  }
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    const SceneObject* o = w.get(*it);
    if (!o->get<Button>() && !o->fill && !o->view && !o->get<ScrollView>()) continue;
    float x, y, rw, rh;
    w.canvasRect(*it, x, y, rw, rh);
    if (inside(p.x, p.y, x, y, rw, rh) && shownAt(w, *it, p)) return *it;
  }
  return {};
}

}  // namespace

void World::uiInput() {
  // Buttons: a touch that goes down and comes up on the same button presses it, if nothing is
  // drawn over the button where the finger went down. Scroll views follow a finger that went
  // down inside them.
  std::vector<ObjectId> ids = objects();
  for (const Touch& t : input_.touches) {
    ObjectId top = t.phase == TouchPhase::Began ? topmostHit(*this, t.position) : ObjectId{};
    for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
      ObjectId id = *it;
      SceneObject* o = get(id);
      if (!o || o->space != Space::Canvas || !activeInHierarchy(id)) continue;
      float x, y, w, h;
      canvasRect(id, x, y, w, h);
      bool in = inside(t.position.x, t.position.y, x, y, w, h) && shownAt(*this, id, t.position);
      if (Button* b = o->get<Button>()) {
        if (t.phase == TouchPhase::Began && in && id == top && b->interactable) {
          b->pressedDown = true;
          b->finger = t.finger;
        } else if ((t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled) &&
                   b->pressedDown && b->finger == t.finger) {
          b->pressedDown = false;
          if (t.phase == TouchPhase::Ended && in) {
            setSelected(id);
            press(id);
          }
        }
      }
      o = get(id);
      if (!o) continue;
      if (ScrollView* sv = o->get<ScrollView>()) {
        if (t.phase == TouchPhase::Began && in && (top == id || inSubtree(*this, top, id))) {
          sv->finger = t.finger;
          sv->lastY = t.position.y;
          sv->travelled = 0;
        } else if (t.phase == TouchPhase::Moved && sv->finger == t.finger) {
          // Once the finger has clearly dragged the list, the button it went down on is let go.
          const float slop = kDragSlop * canvasScale();
          const bool wasPress = sv->travelled <= slop;
          sv->travelled += std::abs(t.position.y - sv->lastY);
          if (wasPress && sv->travelled > slop)
            for (ObjectId b : ids)
              if (Button* pressed = get(b) ? get(b)->get<Button>() : nullptr;
                  pressed && pressed->finger == t.finger && inSubtree(*this, b, id))
                pressed->pressedDown = false;
          float range = sv->contentHeight - sv->viewportHeight;
          if (range > 0) {
            float dy = (t.position.y - sv->lastY) / canvasScale();
            // Dragging up shows what lies further down the content.
            sv->normalizedPosition = std::clamp(sv->normalizedPosition - dy / range, 0.0f, 1.0f);
          }
          sv->lastY = t.position.y;
        } else if ((t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled) &&
                   sv->finger == t.finger) {
          sv->finger = -1;
        }
        applyScroll(id, *sv);
      }
    }
  }
  // Keep every scroll view's content where its position says, also after the game set it.
  for (ObjectId id : ids)
    if (SceneObject* o = get(id))
      if (ScrollView* sv = o->get<ScrollView>()) applyScroll(id, *sv);
}

void World::keepScrolled() {
  // The touches' pass above with no touches: only the scroll views to keep in place.
  // Read first and written only where the content is out of place, so that copies of the world
  // go on sharing the menu.
  refreshLists();
  const World& self = *this;
  for (std::uint32_t i : scrollViews_) {
    const SceneObject* o = self.get({i, slots_[i].generation});
    const ScrollView* sv = o ? o->get<ScrollView>() : nullptr;
    const SceneObject* content = sv ? self.get(sv->content) : nullptr;
    if (!content) continue;
    float range = std::max(0.0f, sv->contentHeight - sv->viewportHeight);
    float y = (1 - sv->normalizedPosition) * range;
    // Compared bit for bit, so that a -0 is put right as a write would have done.
    if (std::memcmp(&content->position.y, &y, sizeof y) != 0) get(sv->content)->position.y = y;
  }
}

void World::applyScroll(ObjectId, ScrollView& sv) {
  SceneObject* content = get(sv.content);
  if (!content) return;
  float range = std::max(0.0f, sv.contentHeight - sv.viewportHeight);
  // At the top (1) the content's top edge meets the viewport's; at 0 its bottom edge does.
  content->position.y = (1 - sv.normalizedPosition) * range;
}

ObjectId World::topmostView() const {
  std::vector<ObjectId> order;
  for (ObjectId id : objects()) {
    const SceneObject* o = get(id);
    if (o->space == Space::Canvas && !o->parent && o->scene == sceneNumber())
      canvasOrder(*this, id, order);
  }
  for (auto it = order.rbegin(); it != order.rend(); ++it)
    if (get(*it)->view) return *it;
  return {};
}

bool World::keyReachable(ObjectId id) const {
  if (!get(id)) return false;
  ObjectId top = topmostView();
  return !top || inSubtree(*this, id, top);
}

void World::navigate(NavDirection d) {
  SceneObject* cur = get(selected_);
  float cx = 0, cy = 0, w, h;
  if (cur) {
    canvasRect(selected_, cx, cy, w, h);
    cx += w / 2;
    cy += h / 2;
  }
  const ObjectId top = topmostView();  // what it covers is out of reach
  ObjectId best;
  float bestScore = 0;
  for (ObjectId id : objects()) {
    if (id == selected_) continue;
    SceneObject* o = get(id);
    if (!o || o->space != Space::Canvas || !activeInHierarchy(id)) continue;
    Button* b = o->get<Button>();
    if (!b || !b->interactable || (top && !inSubtree(*this, id, top))) continue;
    float x, y;
    canvasRect(id, x, y, w, h);
    x += w / 2;
    y += h / 2;
    if (!cur) {
      best = id;
      break;
    }
    float dx = x - cx, dy = y - cy;
    float along = 0, across = 0;
    switch (d) {
      case NavDirection::Up:
        along = dy, across = dx;
        break;
      case NavDirection::Down:
        along = -dy, across = dx;
        break;
      case NavDirection::Left:
        along = -dx, across = dy;
        break;
      case NavDirection::Right:
        along = dx, across = dy;
        break;
    }
    if (along <= 1) continue;
    float score = along + 2 * std::abs(across);  // prefer what lies straight ahead
    if (!best || score < bestScore) {
      best = id;
      bestScore = score;
    }
  }
  if (best) setSelected(best);
}

// ---- audio

void World::play(Channel c, int clip, int cue, bool loop) {
  AudioSource& s = c == Channel::Effects ? effects_ : music_;
  s.clip = clip;
  s.cue = cue;
  s.playing = true;
  s.loop = loop;
  s.startedAt = audioNow_;
  AudioEvent e;
  e.kind = AudioEvent::Kind::Play;
  e.channel = c;
  e.clip = clip;
  e.cue = cue;
  e.loop = loop;
  e.muted = s.mute;
  e.volume = s.volume;
  e.at = now_;
  audioEvents_.push_back(e);
}

void World::stop(Channel c) {
  AudioSource& s = c == Channel::Effects ? effects_ : music_;
  s.playing = false;
  AudioEvent e;
  e.kind = AudioEvent::Kind::Stop;
  e.channel = c;
  e.at = now_;
  audioEvents_.push_back(e);
}

bool World::isPlaying(Channel c) const {
  const AudioSource& s = source(c);
  if (!s.playing) return false;
  if (s.loop) return true;
  // A clip plays at its own pace in real time, so a faster game finds it playing for longer.
  return toSeconds(audioNow_ - s.startedAt) < clipLength(s.clip);
}

void World::setMute(Channel c, bool mute) {
  AudioSource& s = c == Channel::Effects ? effects_ : music_;
  s.mute = mute;
  AudioEvent e;
  e.kind = AudioEvent::Kind::Mute;
  e.channel = c;
  e.muted = mute;
  e.at = now_;
  audioEvents_.push_back(e);
}

void World::setVolume(Channel c, float volume) {
  AudioSource& s = c == Channel::Effects ? effects_ : music_;
  volume = std::clamp(volume, 0.0f, 1.0f);
  if (s.volume == volume) return;
  s.volume = volume;
  AudioEvent e;
  e.kind = AudioEvent::Kind::Volume;
  e.channel = c;
  e.muted = s.mute;
  e.volume = volume;
  e.at = now_;
  audioEvents_.push_back(e);
}

double World::clipLength(int clip) const {
  if (clip < 0 || clip >= static_cast<int>(assets_->clips.size())) return 0;
  return assets_->clips[clip].seconds();
}

// ---- scenes

void World::loadScene(const std::string& name) {
  auto it = assets_->scenes.find(name);
  if (it == assets_->scenes.end()) return;
  load_ = SceneLoad{name, 0, it->second.steps.size(), false};
}

void World::loadSceneNow(const std::string& name) {
  loadScene(name);
  while (load_) runLoadStep();
}

void World::runLoadStep() {
  auto it = assets_->scenes.find(load_->name);
  if (it == assets_->scenes.end()) {
    load_.reset();
    return;
  }
  if (load_->step < load_->total) {
    auto step = it->second.steps[load_->step];
    ++load_->step;
    buildingScene_ = true;
    step(*this);
    buildingScene_ = false;
  }
  if (load_ && load_->step >= load_->total) {
    load_->done = true;
    activateLoadedScene();
  }
}

void World::activateLoadedScene() {
  // The old scene's objects go; the new scene's become the current ones.
  int next = sceneNumber_ + 1;
  for (ObjectId id : objects())
    if (SceneObject* o = get(id); o && o->scene != next) destroy(id);
  sceneNumber_ = next;
  sceneName_ = load_->name;
  sceneStart_ = now_;
  load_.reset();
  // The scene starts now: its components' start() runs at its time 0.
  for (ObjectId id : objects()) {
    for (std::size_t k = 0;; ++k) {
      SceneObject* o = get(id);
      if (!o || k >= o->components.size() || !activeInHierarchy(id)) break;
      Component* c = o->components[k].get();
      if (c->started) continue;
      c->started = true;
      c->start(*this, id);
    }
  }
}

}  // namespace rt
