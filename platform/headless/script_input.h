// The frames a script's inputs fall on, shared by the headless driver and the monkey so that a
// script plays the same under both.
#pragma once

#include <cstddef>
#include <deque>
#include <string>

#include "platform/headless/script.h"
#include "runtime/world.h"

namespace plat {

class ScriptInput {
 public:
  // Queues a swipe, touch or key line; false (and nothing queued) for any other kind. A swipe is
  // a finger going down at the centre of the screen and travelling across it over a few frames.
  bool queue(const ScriptCommand& c, const rt::Screen& screen);
  // Text typed in the next frame.
  void queueText(const std::string& text) { frameAt(0).text += text; }
  // The input of the next frame, taken off the queue (empty when nothing is queued).
  rt::FrameInput next();

 private:
  rt::FrameInput& frameAt(std::size_t i);  // the i-th frame still to run (0: the next one)
  void queueTouch(rt::TouchPhase phase, rt::Vec2 position);

  std::deque<rt::FrameInput> pending_;
  std::size_t touchFrames_ = 0;  // leading pending frames already holding a queued touch
};

}  // namespace plat
