// Exporting the game's sound for listening outside the game; see export_audio.h.
#include "shell/export_audio.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "runtime/assets.h"
#include "shell/audio_assets.h"
#include "shell/wav.h"

namespace game {

// Loads the clips and writes each one as a WAV file in outDir. It returns 0 on success and 1 at
// the first failure, with the reason on err; files written before that failure stay in place.
int exportAudio(const std::string& assetsDir, const std::string& outDir, std::ostream& err) {
  rt::Assets assets;
  std::string error;
  if (!loadAudio(assetsDir, assets, error)) {
    err << error << "\n";
    return 1;
  }
  std::error_code ec;
  std::filesystem::create_directories(outDir, ec);
  if (ec) {
    err << outDir << ": cannot be created (" << ec.message() << ")\n";
    return 1;
  }
  for (const rt::Clip& clip : assets.clips) {
    std::string file = clip.name;
    // A slash would point into a subdirectory that was never created, so sfx/7 becomes sfx-7.wav.
    std::replace(file.begin(), file.end(), '/', '-');
    const std::string path = (std::filesystem::path(outDir) / (file + ".wav")).string();
    if (!writeWav(clip, path, error)) {
      err << error << "\n";
      return 1;
    }
  }
  return 0;
}

}  // namespace game
