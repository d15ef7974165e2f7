// The arrows of the walkers' headings.
#include "enemies/heading.h"

#include <utility>

#include "enemies/enemy_script.h"

namespace game {

namespace {

constexpr const char* kTemplate = "Heading";
// A cell's edge lies half a unit from its centre, so 0.44 puts the arrow just inside its own cell.
constexpr float kReach = 0.44f;  // from the walker's centre towards the cell's edge

// Looks the arrow up by template name among the walker's direct children, since no id for it is
// stored here. The first match wins; a missing walker or one without an arrow gives a null id.
rt::ObjectId headingOf(const rt::World& w, rt::ObjectId walker) {
  if (const rt::SceneObject* o = w.get(walker))
    for (rt::ObjectId c : o->children)
      if (const rt::SceneObject* co = w.get(c); co && co->templateName == kTemplate) return c;
  return {};
}

}  // namespace

void addHeading(rt::World& w, rt::ObjectId walker) {
  rt::ObjectId arrow = w.instantiate(kTemplate, {}, walker);
  if (!arrow) return;
  // It grows in with the board, as the walker does.
  w.scaleTo(arrow, {2, 2, 0}, 0.5f);
}

void placeHeading(rt::World& w, rt::ObjectId walker, int direction, bool struck) {
  rt::ObjectId arrow = headingOf(w, walker);
  // This read goes through the const get; the writable one further down is reached only once
  // something differs, so an unchanged arrow is never opened for writing.
  const rt::SceneObject* seen = std::as_const(w).get(arrow);
  if (!seen) return;
  struct Way {
    rt::Vec3 at;
    float degrees;  // the arrow is drawn pointing east
  };
  static constexpr Way kWays[5] = {{{0, 0, 0}, 0},
                                   {{-kReach, 0, 0}, 180},
                                   {{0, -kReach, 0}, 270},
                                   {{kReach, 0, 0}, 0},
                                   {{0, kReach, 0}, 90}};
  // Row 0 also catches directions outside 1 to 4: a 5 gives the centre at 0 degrees, and the arrow
  // is hidden.
  const Way& way = kWays[direction >= 1 && direction <= 4 ? direction : 0];
  const bool active = headingsShown(w) && !struck && direction >= 1 && direction <= 4;
  // Exact float comparison works because both values were copied from this same table: a second
  // call with direction 2 finds (0, -0.44) and 270 again and stops here.
  if (seen->active == active && seen->position == way.at && seen->rotation == way.degrees) return;
  rt::SceneObject* o = w.get(arrow);
  o->position = way.at;
  o->rotation = way.degrees;
  w.setActive(arrow, active);
}

void showHeadings(rt::World& w) {
  for (rt::ObjectId m : w.findAllWithTag("Enemy"))
    if (const EnemyScript* e = std::as_const(w).component<EnemyScript>(m))
      placeHeading(w, m, e->direction, e->dying);
}

}  // namespace game
