// The input of one frame: touches in screen pixels (origin bottom left, y up) and keys pressed.
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "runtime/math.h"

namespace rt {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
  int finger = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 position{};
};

enum class Key { Escape, R, T, Up, Down, Left, Right, Enter, W, A, S, D, M, Z, Backspace };

struct FrameInput {
  std::vector<Touch> touches;
  std::vector<Key> keys;
  std::string text;                      // text typed this frame (UTF-8)
  std::optional<std::string> clipboard;  // the clipboard's text, when the game asked for it

  bool pressed(Key k) const { return std::find(keys.begin(), keys.end(), k) != keys.end(); }
  void clear() {
    touches.clear();
    keys.clear();
    text.clear();
    clipboard.reset();
  }
};

}  // namespace rt
