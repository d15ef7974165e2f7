// Fuzz target: the scene files (assets/scene/*.json), read as templates and as a scene. A
// broken file must be refused with a message naming it; a scene that reads must load and run.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "assembly/game_assets.h"
#include "assembly/scene_reader.h"
#include "runtime/world.h"

namespace {

void require(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "scene fuzz: %s\n", what);
  std::abort();
}

// The shipped pictures, clips, catalogue and templates: what a scene file refers to.
const rt::Assets& shipped() {
  static const rt::Assets assets = [] {
    rt::Assets a;
    std::string error;
    if (!game::loadGameAssets(game::defaultAssetsDir(), "", a, error)) {
      std::fprintf(stderr, "scene fuzz: %s\n", error.c_str());
      std::abort();
    }
    return a;
  }();
  return assets;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Read as the game reads its scene files: comments allowed, no exceptions here.
  game::Json doc = game::Json::parse(data, data + size, nullptr, /*allow_exceptions=*/false,
                                     /*ignore_comments=*/true);
  if (doc.is_discarded()) return 0;

  {
    rt::Assets assets = shipped();
    std::string error;
    if (!game::readTemplates(doc, "fuzz.json", assets, error))
      require(error.rfind("fuzz.json", 0) == 0, "a refused template file is not named");
  }

  auto assets = std::make_shared<rt::Assets>(shipped());
  std::string error;
  if (!game::readScene(doc, "fuzz.json", *assets, "Fuzz", error)) {
    require(error.rfind("fuzz.json", 0) == 0, "a refused scene file is not named");
    return 0;
  }
  rt::World world(assets);
  world.loadSceneNow("Fuzz");
  for (int i = 0; i < 3; ++i) world.frame(rt::kHeadlessFrame, {});
  return 0;
}
