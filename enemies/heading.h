// A walker's heading: a small arrow, a child object of the walker, pointing the way it goes next.
// Shown with the headings option (on by default); it has no body and no part in play, and the
// walker's own sprites are left as they are.
#pragma once

#include "runtime/world.h"

namespace game {

// The show-headings option's settings key: 1 or no key shows the arrows, 0 hides them.
inline constexpr const char* kHeadingsKey = "headings";
inline bool headingsShown(const rt::World& w) {
  return w.settings().get(kHeadingsKey, 1) == 1;
}

// Gives a new walker its arrow, made from the "Heading" template.
void addHeading(rt::World& w, rt::ObjectId walker);
// Turns the walker's arrow to `direction` (the walkers' coding: 1 west, 2 south, 3 east,
// 4 north), hidden while the walker is struck down or the option is off. Writes nothing when
// it already stands so.
void placeHeading(rt::World& w, rt::ObjectId walker, int direction, bool struck);
// Every walker's arrow shown or hidden as the option now says.
void showHeadings(rt::World& w);

}  // namespace game
