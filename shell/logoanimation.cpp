// The logo's intro; see logoanimation.h.
#include "shell/logoanimation.h"

#include "board/colorbg.h"
#include "board/progress_keys.h"

namespace game {

float logoLeavesAt(const rt::World& w) {
  return w.settings().get(currentLevelKey(false)) >= 1 ? 3.5f : 5;
}

void logoanimation::start(rt::World& w, rt::ObjectId self) {
  w.rotateFrom(self, 90, 0.75f, {.delay = 0.5f});
  w.invoke(self, Op::bang, 1.1f);
  w.shake(self, {15, 15}, 0.35f, {.delay = 1.1f});
  w.scaleTo(self, {1, 1, 1}, 0.5f, {.delay = 0.5f});
  w.invoke(self, Op::fadelogo, logoLeavesAt(w));
}

void logoanimation::run(rt::World& w, rt::ObjectId self, Op op, const rt::CallArgs&) {
  switch (op) {
    case Op::bang:
      return bang(w, self);
    case Op::fadelogo:
      return fadelogo(w, self);
    case Op::removelogo:
      return w.destroy(self);
  }
}

// The start-up sound is the controller's own, scheduled for the same instant.
void logoanimation::bang(rt::World& w, rt::ObjectId) {
  flashBackground(w);
}

void logoanimation::fadelogo(rt::World& w, rt::ObjectId self) {
  w.fadeTo(self, 0, 0.3f);
  w.scaleTo(self, {0, 1, 1}, 0.4f);  // it narrows to a vertical line
  w.invoke(self, Op::removelogo, 0.4f);
}

}  // namespace game
