// logoanimation: the title's intro over the board while the first level is prepared. It turns
// in and grows from nothing, bangs with a shake and the background's flash at 1.1 s (with the
// start-up sound), and narrows away at 5 s on a first run, at 3.5 s once a level has been
// reached. It works on its own scene object, which carries the logo's picture.
#pragma once

#include <string_view>

#include "runtime/world.h"

namespace game {

#define NC_LOGOANIMATION_OPERATIONS(X) X(bang) X(fadelogo) X(removelogo)
class logoanimation : public rt::ComponentOf<logoanimation> {
 public:
  static constexpr const char* kTypeName = "logoanimation";
  NC_OPERATIONS(logoanimation, NC_LOGOANIMATION_OPERATIONS)

  void start(rt::World& w, rt::ObjectId self) override;
  void run(rt::World& w, rt::ObjectId self, Op op, const rt::CallArgs& args);

  void bang(rt::World& w, rt::ObjectId self);
  void fadelogo(rt::World& w, rt::ObjectId self);
};

// When the logo leaves: later runs skip ahead, as their first level is built sooner.
float logoLeavesAt(const rt::World& w);

}  // namespace game
