/*
 * Turns script text into ScriptCommands and checks what can be checked without a running world.
 * parseScript reads line by line, skips blanks and comments and hands the rest to parseLine, which
 * either fills in a command or returns a message. A bad line does not stop the reading, so one
 * pass reports the errors of the whole script. Lines do not depend on each other: whether a
 * pressed object exists, for one, is left to the driver.
 */
#include "platform/headless/script.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <istream>
#include <sstream>
#include <utility>

namespace plat {
namespace {

// Long enough for any real session, short enough that a slip of the keyboard ("wait 1e9")
// is reported instead of running for days.
constexpr double kMaxWaitSeconds = 1000000;
// The same limit as for wait: 1000000 s at 60 frames a second.
constexpr std::int64_t kMaxFrames = 60000000;
// Far beyond any screen, and well inside a float (a touch at 1e39 would be infinite).
constexpr double kMaxPixels = 1000000;

std::vector<std::string> splitWords(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  std::string w;
  while (in >> w) words.push_back(w);
  return words;
}

// The text after the first word, without surrounding blanks (object names may hold spaces).
std::string restAfterFirstWord(const std::string& line) {
  // For "press  Play Again " the first word ends at 5, the text runs from 7 to 16, and the result
  // is the 10 characters "Play Again". Blanks inside the text are kept as written.
  const char* blanks = " \t\r\v\f";  // the blanks the word splitter skips
  std::size_t start = line.find_first_not_of(blanks);
  std::size_t end = line.find_first_of(blanks, start);
  if (end == std::string::npos) return "";
  std::size_t from = line.find_first_not_of(blanks, end);
  if (from == std::string::npos) return "";
  std::size_t to = line.find_last_not_of(blanks);
  return line.substr(from, to - from + 1);
}

// True only when the whole word is a number that fits 64 bits. from_chars stops at the first
// character it cannot use, so "12x" fails on the pointer check; it takes a minus but no leading
// plus, so "+5" fails too.
bool parseInteger(const std::string& s, std::int64_t& out) {
  const char* first = s.data();
  const char* last = s.data() + s.size();
  auto [ptr, ec] = std::from_chars(first, last, out);
  return ec == std::errc() && ptr == last;
}

// Plain decimal numbers only: no "inf", "nan" or hexadecimal forms that strtod would also take.
bool parseDecimal(const std::string& s, double& out) {
  if (s.empty()) return false;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
      return false;
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  // The character check still lets through "1-2", where strtod stops early, and "1e999", which
  // overflows to infinity; these two tests refuse them.
  return end == s.c_str() + s.size() && std::isfinite(out);
}

struct KeyName {
  const char* name;
  rt::Key key;
};
// Names are compared exactly, so "R" or "Up" is an unknown key.
constexpr KeyName kKeys[] = {
    {"escape", rt::Key::Escape}, {"r", rt::Key::R},         {"t", rt::Key::T},
    {"up", rt::Key::Up},         {"down", rt::Key::Down},   {"left", rt::Key::Left},
    {"right", rt::Key::Right},   {"enter", rt::Key::Enter}, {"w", rt::Key::W},
    {"a", rt::Key::A},           {"s", rt::Key::S},         {"d", rt::Key::D},
    {"m", rt::Key::M},           {"z", rt::Key::Z},         {"backspace", rt::Key::Backspace},
};

struct PhaseName {
  const char* name;
  rt::TouchPhase phase;
};
constexpr PhaseName kPhases[] = {
    {"began", rt::TouchPhase::Began},           {"moved", rt::TouchPhase::Moved},
    {"stationary", rt::TouchPhase::Stationary}, {"ended", rt::TouchPhase::Ended},
    {"cancelled", rt::TouchPhase::Cancelled},
};

struct DirectionName {
  const char* name;
  SwipeDirection direction;
};
constexpr DirectionName kDirections[] = {
    {"north", SwipeDirection::North},
    {"east", SwipeDirection::East},
    {"south", SwipeDirection::South},
    {"west", SwipeDirection::West},
};

// Something must stand before the ending: "a.PNG" passes, ".png" alone does not.
bool endsWithPng(const std::string& s) {
  if (s.size() <= 4) return false;
  std::string tail = s.substr(s.size() - 4);
  for (char& c : tail) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return tail == ".png";
}

// Parses one non-blank, non-comment line. Returns an error message, empty on success.
std::string parseLine(const std::string& line, ScriptCommand& cmd) {
  std::vector<std::string> w = splitWords(line);
  // There is a first word because parseScript skips lines without one, using the same set of
  // blanks.
  const std::string& name = w[0];
  // n counts the command word too. "wait 1 2" has three words where two are expected, so w[2] is
  // reported as unexpected.
  auto expectWords = [&](std::size_t n, const char* form) -> std::string {
    if (w.size() < n) return std::string("expected ") + form;
    if (w.size() > n) return "unexpected '" + w[n] + "' after " + form;
    return "";
  };

  if (name == "wait") {
    if (auto e = expectWords(2, "wait SECONDS"); !e.empty()) return e;
    double seconds = 0;
    if (!parseDecimal(w[1], seconds) || seconds < 0)
      return "'" + w[1] + "' is not a number of seconds (wait SECONDS, such as wait 0.5)";
    if (seconds > kMaxWaitSeconds) return "wait of " + w[1] + " s is longer than 1000000 s";
    cmd.kind = ScriptCommand::Kind::Frames;
    // From here a wait is the same as frames: "wait 0.5" becomes 30 frames.
    cmd.frames = framesForSeconds(seconds);
    return "";
  }
  if (name == "frames") {
    if (auto e = expectWords(2, "frames N"); !e.empty()) return e;
    std::int64_t n = 0;
    if (!parseInteger(w[1], n) || n < 0)
      return "'" + w[1] + "' is not a whole number of frames (frames N)";
    if (n > kMaxFrames) return "frames " + w[1] + " is more than 60000000";
    cmd.kind = ScriptCommand::Kind::Frames;
    cmd.frames = n;
    return "";
  }
  if (name == "swipe") {
    if (auto e = expectWords(2, "swipe north|east|south|west"); !e.empty()) return e;
    for (const auto& d : kDirections)
      if (w[1] == d.name) {
        cmd.kind = ScriptCommand::Kind::Swipe;
        cmd.direction = d.direction;
        return "";
      }
    return "unknown swipe direction '" + w[1] + "' (north, east, south or west)";
  }
  if (name == "touch") {
    if (auto e = expectWords(4, "touch PHASE X Y"); !e.empty()) return e;
    bool known = false;
    for (const auto& p : kPhases)
      if (w[1] == p.name) {
        cmd.touch.phase = p.phase;
        known = true;
      }
    if (!known)
      return "unknown touch phase '" + w[1] + "' (began, moved, stationary, ended or cancelled)";
    double x = 0, y = 0;
    // Negative positions and ones outside the screen are accepted; only the size of the number is
    // limited.
    if (!parseDecimal(w[2], x) || std::fabs(x) > kMaxPixels)
      return "'" + w[2] + "' is not an x position in pixels";
    if (!parseDecimal(w[3], y) || std::fabs(y) > kMaxPixels)
      return "'" + w[3] + "' is not a y position in pixels";
    cmd.kind = ScriptCommand::Kind::Touch;
    cmd.touch.finger = 0;
    cmd.touch.position = {static_cast<float>(x), static_cast<float>(y)};
    return "";
  }
  if (name == "key") {
    if (auto e = expectWords(2, "key NAME"); !e.empty()) return e;
    for (const auto& k : kKeys)
      if (w[1] == k.name) {
        cmd.kind = ScriptCommand::Kind::Key;
        cmd.key = k.key;
        return "";
      }
    return "unknown key '" + w[1] +
           "' (escape, r, t, up, down, left, right, enter, w, a, s, d or m)";
  }
  if (name == "press") {
    if (w.size() < 2) return "expected press NAME";
    cmd.kind = ScriptCommand::Kind::Press;
    // The name is cut from the raw line, not joined from the words, so its inner spacing must
    // match the object's. A # here is part of the name, not a comment.
    cmd.text = restAfterFirstWord(line);
    return "";
  }
  if (name == "set") {
    if (auto e = expectWords(3, "set KEY VALUE"); !e.empty()) return e;
    std::int64_t v = 0;
    // Read as 64 bits first, so 2147483648 is refused here instead of being changed by the cast
    // below.
    if (!parseInteger(w[2], v) || v < INT32_MIN || v > INT32_MAX)
      return "'" + w[2] + "' is not a 32-bit integer (set KEY VALUE)";
    cmd.kind = ScriptCommand::Kind::Set;
    cmd.text = w[1];
    cmd.value = static_cast<std::int32_t>(v);
    return "";
  }
  if (name == "dump") {
    if (auto e = expectWords(1, "dump"); !e.empty()) return e;
    cmd.kind = ScriptCommand::Kind::Dump;
    return "";
  }
  if (name == "screenshot") {
    if (auto e = expectWords(2, "screenshot FILE.png"); !e.empty()) return e;
    // The word count was checked before this, so a file name cannot contain blanks.
    if (!endsWithPng(w[1])) return "screenshot file '" + w[1] + "' does not end in .png";
    cmd.kind = ScriptCommand::Kind::Screenshot;
    cmd.text = w[1];
    return "";
  }
  if (name == "type" || name == "clipboard") {
    if (w.size() < 2) return "expected " + name + " TEXT";
    cmd.kind = name == "type" ? ScriptCommand::Kind::Type : ScriptCommand::Kind::Clipboard;
    // Blanks around the text are dropped, so a script cannot type a leading or trailing space this
    // way.
    cmd.text = restAfterFirstWord(line);
    return "";
  }
  return "unknown command '" + name +
         "' (wait, frames, swipe, touch, key, press, set, dump, screenshot, type, clipboard or #)";
}

}  // namespace

std::int64_t framesForSeconds(double seconds) {
  // "wait 0.01" is 0.6 of a frame and becomes 1. "wait 0" gives ceil(-1e-9), which is 0, so the
  // slack never makes a count negative. The caller's limit on seconds keeps the cast in range.
  return static_cast<std::int64_t>(std::ceil(seconds * 60 - 1e-9));
}

std::vector<ScriptCommand> parseScript(std::istream& in, std::vector<ScriptError>& errors) {
  std::vector<ScriptCommand> commands;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Counted before any line is skipped, so the numbers in messages match the file.
    ++number;
    // getline removes only the newline; a script with Windows line ends still has the carriage
    // return.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Blank by the same measure as the word splitter: a line of vertical tabs has no words.
    std::size_t first = line.find_first_not_of(" \t\r\v\f");
    // A # starts a comment only as the first non-blank character of a line.
    if (first == std::string::npos || line[first] == '#') continue;
    ScriptCommand cmd;
    cmd.line = number;
    std::string problem = parseLine(line, cmd);
    if (problem.empty())
      commands.push_back(std::move(cmd));
    else
      errors.push_back({number, std::move(problem)});
  }
  // bad() tells a read failure from the normal end of the input. The line reported is the one
  // after the last that was read.
  if (in.bad()) errors.push_back({number + 1, "the script could not be read"});
  return commands;
}

}  // namespace plat
