// The headless script language: parsing a whole script into commands before anything runs, so a
// typo on line 40 is reported at once and not after half a game has been played.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "runtime/input.h"

namespace plat {

enum class SwipeDirection { North, East, South, West };

struct ScriptCommand {
  enum class Kind { Frames, Swipe, Touch, Key, Press, Set, Dump, Screenshot, Type, Clipboard };
  Kind kind = Kind::Dump;
  int line = 0;             // 1-based line of the script
  std::int64_t frames = 0;  // Frames: `frames N`, or `wait SECONDS` in whole frames
  SwipeDirection direction = SwipeDirection::North;  // Swipe
  rt::Touch touch;                                   // Touch (finger 0)
  rt::Key key = rt::Key::Escape;                     // Key
  std::string text;        // Press: object name; Set: key; Screenshot: file; Type, Clipboard: text
  std::int32_t value = 0;  // Set
};

struct ScriptError {
  int line = 0;
  std::string message;
};

// Frames that cover `seconds` at 60 per second, rounded up; the small slack keeps "wait 0.1"
// at 6 frames although 0.1 * 60 is a hair above 6 in binary.
std::int64_t framesForSeconds(double seconds);

// Parses every line. Errors, one per bad line, are appended to `errors`; the commands are only
// meaningful when `errors` stays empty.
std::vector<ScriptCommand> parseScript(std::istream& in, std::vector<ScriptError>& errors);

}  // namespace plat
