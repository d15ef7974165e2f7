// Stand-in game until the real one is wired in: one scene, "Game", holding only the camera.
#include <filesystem>

#include "app/game_assets.h"
#include "runtime/world.h"

std::shared_ptr<const rt::Assets> loadGameAssets(const GameAssetOptions& options,
                                                 std::string& error) {
  if (!options.catalogueFile.empty() && !std::filesystem::is_regular_file(options.catalogueFile)) {
    error = options.catalogueFile + ": no such file";
    return nullptr;
  }
  auto assets = std::make_shared<rt::Assets>();
  rt::SceneRecipe game;
  game.steps.push_back([](rt::World& world) {
    rt::SceneObject camera;
    camera.name = "Main Camera";
    camera.tag = "MainCamera";
    camera.position = {4, -5, -10};
    world.camera().object = world.create(std::move(camera));
  });
  assets->scenes["Game"] = std::move(game);
  return assets;
}
