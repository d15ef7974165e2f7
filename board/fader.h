// Fader: a short-lived effect (a burst, a streak piece) that removes its own object. On the
// board's level, so that every rule that makes such an effect can end it.
#pragma once

#include "runtime/world.h"

namespace game {

// A short-lived effect that fades and removes its own object after `life` seconds (with a
// life of 0 it waits for an expire call from whoever made it).
#define NC_FADER_OPERATIONS(X) X(expire)
class Fader : public rt::ComponentOf<Fader> {
 public:
  static constexpr const char* kTypeName = "Fader";
  NC_OPERATIONS(Fader, NC_FADER_OPERATIONS)
  float life = 0.3f;
  void start(rt::World& w, rt::ObjectId self) override;
  void run(rt::World& w, rt::ObjectId self, Op op, const rt::CallArgs&);
  template <class Self, class Visitor>
  static void visitFields(Self& c, Visitor&& v) {
    v("life", c.life, rt::kScene | rt::kDump);
  }
};

}  // namespace game
