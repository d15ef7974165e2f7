// `ninecells export-audio DIR`: every clip of the game's sound written as a WAV file.
#pragma once

#include <ostream>
#include <string>

namespace game {

// Renders the sound of `assetsDir` and writes each clip to `outDir` (created if need be) as
// "sfx-7.wav", "music-3.wav", "music-win.wav". Returns 0 on success; otherwise writes what went
// wrong to `err` and returns 1.
int exportAudio(const std::string& assetsDir, const std::string& outDir, std::ostream& err);

}  // namespace game
