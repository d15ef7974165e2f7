// Reading score files (the format is described in synth.h) into scores ready to render.
#pragma once

#include <string>
#include <vector>

#include "sound/synth.h"

namespace game {

struct NamedScore {
  std::string name;  // from the clip line
  int line = 0;      // of the clip line, for messages about the clip as a whole
  Score score;
};

// Reads every clip of one score file. `fileName` is only used in messages. On the first fault
// leaves `out` untouched, sets `error` to "FILE:LINE: what is wrong" and returns false.
bool parseScores(const std::string& text, const std::string& fileName, std::vector<NamedScore>& out,
                 std::string& error);

}  // namespace game
