// Fuzz target: the share code reader (`run --level CODE`, `solve --level CODE`, and the web
// page's `?level=CODE`). Each input is read twice: as a code, and as a level's bytes wrapped in a
// code of their own, which reaches the bit reader and the catalogue's checks past the checksum.
// A refusal says what is wrong and leaves the level read into as it was; a level accepted is one
// the catalogue holds, and its own code reads back as the same level.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "board/catalogue.h"
#include "board/share_code.h"

namespace {

void require(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "share code fuzz: %s\n", what);
  std::abort();
}

void readOne(const std::string& code) {
  game::LevelEntry untouched;
  untouched.number = -1;
  game::LevelEntry level = untouched;
  std::string error;
  if (!game::readShareCode(code, level, error)) {
    require(error.rfind("the share code", 0) == 0, "a refusal does not say it is the code's");
    require(level == untouched, "a refused code changed the level");
    return;
  }
  require(error.empty(), "an accepted code comes with an error");
  std::string why;
  require(game::checkLevelEntry(level, why), "an accepted level fails the catalogue's checks");
  const std::string again = game::writeShareCode(level);
  require(again.size() <= code.size(), "a level's own code is longer than the code it came from");
  game::LevelEntry back;
  require(game::readShareCode(again, back, error), "a level's own code is refused");
  require(back == level, "a level's own code reads back as another level");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  readOne(bytes);
  readOne(game::wrapShareCode(bytes));
  return 0;
}
