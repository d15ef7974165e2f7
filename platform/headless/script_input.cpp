#include "platform/headless/script_input.h"

#include <utility>

namespace plat {
namespace {

// A swipe travels this far in a few frames: five times the 40 pixels the game needs, so it
// counts on any screen size.
constexpr float kSwipeLength = 200;
constexpr int kSwipeMoves = 4;

rt::Vec2 directionVector(SwipeDirection d) {
  switch (d) {
    case SwipeDirection::North:
      return {0, 1};  // screen y grows upwards
    case SwipeDirection::East:
      return {1, 0};
    case SwipeDirection::South:
      return {0, -1};
    case SwipeDirection::West:
      return {-1, 0};
  }
  return {};
}

}  // namespace

bool ScriptInput::queue(const ScriptCommand& c, const rt::Screen& screen) {
  switch (c.kind) {
    case ScriptCommand::Kind::Swipe: {
      rt::Vec2 centre{screen.width / 2.0f, screen.height / 2.0f};
      rt::Vec2 step = directionVector(c.direction) * (kSwipeLength / kSwipeMoves);
      queueTouch(rt::TouchPhase::Began, centre);
      for (int i = 1; i <= kSwipeMoves; ++i)
        queueTouch(rt::TouchPhase::Moved, centre + step * static_cast<float>(i));
      queueTouch(rt::TouchPhase::Ended, centre + step * static_cast<float>(kSwipeMoves));
      return true;
    }
    case ScriptCommand::Kind::Touch:
      queueTouch(c.touch.phase, c.touch.position);
      return true;
    case ScriptCommand::Kind::Key:
      frameAt(0).keys.push_back(c.key);
      return true;
    default:
      return false;
  }
}

rt::FrameInput ScriptInput::next() {
  rt::FrameInput input;
  if (!pending_.empty()) {
    input = std::move(pending_.front());
    pending_.pop_front();
    if (touchFrames_ > 0) --touchFrames_;
  }
  return input;
}

rt::FrameInput& ScriptInput::frameAt(std::size_t i) {
  while (pending_.size() <= i) pending_.emplace_back();
  return pending_[i];
}

// Each touch takes the first frame after the touches already queued, so that "touch began",
// "touch moved", "touch ended" written one after another are three frames.
void ScriptInput::queueTouch(rt::TouchPhase phase, rt::Vec2 position) {
  frameAt(touchFrames_).touches.push_back(rt::Touch{0, phase, position});
  ++touchFrames_;
}

}  // namespace plat
