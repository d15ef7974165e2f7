// Loading the game's sound: read the score files, check that every clip the game plays is there
// exactly once, and make each a source that synthesizes it as it plays. The score format is
// described in sound/synth.h.
#include "sound/audio_assets.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "runtime/text_file.h"
#include "sound/synth.h"
#include "sound/synth_score.h"
#include "sound/synth_stream.h"

namespace game {

// Turns score files into playable clips. readAudioScores parses the files and checks them against
// audioClipNames, loadAudio wraps each result as a streamed clip, and renderClip drains such a
// stream into memory. The clip names built here are the keys that must match those in the score
// files. Results reach the caller's containers only after every check has passed.
std::string effectClipName(int index) {
  return "sfx/" + std::to_string(index);
}

std::string trackClipName(int track) {
  return track == kWinTrack ? "music/win" : "music/" + std::to_string(track);
}

std::string trackTitle(int track) {
  static const char* kTitles[kTracks] = {
      "Dungeon Blaster", "Crab March", "Skeleton Isle", "Lost Track Suit", "Chill Ghosts",
      "Gerblin bro hug", "U.F.Ono",    "Ka-Thwack",     "Bright Light",    "Jiggly Bones"};
  // Tracks count from 1 and the table from 0, so track 10 reads entry 9; the range test keeps 0
  // and 11 out of the array.
  return track >= 1 && track <= kTracks ? kTitles[track - 1] : "";
}

std::vector<std::string> audioClipNames() {
  std::vector<std::string> names;
  for (int i = 0; i < kEffectClips; ++i) names.push_back(effectClipName(i));
  // Relies on kWinTrack being kTracks + 1: the loop runs 1 to 11, which puts the win song last and
  // makes 31 names with the 20 effects.
  for (int t = 1; t <= kWinTrack; ++t) names.push_back(trackClipName(t));
  return names;
}

namespace {

// Keeps the file beside the score so that a later duplicate can report where the first definition
// stands.
struct Found {
  std::string file;
  NamedScore score;
};

}  // namespace

bool readAudioScores(const std::string& assetsDir, std::vector<ClipScore>& out,
                     std::string& error) {
  namespace fs = std::filesystem;
  const fs::path audio = fs::path(assetsDir) / "audio";
  std::vector<std::string> files = {(audio / "effects.txt").string()};
  std::vector<std::string> music;
  std::error_code ec;
  // With ec, a directory that cannot be opened gives an empty range instead of an exception, so
  // the test after the loop has to report it.
  for (const auto& entry : fs::directory_iterator(audio / "music", ec))
    if (entry.is_regular_file() && entry.path().extension() == ".txt")
      music.push_back(entry.path().string());
  if (ec) {
    error = (audio / "music").string() + ": cannot be read (" + ec.message() + ")";
    return false;
  }
  // Directory order is unspecified; sorting makes the first error reported the same on every
  // machine.
  std::sort(music.begin(), music.end());
  files.insert(files.end(), music.begin(), music.end());

  const std::vector<std::string> expected = audioClipNames();
  std::map<std::string, Found> byName;
  for (const std::string& file : files) {
    std::string text;
    std::vector<NamedScore> scores;
    if (!rt::readTextFile(file, text, error) || !parseScores(text, file, scores, error))
      return false;
    for (NamedScore& s : scores) {
      const std::string where = file + ":" + std::to_string(s.line) + ": clip " + s.name;
      if (auto it = byName.find(s.name); it != byName.end()) {
        error = where + " is already defined at " + it->second.file + ":" +
                std::to_string(it->second.score.line);
        return false;
      }
      if (std::find(expected.begin(), expected.end(), s.name) == expected.end()) {
        error = where + " is not one the game plays";
        return false;
      }
      // Copied first because the move on the next line may empty s.name before the map key is
      // read.
      const std::string name = s.name;
      byName[name] = Found{file, std::move(s)};
    }
  }

  std::vector<ClipScore> clips;
  for (const std::string& name : expected) {
    auto it = byName.find(name);
    if (it == byName.end()) {
      // The rfind call is a prefix test: a missing effect is blamed on effects.txt, a missing
      // track on the music directory, as no single file can be named.
      error = (name.rfind("sfx/", 0) == 0 ? files[0] : (audio / "music").string()) + ": no clip " +
              name;
      return false;
    }
    // Moving the score out of the map is fine because the expected names are unique, so no entry
    // is visited twice.
    clips.push_back(
        ClipScore{name, it->second.file, it->second.score.line, std::move(it->second.score.score)});
  }
  out = std::move(clips);
  return true;
}

namespace {

class ScoreSource : public rt::ClipSource {
 public:
  // frames_ is computed from score_, not from the parameter, which has been moved from by then;
  // score_ must therefore stay declared before frames_.
  ScoreSource(std::shared_ptr<const Score> score, Levels levels)
      : score_(std::move(score)), levels_(levels), frames_(scoreFrames(*score_, kSampleRate)) {}
  std::unique_ptr<rt::ClipStream> open() const override {
    return std::make_unique<ScoreStream>(score_, levels_, kSampleRate);
  }
  std::size_t frames() const override { return frames_; }

 private:
  std::shared_ptr<const Score> score_;
  Levels levels_;
  std::size_t frames_;
};

}  // namespace

rt::Clip streamedClip(const ClipScore& clip) {
  rt::Clip out;
  out.name = clip.name;
  out.sampleRate = kSampleRate;
  const Levels levels =
      clip.score.hasLevels ? clip.score.levels : measureLevels(clip.score, kSampleRate);
  out.source = std::make_shared<ScoreSource>(std::make_shared<const Score>(clip.score), levels);
  out.length = static_cast<double>(out.source->frames()) / kSampleRate;
  return out;
}

rt::Clip renderClip(const ClipScore& clip) {
  rt::Clip out = streamedClip(clip);
  std::vector<float> samples(out.source->frames());
  // The buffer is sized for the expected frames, then cut to the number read reports.
  samples.resize(out.source->open()->read(samples.data(), samples.size()));
  out.samples = std::make_shared<const std::vector<float>>(std::move(samples));
  out.source.reset();
  return out;
}

bool loadAudio(const std::string& assetsDir, rt::Assets& into, std::string& error) {
  std::vector<ClipScore> scores;
  if (!readAudioScores(assetsDir, scores, error)) return false;
  for (const ClipScore& c : scores) {
    // Clashes are looked for in a pass of their own, so that one on the last clip still leaves
    // nothing appended.
    if (into.clipIndex(c.name) >= 0) {
      error = assetsDir + "/audio: clip " + c.name + " is already loaded";
      return false;
    }
  }
  for (const ClipScore& c : scores) into.clips.push_back(streamedClip(c));
  return true;
}

}  // namespace game
