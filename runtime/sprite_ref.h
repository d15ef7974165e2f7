// A sprite as the game names it: an entry of a named sprite table ("wallsprites/12"), or a
// standalone picture by name (a template's own picture). Both resolve to an image of the assets.
#pragma once

#include <cstdint>

namespace rt {

struct SpriteRef {
  std::int32_t image = -1;  // index into Assets::images, -1 = no sprite
  std::int16_t table = -1;  // index into Assets::tables, -1 = a standalone picture
  std::int16_t entry = -1;  // index within that table

  bool empty() const { return image < 0; }
  friend bool operator==(SpriteRef a, SpriteRef b) {
    return a.image == b.image && a.table == b.table && a.entry == b.entry;
  }
};

}  // namespace rt
