// Fuzz target: the headless script (run --headless --script FILE). The parser reads every line
// before anything runs: bad lines are reported by number, in order, and good ones become
// commands whose values keep the limits the driver relies on.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/script.h"

namespace {

void require(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "script fuzz: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::istringstream in(text);
  std::vector<plat::ScriptError> errors;
  std::vector<plat::ScriptCommand> commands = plat::parseScript(in, errors);

  int lines = 0;
  for (char c : text) lines += c == '\n';
  if (!text.empty() && text.back() != '\n') ++lines;

  int last = 0;
  for (const plat::ScriptError& e : errors) {
    require(e.line > last && e.line <= lines + 1, "error lines out of order or range");
    require(!e.message.empty(), "an error without a message");
    last = e.line;
  }
  last = 0;
  for (const plat::ScriptCommand& c : commands) {
    require(c.line > last && c.line <= lines, "command lines out of order or range");
    last = c.line;
    using Kind = plat::ScriptCommand::Kind;
    if (c.kind == Kind::Frames)
      require(c.frames >= 0 && c.frames <= 60000000, "frames out of range");
    if (c.kind == Kind::Press) require(!c.text.empty(), "press without a name");
    if (c.kind == Kind::Set) require(!c.text.empty(), "set without a key");
    if (c.kind == Kind::Touch)
      require(std::isfinite(c.touch.position.x) && std::isfinite(c.touch.position.y),
              "a touch beyond any screen");
  }
  return 0;
}
