// The chasers' sideways picks, made to order. Each draw of the game's random stream during play
// is a sideways pick: a value r from 0 to 1 read as one of two sides (r <= 0.5 or not). To treat
// the picks as the player's enemy the solver must see every outcome, so it needs streams whose
// first draws fall on given sides. These are found among seeded streams once and kept.
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/random.h"

namespace levels {

// The side one draw falls on: false for r <= 0.5 (west, or north), true otherwise.
bool drawSide(rt::Random& r);

// A stream whose first draws fall on `sides`, in order (what follows is left to chance).
rt::Random streamWithSides(const std::vector<bool>& sides);

// How many draws lead from `before` to `after` (-1 if more than `limit`), and on which sides
// they fell.
int drawsBetween(const rt::Random& before, const rt::Random& after, std::vector<bool>& sides,
                 int limit = 64);

}  // namespace levels
