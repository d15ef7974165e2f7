// Checks of the whole catalogue: the statistics it must keep, that each board lies inside the
// camera's view, and that every stored solution wins in the real game whatever the random
// stream does.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "board/catalogue.h"
#include "runtime/world.h"

namespace levels {

// Every way the catalogue departs from the facts it must keep (levels, telling rows, given
// grids, bounds and counts, tile codes with their first level and number of levels, chests).
// Empty when it keeps them all.
std::vector<std::string> checkCatalogueFacts(const game::Catalogue& c);

// Every level whose playable cells or exit reach outside the camera's view on a screen of
// `width` x `height` pixels.
std::vector<std::string> checkCameraViews(const game::Catalogue& c, int width = 1080,
                                          int height = 1920);

// Plays one stored solution in a fresh world of this seed. Empty when it wins within the limit,
// otherwise what went wrong.
std::string replaySolution(std::shared_ptr<const rt::Assets> assets, int level, bool hard,
                           const std::vector<std::string>& swipes, std::uint64_t seed);

struct VerifyOptions {
  int seeds = 64;
  unsigned threads = 0;     // 0: one per core
  std::vector<int> levels;  // empty: every level
};

// The whole check, with a line per failure and a summary; returns the exit status.
int runVerify(std::shared_ptr<const rt::Assets> assets, const VerifyOptions& options,
              std::ostream& out, std::ostream& err);

}  // namespace levels
