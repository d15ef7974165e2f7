// Showing, hiding and opening the views, and the two on-screen menu buttons that are switched
// off while a view covers the board.
#include "progress/progress.h"

namespace game {

void show(rt::World& w, rt::ObjectId id, bool on) {
  w.setActive(id, on);
}

bool shown(const rt::World& w, rt::ObjectId id) {
  return w.activeInHierarchy(id);
}

void setColor(rt::World& w, rt::ObjectId id, rt::Color c) {
  if (rt::SceneObject* o = w.get(id)) o->color = c;
}

rt::ObjectId child(const rt::World& w, rt::ObjectId parent, const std::string& name) {
  if (const rt::SceneObject* o = w.get(parent))
    for (rt::ObjectId c : o->children)
      if (const rt::SceneObject* co = w.get(c); co && co->name == name) return c;
  return {};
}

void openView(GameScript& g, rt::World& w, rt::ObjectId view, rt::ObjectId button) {
  if (rt::SceneObject* o = w.get(view)) o->color.a = 0;
  show(w, view, true);
  show(w, g.views.BGLayer, true);
  w.setSelected(button);
  w.fadeTo(view, 1, 0.15f);
}

namespace {
void setMenuButtons(GameScript& g, rt::World& w, bool on) {
  for (rt::ObjectId id : {g.views.RefreshButton, g.views.LevelsButton})
    if (rt::Button* b = w.component<rt::Button>(id)) b->interactable = on;
}
}  // namespace

void DisableMenuButtons(GameScript& g, rt::World& w) {
  setMenuButtons(g, w, false);
}
void EnableMenuButtons(GameScript& g, rt::World& w) {
  setMenuButtons(g, w, true);
}

}  // namespace game
