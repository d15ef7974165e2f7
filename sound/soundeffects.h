// soundeffects: plays the game's sound effects by index through the heroine's audio source.
// The source holds one clip at a time, so a new effect cuts off the one still playing.
#pragma once

#include <vector>

#include "runtime/world.h"

namespace game {

class soundeffects : public rt::ComponentOf<soundeffects> {
 public:
  static constexpr const char* kTypeName = "soundeffects";
  std::vector<int> audioclips;  // clip index per effect index; 0 is never played

  void playclip(rt::World& w, int i) const;
  void fields(rt::FieldWriter& f) const override { f.field("audioclips", audioclips); }
};

}  // namespace game
