// The headless driver: runs the game on the virtual clock from a script, one command a line.
//   wait SECONDS | frames N | swipe north|east|south|west | touch PHASE X Y | key NAME |
//   press NAME | set KEY VALUE | dump | screenshot FILE.png | # comment
// A dump is one JSON object on one line of `out`.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>

#include "runtime/assets.h"

namespace plat {

struct HeadlessOptions {
  std::uint64_t seed = 1;
  std::string settingsFile;  // empty: settings live in memory only
  int width = 1080, height = 1920;
  std::string firstScene = "Game";  // "Loading" with --boot
};

// Returns the exit status: 0, or 2 for a script error (reported as FILE:LINE: message on err).
int runHeadless(std::shared_ptr<const rt::Assets> assets, const HeadlessOptions& options,
                std::istream& script, const std::string& scriptName, std::ostream& out,
                std::ostream& err);

}  // namespace plat
