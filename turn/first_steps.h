// The kinds of tile and monster a caption explains the first time the store meets them.
#pragma once

#include <cstddef>
#include <vector>

#include "runtime/world.h"

namespace game {

struct CaptionKind {
  const char* key;      // the settings key that keeps it shown (1)
  const char* caption;  // at most 40 characters
  int first, last;      // the tile codes that hold it
};

// Every kind, in the order their captions come.
const CaptionKind* captionKinds(std::size_t& count);
// The first kind on `grid` whose caption the store has not shown; none when all are shown.
const CaptionKind* firstUnseenKind(const rt::World& w, const std::vector<int>& grid, bool hard);

}  // namespace game
