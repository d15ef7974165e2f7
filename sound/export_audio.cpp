// Exporting the game's sound for listening outside the game; see export_audio.h.
#include "sound/export_audio.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "runtime/assets.h"
#include "sound/audio_assets.h"
#include "sound/wav.h"

namespace game {

int exportAudio(const std::string& assetsDir, const std::string& outDir, std::ostream& err) {
  std::vector<ClipScore> scores;
  std::string error;
  if (!readAudioScores(assetsDir, scores, error)) {
    err << error << "\n";
    return 1;
  }
  std::error_code ec;
  std::filesystem::create_directories(outDir, ec);
  if (ec) {
    err << outDir << ": cannot be created (" << ec.message() << ")\n";
    return 1;
  }
  for (const ClipScore& score : scores) {
    // One clip at a time, as the game plays it: only this one's samples are held.
    const rt::Clip clip = renderClip(score);
    std::string file = clip.name;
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
