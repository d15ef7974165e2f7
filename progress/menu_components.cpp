/*
 * Runs the menus' parts: a scrolling list of level buttons, the link buttons and the frame around
 * the selected button. LevelList makes the buttons and numbers them; a selected one looks up
 * through its parents for a ButtonSelectionController, which scrolls it into view, and a pressed
 * one passes its number to the Player object. SelectionRing instead reads the world's selection at
 * each update and moves a single ring to it.
 */
#include "progress/menu_components.h"

#include <algorithm>

#include "progress/links.h"
#include "progress/progress.h"

namespace game {

// ---- ButtonSelectionController

void ButtonSelectionController::start(rt::World&, rt::ObjectId self) {
  if (!sr) sr = self;
}

void ButtonSelectionController::selectionChanged(rt::World& w, rt::ObjectId self,
                                                 rt::ObjectId selected) {
  rt::ObjectId view = sr ? sr : self;
  rt::ScrollView* sv = w.component<rt::ScrollView>(view);
  const rt::SceneObject* o = w.get(selected);
  if (!sv || !o || o->parent != sv->content) return;
  const float hc = sv->contentHeight, hv = sv->viewportHeight, ny = sv->normalizedPosition;
  if (hc <= hv) return;  // everything fits: nothing to scroll
  // Heights in the content are measured down from its top edge, which sits at the viewport's
  // top edge (half a viewport above its centre) when the list is scrolled to the top.
  const float y = o->position.y - hv / 2, h = o->rect.size.y * o->scale.y;
  // With a content height of 1000 and a viewport of 400, the visible band from vb to vt is -400 to
  // 0 at position 1 (the top) and -1000 to -600 at position 0.
  const float top = y + h * 0.5f, bottom = y - h * 0.5f;
  const float vb = (hc - hv) * ny - hc, vt = vb + hv;
  float nb;
  if (top > vt)
    nb = top - hv + h * SCROLL_MARGIN;
  else if (bottom < vb)
    nb = bottom - h * SCROLL_MARGIN;
  else
    return;
  // Solves the vb formula for the position that puts the view's lower edge at nb: in the example
  // above, -700 gives 300 / 600 = 0.5. The early return keeps the divisor above zero, and the
  // clamp stops the margin from scrolling past either end.
  sv->normalizedPosition = std::clamp((hc + nb) / (hc - hv), 0.0f, 1.0f);
}

// ---- LevelButton

void LevelButton::run(rt::World& w, rt::ObjectId, Op op, const rt::CallArgs&) {
  switch (op) {
    case Op::LevelSelect:
      w.call(w.find("Player"), GameScript::Op::LevelSelect, {{}, static_cast<double>(level)});
      break;
  }
}

void LevelButton::onSelect(rt::World& w, rt::ObjectId self) {
  for (rt::ObjectId p = w.get(self) ? w.get(self)->parent : rt::ObjectId{}; p;
       p = w.get(p) ? w.get(p)->parent : rt::ObjectId{})
    if (auto* keeper = w.component<ButtonSelectionController>(p)) {
      keeper->selectionChanged(w, p, self);
      return;
    }
}

// ---- LevelList

void LevelList::build(rt::World& w, rt::ObjectId self) {
  rt::SceneObject* content = w.get(self);
  // Fewer than one column would divide by zero below.
  if (built || !content || columns < 1) return;
  built = true;
  rt::ScrollView* sv = w.component<rt::ScrollView>(content->parent);
  const int rows = (count + columns - 1) / columns;
  const float height = rows * spacingY + 2 * margin;
  // Without a scroll view the list's own height stands in, which centres the buttons on this
  // object.
  const float viewport = sv ? sv->viewportHeight : height;
  for (int level = 1; level <= count; ++level) {
    const int row = (level - 1) / columns, col = (level - 1) % columns;
    // Four columns sit at -1.5, -0.5, 0.5 and 1.5 spacings. Heights start half a viewport up, the
    // offset selectionChanged takes off again.
    rt::Vec3 p{(col - (columns - 1) / 2.0f) * spacingX,
               viewport / 2 - margin - spacingY / 2 - row * spacingY, 0};
    rt::ObjectId b = w.instantiate(buttonTemplate, p, self);
    if (rt::SceneObject* o = w.get(b)) o->name = levelButtonName(level);
    if (auto* lb = w.component<LevelButton>(b)) lb->level = level;
    if (auto* label = w.component<rt::Label>(child(w, b, "Level")))
      label->text = std::to_string(level);
  }
  if (sv) sv->contentHeight = height;
  // Fetched again, as making the buttons may have moved the content object.
  if ((content = w.get(self))) content->rect.size.y = height;
}

// ---- Bonjour

void Bonjour::run(rt::World& w, rt::ObjectId, Op op, const rt::CallArgs&) {
  switch (op) {
    case Op::CallMethod2:
      return openLink(w, "MoreApps");
    case Op::CallMethod3:
      return openLink(w, "ReviewApp");
    case Op::CallMethod4:
      return openLink(w, "FacebookVantor");
    case Op::CallMethod5:
      return openLink(w, "TwitterVantor");
    case Op::CallMethod7:
      return openLink(w, "WebsiteVantor");
    case Op::CallMethod10:
      return openLink(w, "TwitterPelwin");
    case Op::HelloCode:
    case Op::CallMethod1:
    case Op::CallMethod6:
    case Op::CallMethod8:
    case Op::CallMethod9:
      return;  // these open nothing
  }
}

// ---- SelectionRing

namespace {

// The view a canvas object belongs to, or none.
bool insideView(const rt::World& w, rt::ObjectId id) {
  for (const rt::SceneObject* o = w.get(id); o; o = w.get(o->parent))
    if (o->view) return true;
  return false;
}

}  // namespace

bool SelectionRing::wanted(const rt::World& w) const {
  const rt::ObjectId selected = w.selected();
  const rt::SceneObject* s = w.get(selected);
  return s && s->get<rt::Button>() && w.activeInHierarchy(selected) && insideView(w, selected);
}

// True when update would have nothing to change: no ring is wanted, and it is either not made or
// already hidden under its owner.
bool SelectionRing::idle(const rt::World& w, rt::ObjectId self) const {
  if (wanted(w)) return false;
  const rt::SceneObject* r = w.get(ring);
  return !r || (r->parent == self && !r->active);
}

void SelectionRing::update(rt::World& w, rt::ObjectId self, float) {
  rt::ObjectId selected = w.selected();
  const rt::SceneObject* s = w.get(selected);
  const bool wanted = this->wanted(w);
  if (!w.alive(ring)) {
    if (!wanted) return;
    ring = w.instantiate(ringTemplate, {0, 0, 0}, self);
    s = w.get(selected);  // making the ring may have moved every object
  }
  if (!wanted) {
    if (w.get(ring)->parent != self) w.setParent(ring, self);
    w.setActive(ring, false);
    return;
  }
  // As the button's child the ring moves with it, and the bars can be placed in the button's own
  // coordinates.
  if (w.get(ring)->parent != selected) w.setParent(ring, selected);
  w.setActive(ring, true);
  // Four bars just outside the button's rectangle.
  const float bw = s->rect.size.x, bh = s->rect.size.y, t = thickness;
  struct Bar {
    const char* name;
    rt::Vec3 at;
    rt::Vec2 size;
  };
  // For a 100 by 40 button and thickness 4, the top bar is 108 wide at y 22 and the left one 40
  // high at x -52; the longer bars fill the corners.
  const Bar bars[] = {{"Top", {0, bh / 2 + t / 2, 0}, {bw + 2 * t, t}},
                      {"Bottom", {0, -bh / 2 - t / 2, 0}, {bw + 2 * t, t}},
                      {"Left", {-bw / 2 - t / 2, 0, 0}, {t, bh}},
                      {"Right", {bw / 2 + t / 2, 0, 0}, {t, bh}}};
  if (rt::SceneObject* r = w.get(ring)) r->position = {0, 0, 0};
  for (const Bar& b : bars)
    if (rt::SceneObject* o = w.get(child(w, ring, b.name))) {
      o->position = b.at;
      o->rect.size = b.size;
    }
}

}  // namespace game
