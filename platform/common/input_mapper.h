// Turns SDL's mouse, touch, keyboard and focus events into the frames' rt::FrameInput.
//
// The mouse and a touch screen are one kind of finger: the left mouse button is finger 0 while
// it is held, each touch gets the lowest finger number free when it goes down. Mouse events
// SDL makes up from touches (and touches made up from the mouse) are ignored, so one press
// never counts twice. Positions are screen pixels with the origin at the bottom left, y up.
// Within a frame a finger reports at most one move (its latest position); a finger held still
// through a frame reports Stationary.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "runtime/input.h"

union SDL_Event;

namespace plat {

class InputMapper {
 public:
  // The window's size in SDL's window units and in drawable pixels (they differ on high-DPI).
  void setGeometry(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);
  // Takes in one event; false when the event is not input.
  bool handle(const SDL_Event& event);
  // Every held finger ends as Cancelled (the window lost focus, say).
  void cancelAll();
  // The input gathered since the last call, for one frame.
  rt::FrameInput take();
  bool anyHeld() const { return !held_.empty(); }

 private:
  using Source = std::pair<std::int64_t, std::int64_t>;  // touch device, finger of that device
  struct Held {
    int finger = 0;
    rt::Vec2 position{};
  };

  void down(Source s, rt::Vec2 p);
  void move(Source s, rt::Vec2 p);
  void up(Source s, rt::Vec2 p);
  rt::Vec2 fromWindow(int x, int y) const;
  rt::Vec2 fromTouch(float x, float y) const;

  std::map<Source, Held> held_;
  std::vector<rt::Touch> touches_;
  std::vector<rt::Key> keys_;
  std::string text_;
  float windowW_ = 1, windowH_ = 1, pixelW_ = 1, pixelH_ = 1;
};

}  // namespace plat
