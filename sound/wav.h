// Writing a clip as a WAV file (16-bit PCM, mono) so the game's sound can be heard outside it.
#pragma once

#include <string>

#include "runtime/assets.h"

namespace game {

// Writes `clip` to `path`, replacing any file there. Samples beyond -1..1 are clamped. Returns
// false with `error` naming the path when the file cannot be written.
bool writeWav(const rt::Clip& clip, const std::string& path, std::string& error);

}  // namespace game
