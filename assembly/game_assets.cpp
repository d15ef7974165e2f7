/*
 * Finds the assets folder, fills an Assets from it and later swaps in extra game data. Loading
 * runs from sound and pictures through the game data to templates and scenes, stopping at the
 * first failure, so the output may then be partly filled. The catalogue, links, rules and proof
 * starter travel together in one GameData, stored as the assets' extension. putLevel and
 * setProofStarter come after loading and replace that object with a changed copy.
 */
#include "assembly/game_assets.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "assembly/game_operations.h"
#include "assembly/scene_reader.h"
#include "board/catalogue.h"
#include "board/game_data.h"
#include "progress/links.h"
#include "runtime/picture_text.h"
#include "runtime/text_file.h"
#include "sound/audio_assets.h"

namespace game {

std::string findAssetsDir(const std::string& fromEnvironment, const std::string& programPath,
                          const std::string& builtIn) {
  // Taken without checking that it exists, so a wrong setting shows up as a load error and not as
  // a silent fallback.
  if (!fromEnvironment.empty()) return fromEnvironment;
  if (!programPath.empty()) {
    // Goes up two levels: /opt/nc/bin/ninecells gives /opt/nc/share/ninecells.
    std::filesystem::path beside =
        std::filesystem::path(programPath).parent_path().parent_path() / "share" / "ninecells";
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
  // Where this link cannot be read, `ec` is set and the path is passed on as empty, which skips
  // the search beside the program.
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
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

bool loadGameAssets(const std::string& dir, const std::string& catalogueFile, rt::Assets& out,
                    std::string& error) {
  // The sound is synthesized as it plays: loading it reads the scores, and renders nothing.
  if (!loadAudio(dir, out, error)) return false;
  if (!rt::loadPictureFolder(dir + "/sprites", out, error)) return false;
  std::string fontText;
  if (!rt::readTextFile(dir + "/font.txt", fontText, error)) return false;
  if (!rt::loadFont(fontText, dir + "/font.txt", out, error)) return false;

  auto data = std::make_shared<GameData>();
  data->catalogueFile = catalogueFile.empty() ? dir + "/" + kCatalogueAsset : catalogueFile;
  if (!loadCatalogueFile(data->catalogueFile, data->catalogue, error)) return false;
  if (!readLinks(dir + "/links.json", data->links, error)) return false;
  data->rules = controllerRules();
  out.extension = data;

  Json doc;
  if (!readJson(dir + "/scene/templates.json", doc, error)) return false;
  if (!readTemplates(doc, dir + "/scene/templates.json", out, error)) return false;
  for (const char* scene : {"Game", "Loading"}) {
    std::string path = dir + "/scene/" + scene + ".json";
    // Only the Loading scene may be missing; a missing Game scene goes on to readJson and fails
    // there.
    if (!std::filesystem::exists(path) && std::string(scene) == "Loading") continue;
    if (!readJson(path, doc, error)) return false;
    if (!readScene(doc, path, out, scene, error)) return false;
  }
  return true;
}

void putLevel(rt::Assets& assets, LevelEntry level) {
  // The data is shared by every world made from the assets: put the level in a copy.
  auto data = std::make_shared<GameData>();
  // Without earlier game data the cast gives null and the copy starts empty.
  if (auto* old = dynamic_cast<const GameData*>(assets.extension.get())) *data = *old;
  data->rules = controllerRules();
  data->catalogue.put(std::move(level));
  assets.extension = data;
}

void setProofStarter(rt::Assets& assets, ProofStarter starter) {
  auto data = std::make_shared<GameData>();
  // Copies what putLevel may have stored, so a shared level survives this call.
  if (auto* old = dynamic_cast<const GameData*>(assets.extension.get())) *data = *old;
  data->rules = controllerRules();
  data->startProof = std::move(starter);
  assets.extension = data;
}

}  // namespace game
