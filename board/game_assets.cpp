#include "board/game_assets.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "board/game_data.h"
#include "board/scene_reader.h"
#include "progress/links.h"
#include "runtime/picture_text.h"
#include "runtime/text_file.h"
#include "shell/audio_assets.h"

namespace game {

std::string defaultAssetsDir() {
  return NC_ASSETS_DIR;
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
  out.extension = data;

  Json doc;
  if (!readJson(dir + "/scene/templates.json", doc, error)) return false;
  if (!readTemplates(doc, dir + "/scene/templates.json", out, error)) return false;
  for (const char* scene : {"Game", "Loading"}) {
    std::string path = dir + "/scene/" + scene + ".json";
    if (!std::filesystem::exists(path) && std::string(scene) == "Loading") continue;
    if (!readJson(path, doc, error)) return false;
    if (!readScene(doc, path, out, scene, error)) return false;
  }
  return true;
}

}  // namespace game
