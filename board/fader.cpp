// The self-removing effect; see fader.h.
#include "board/fader.h"

namespace game {

void Fader::start(rt::World& w, rt::ObjectId self) {
  if (life <= 0) return;  // removed by whoever made it
  w.fadeTo(self, 0, life);
  w.invoke(self, Op::expire, life);
}

void Fader::run(rt::World& w, rt::ObjectId self, Op op, const rt::CallArgs&) {
  switch (op) {
    case Op::expire:
      w.destroy(self);
      break;
  }
}

}  // namespace game
