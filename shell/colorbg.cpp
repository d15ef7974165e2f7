// The background colour and its red flash; see colorbg.h.
#include "shell/colorbg.h"

#include "board/game_script.h"
#include "progress/progress.h"

namespace game {

namespace {
constexpr float kFlashSeconds = 0.1f;
}  // namespace

bool colorbg::invoke(rt::World& w, rt::ObjectId self, std::string_view op, const rt::CallArgs&) {
  if (op == "colorred")
    colorred(w, self);
  else if (op == "colorblack")
    colorblack(w);
  else
    return false;
  return true;
}

void colorbg::colorred(rt::World& w, rt::ObjectId self) const {
  w.camera().background = kFlashBackground;
  w.invoke(self, kTypeName, "colorblack", kFlashSeconds);
}

void colorbg::colorblack(rt::World& w) const {
  // The mode as saved, not the controller's flag: the two agree except mid-switch.
  w.camera().background =
      w.settings().get("challengeselected") == 1 ? kHardBackground : kNormalBackground;
}

void flashBackground(rt::World& w) {
  rt::ObjectId camera = w.camera().object;
  if (const colorbg* c = w.component<colorbg>(camera)) c->colorred(w, camera);
}

void GameScript::colorred(rt::World& w) const {
  flashBackground(w);
}

}  // namespace game
