/*
 * Finds the assets folder and fills an rt::Assets from it in one pass: sound, pictures, font, then
 * a GameData with the catalogue and links, then templates and scenes. Each step returns false at
 * the first fault with the reason in `error`, so nothing after it runs, but what earlier steps put
 * in `out` stays there. A single level can later be swapped in without touching the GameData that
 * existing worlds hold.
 */
#include "board/game_assets.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include "board/catalogue.h"
#include "board/game_data.h"
#include "board/scene_reader.h"
#include "progress/links.h"
#include "runtime/picture_text.h"
#include "runtime/text_file.h"
#include "shell/audio_assets.h"

namespace game {

// The environment's folder wins unchecked; the one beside the program counts only if it holds a
// catalogue. A program at /usr/bin/game looks in /usr/share/ninecells.
std::string findAssetsDir(const std::string& fromEnvironment, const std::string& programPath,
                          const std::string& builtIn) {
  if (!fromEnvironment.empty()) return fromEnvironment;
  if (!programPath.empty()) {
    std::filesystem::path beside =
        std::filesystem::path(programPath).parent_path().parent_path() / "share" / "ninecells";
    // With an error code, a path that can't be examined counts as absent instead of throwing.
    std::error_code ec;
    if (std::filesystem::is_regular_file(beside / kCatalogueAsset, ec)) return beside.string();
  }
  return builtIn;
}

std::string defaultAssetsDir() {
#ifdef __EMSCRIPTEN__
  return NC_ASSETS_DIR;  // the page's virtual file system
#else
  const char* env = std::getenv("NC_ASSETS_DIR");
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  // If the link can't be read, the program path is empty and the search falls through to the
  // built-in folder.
  return findAssetsDir(env ? env : "", ec ? std::string() : self.string(), NC_ASSETS_DIR);
#endif
}

namespace {

bool readJson(const std::string& path, Json& out, std::string& error) {
  std::string text;
  if (!rt::readTextFile(path, text, error)) return false;
  try {
    out = Json::parse(text, nullptr, true, /*ignore_comments=*/true);
  } catch (const Json::parse_error& e) {
    error = path + ": " + e.what();
    return false;
  }
  return true;
}

}  // namespace

namespace {

bool loadSound(const std::string& dir, rt::Assets& out, std::string& error, Music music) {
  std::vector<ClipScore> scores;
  if (!readAudioScores(dir, scores, error)) return false;
  std::vector<rt::Clip> clips(scores.size());
  std::vector<std::size_t> toRender;
  for (std::size_t i = 0; i < scores.size(); ++i) {
    const Score& s = scores[i].score;
    bool effect = scores[i].name.rfind("sfx/", 0) == 0;
    // Music that isn't to be rendered gets only its name and length, no samples. A score without a
    // positive length or tempo is rendered anyway, which also keeps the division below from a zero
    // tempo.
    if (music == Music::Render || effect || s.length <= 0 || s.tempo <= 0) {
      toRender.push_back(i);
    } else {
      clips[i].name = scores[i].name;
      // 64 beats at tempo 120 last 32 seconds.
      clips[i].length = s.length * 60.0 / s.tempo;  // a track's length is set in beats
    }
  }
  // The music takes seconds to render, all before the window opens: spread the clips over the
  // cores. Each clip is rendered alone from its own score, so the result is the same.
  auto renderFrom = [&](std::size_t first, std::size_t step) {
    // Workers take interleaved clips: with four, worker 1 renders entries 1, 5, 9 and so on. No
    // two write the same element and `clips` never resizes meanwhile, so no lock is needed.
    for (std::size_t k = first; k < toRender.size(); k += step)
      clips[toRender[k]] = renderClip(scores[toRender[k]]);
  };
#ifdef __EMSCRIPTEN__
  renderFrom(0, 1);  // the page has no threads
#else
  // hardware_concurrency may return 0 when the count is unknown.
  std::size_t workers = std::max(1u, std::thread::hardware_concurrency());
  workers = std::min(workers, std::max<std::size_t>(toRender.size(), 1));
  std::vector<std::thread> threads;
  // Starts at 1 because this thread does share 0 itself.
  for (std::size_t t = 1; t < workers; ++t) threads.emplace_back(renderFrom, t, workers);
  renderFrom(0, workers);
  for (std::thread& t : threads) t.join();
#endif
  // Clips go out in score order, whichever thread finished first.
  for (rt::Clip& c : clips) out.clips.push_back(std::move(c));
  return true;
}

}  // namespace

bool loadGameAssets(const std::string& dir, const std::string& catalogueFile, rt::Assets& out,
                    std::string& error, Music music) {
  if (!loadSound(dir, out, error, music)) return false;
  if (!rt::loadPictureFolder(dir + "/sprites", out, error)) return false;
  std::string fontText;
  if (!rt::readTextFile(dir + "/font.txt", fontText, error)) return false;
  if (!rt::loadFont(fontText, dir + "/font.txt", out, error)) return false;

  auto data = std::make_shared<GameData>();
  data->catalogueFile = catalogueFile.empty() ? dir + "/" + kCatalogueAsset : catalogueFile;
  if (!loadCatalogueFile(data->catalogueFile, data->catalogue, error)) return false;
  if (!readLinks(dir + "/links.json", data->links, error)) return false;
  out.extension = data;

  Json doc;
  if (!readJson(dir + "/scene/templates.json", doc, error)) return false;
  if (!readTemplates(doc, dir + "/scene/templates.json", out, error)) return false;
  for (const char* scene : {"Game", "Loading"}) {
    std::string path = dir + "/scene/" + scene + ".json";
    // Only the Loading scene may be missing; Game always goes on to be read.
    if (!std::filesystem::exists(path) && std::string(scene) == "Loading") continue;
    if (!readJson(path, doc, error)) return false;
    if (!readScene(doc, path, out, scene, error)) return false;
  }
  return true;
}

void putLevel(rt::Assets& assets, LevelEntry level) {
  // The data is shared by every world made from the assets: put the level in a copy.
  auto data = std::make_shared<GameData>();
  // Copying the whole GameData keeps the links, proof starter and rules; without an old one, the
  // level goes into an empty catalogue.
  if (auto* old = dynamic_cast<const GameData*>(assets.extension.get())) *data = *old;
  data->catalogue.put(std::move(level));
  assets.extension = data;
}

}  // namespace game
