// Loading the game's sound: read the score files, check that every clip the game plays is there
// exactly once, render them. The score format is described in shell/synth.h.
#include "shell/audio_assets.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "shell/synth.h"
#include "shell/synth_score.h"

namespace game {

// Builds the names of the game's sound clips and fills the assets with their rendered samples.
// loadAudio() reads the effects file and then the music files, parses them into scores, checks the
// clip names and renders each score. The finished clips gather in a local list and join the assets
// in one step at the end, so a load that returns false has added none.
std::string effectClipName(int index) { return "sfx/" + std::to_string(index); }

std::string trackClipName(int track) {
  return track == kWinTrack ? "music/win" : "music/" + std::to_string(track);
}

// Tracks count from 1, so track 1 is kTitles[0]. Any number outside 1 to kTracks, the win track's
// included if it lies beyond, gives an empty title.
std::string trackTitle(int track) {
  static const char* kTitles[kTracks] = {
      "Dungeon Blaster", "Crab March", "Skeleton Isle", "Lost Track Suit", "Chill Ghosts",
      "Gerblin bro hug", "U.F.Ono",    "Ka-Thwack",     "Bright Light",    "Jiggly Bones"};
  return track >= 1 && track <= kTracks ? kTitles[track - 1] : "";
}

// The order here is also the order in which loadAudio() appends the clips: effects from 0, then
// tracks from 1 up to and including kWinTrack.
std::vector<std::string> audioClipNames() {
  std::vector<std::string> names;
  for (int i = 0; i < kEffectClips; ++i) names.push_back(effectClipName(i));
  for (int t = 1; t <= kWinTrack; ++t) names.push_back(trackClipName(t));
  return names;
}

namespace {

bool readFile(const std::string& path, std::string& text, std::string& error) {
  // Binary mode keeps the bytes as they are on every platform, with no line-ending conversion.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be read";
    return false;
  }
  std::ostringstream s;
  s << in.rdbuf();
  text = s.str();
  return true;
}

// Keeps the file beside the score so that a later error can name the place as file and line.
struct Found {
  std::string file;
  NamedScore score;
};

}  // namespace

bool loadAudio(const std::string& assetsDir, rt::Assets& into, std::string& error) {
  namespace fs = std::filesystem;
  const fs::path audio = fs::path(assetsDir) / "audio";
  std::vector<std::string> files = {(audio / "effects.txt").string()};
  std::vector<std::string> music;
  // With an error code, a folder that cannot be opened yields an empty range instead of an
  // exception; the loop is skipped and the test after it reports the reason.
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(audio / "music", ec))
    if (entry.is_regular_file() && entry.path().extension() == ".txt")
      music.push_back(entry.path().string());
  if (ec) {
    error = (audio / "music").string() + ": cannot be read (" + ec.message() + ")";
    return false;
  }
  // Directory order is unspecified. Sorting makes the files be read, and the first error be met,
  // in the same order on every machine.
  std::sort(music.begin(), music.end());
  files.insert(files.end(), music.begin(), music.end());

  std::map<std::string, Found> byName;
  for (const std::string& file : files) {
    std::string text;
    std::vector<NamedScore> scores;
    if (!readFile(file, text, error) || !parseScores(text, file, scores, error)) return false;
    for (NamedScore& s : scores) {
      const std::string where = file + ":" + std::to_string(s.line) + ": clip " + s.name;
      if (byName.count(s.name)) {
        const Found& first = byName[s.name];
        error = where + " is already defined at " + first.file + ":" +
                std::to_string(first.score.line);
        return false;
      }
      // Refuses a name the assets already hold, from an earlier load for instance.
      if (into.clipIndex(s.name) >= 0) {
        error = where + " is already loaded";
        return false;
      }
      byName[s.name] = Found{file, std::move(s)};
    }
  }

  const std::vector<std::string> expected = audioClipNames();
  for (const auto& [name, found] : byName) {
    if (std::find(expected.begin(), expected.end(), name) == expected.end()) {
      error = found.file + ":" + std::to_string(found.score.line) + ": clip " + name +
              " is not one the game plays";
      return false;
    }
  }
  std::vector<rt::Clip> clips;
  for (const std::string& name : expected) {
    auto it = byName.find(name);
    if (it == byName.end()) {
      // rfind with position 0 tests for the prefix. A missing effect is blamed on the effects
      // file, a missing track on the whole music folder, since any file there could have defined
      // it.
      error = (name.rfind("sfx/", 0) == 0 ? files[0] : (audio / "music").string()) +
              ": no clip " + name;
      return false;
    }
    rt::Clip clip;
    clip.name = name;
    clip.sampleRate = kSampleRate;
    clip.samples = std::make_shared<const std::vector<float>>(renderScore(it->second.score.score));
    clips.push_back(std::move(clip));
  }
  into.clips.insert(into.clips.end(), clips.begin(), clips.end());
  return true;
}

}  // namespace game
