// The background colour and its red flash; see colorbg.h.
#include "board/colorbg.h"

#include <algorithm>

#include "board/game_script.h"

namespace game {

namespace {
constexpr float kFlashSeconds = 0.1f;
// The calm flash: a third of the way to the flash colour, back in four steps.
constexpr double kCalmStrength = 0.36;
constexpr float kCalmStep = 0.06f;

rt::Color modeBackground(const rt::World& w) {
  // The mode as saved, not the controller's flag: the two agree except mid-switch.
  return w.settings().get("challengeselected") == 1 ? kHardBackground : kNormalBackground;
}
}  // namespace

void colorbg::run(rt::World& w, rt::ObjectId self, Op op, const rt::CallArgs& args) {
  switch (op) {
    case Op::colorred:
      return colorred(w, self);
    case Op::colorblack:
      return colorblack(w);
    case Op::colorcalm:
      return colorcalm(w, self, args.number);
  }
}

void colorbg::colorred(rt::World& w, rt::ObjectId self) const {
  if (calmFlashes(w)) {
    colorcalm(w, self, kCalmStrength);
    return;
  }
  w.camera().background = kFlashBackground;
  w.invoke(self, Op::colorblack, kFlashSeconds);
}

void colorbg::colorblack(rt::World& w) const {
  w.camera().background = modeBackground(w);
}

void colorbg::colorcalm(rt::World& w, rt::ObjectId self, double strength) const {
  const rt::Color base = modeBackground(w);
  const float s = static_cast<float>(std::clamp(strength, 0.0, 1.0));
  w.camera().background = {base.r + (kFlashBackground.r - base.r) * s,
                           base.g + (kFlashBackground.g - base.g) * s,
                           base.b + (kFlashBackground.b - base.b) * s, 1};
  if (strength > 0)
    w.invoke(self, Op::colorcalm, kCalmStep,
             {{}, std::max(0.0, strength - kCalmStrength / 4 - 1e-9)});
}

bool calmFlashes(const rt::World& w) {
  return w.settings().get("calmflash") == 1;
}

void flashBackground(rt::World& w) {
  rt::ObjectId camera = w.camera().object;
  if (const colorbg* c = w.component<colorbg>(camera)) c->colorred(w, camera);
}

void GameScript::colorred(rt::World& w) const {
  flashBackground(w);
}

}  // namespace game
