// Scenario: the real game on the virtual clock, for tests. Loads the shipped assets once, builds
// the game scene in a fresh world, and offers the player's actions and a look at the board.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "assembly/game_assets.h"
#include "board/catalogue.h"
#include "board/game_data.h"
#include "board/game_script.h"
#include "runtime/dump.h"
#include "runtime/world.h"

namespace scenario {

// The shipped assets, read once for the whole test program (they never change).
inline std::shared_ptr<const rt::Assets> shippedAssets() {
  static const std::shared_ptr<const rt::Assets> kAssets = [] {
    auto a = std::make_shared<rt::Assets>();
    std::string error;
    if (!game::loadGameAssets(game::defaultAssetsDir(), "", *a, error)) {
      ADD_FAILURE() << error;
    }
    return a;
  }();
  return kAssets;
}

// The shipped assets with another catalogue: levels given as catalogue text.
inline std::shared_ptr<const rt::Assets> assetsWithLevels(const std::string& catalogueText) {
  auto a = std::make_shared<rt::Assets>(*shippedAssets());
  // Everything of the shipped game data (the link addresses, say) but the catalogue.
  auto data =
      std::make_shared<game::GameData>(*dynamic_cast<const game::GameData*>(a->extension.get()));
  data->catalogue = game::Catalogue{};
  std::string error;
  if (!game::parseCatalogue(catalogueText, "test-levels", data->catalogue, error))
    ADD_FAILURE() << error;
  a->extension = data;
  return a;
}

// A one-level catalogue entry from rows of tile codes (nine a row, padded with walls to 99
// cells), for a level numbered `number` with `moves` moves in both modes.
inline std::string levelText(int number, int moves, const std::vector<std::string>& rows,
                             const std::string& extra = "camera 4 4 size 11 facing right") {
  std::string t = "level " + std::to_string(number) + "\nmoves " + std::to_string(moves) +
                  " hard " + std::to_string(moves) + " " + extra + "\ngrid\n";
  int cells = 0;
  for (const std::string& r : rows) {
    t += r + "\n";
    cells += 9;
  }
  for (; cells < 99; cells += 9) t += "0 0 0 0 0 0 0 0 0\n";
  return t + "end\n";
}

class Game {
 public:
  explicit Game(std::shared_ptr<const rt::Assets> assets = shippedAssets(),
                const std::map<std::string, int>& settings = {}, int width = 1080,
                int height = 1920, std::uint64_t seed = 1)
      : world(std::move(assets), seed) {
    world.screen() = {width, height};
    for (const auto& [k, v] : settings) world.settings().set(k, v);
    world.loadSceneNow("Game");
  }

  rt::World world;

  rt::ObjectId player() const { return world.find("Player"); }
  game::GameScript& g() { return *world.component<game::GameScript>(player()); }
  rt::Vec3 at(rt::ObjectId id) const { return world.worldPosition(id); }
  rt::Vec3 heroine() const { return at(player()); }

  void frames(int n, const rt::FrameInput& in = {}) {
    for (int i = 0; i < n; ++i) world.frame(rt::kHeadlessFrame, i == 0 ? in : rt::FrameInput{});
  }
  // Whole frames, rounded up, as the headless driver's `wait`.
  void wait(double seconds) { frames(static_cast<int>(std::ceil(seconds * 60 - 1e-9))); }
  // Waits until the level is live (construction plus 0.6 s).
  void untilLive(double limit = 10) {
    for (int i = 0; i < limit * 60 && !g().levelstart; ++i) frames(1);
  }
  void touch(rt::TouchPhase phase, float x, float y) {
    rt::FrameInput in;
    in.touches.push_back({0, phase, {x, y}});
    frames(1, in);
  }
  // A finger trace of `pixels` from the screen centre; n: 'N', 'E', 'S' or 'W'.
  void drag(char d, float pixels) {
    float cx = world.screen().width / 2.0f, cy = world.screen().height / 2.0f;
    float dx = d == 'E' ? 1 : d == 'W' ? -1 : 0, dy = d == 'N' ? 1 : d == 'S' ? -1 : 0;
    touch(rt::TouchPhase::Began, cx, cy);
    touch(rt::TouchPhase::Moved, cx + dx * pixels, cy + dy * pixels);
    touch(rt::TouchPhase::Ended, cx + dx * pixels, cy + dy * pixels);
  }
  void swipe(char d) { drag(d, 200); }
  void key(rt::Key k) {
    rt::FrameInput in;
    in.keys.push_back(k);
    frames(1, in);
  }
  // Plays swipes one after another, each once the heroine is ready again.
  void play(const std::string& swipes, double pause = 0.5) {
    for (char c : swipes) {
      if (c == ' ') continue;
      swipe(c);
      wait(pause);
    }
  }

  std::vector<rt::ObjectId> tagged(const std::string& tag) const {
    return world.findAllWithTag(tag);
  }
  std::string sprite(rt::ObjectId id) const {
    const rt::SceneObject* o = world.get(id);
    return o && o->hasSprite ? world.assets().spriteName(o->sprite) : "";
  }
  std::string label(const std::string& name) const {
    const rt::Label* l = world.component<rt::Label>(world.find(name));
    return l ? l->text : "";
  }
  std::vector<int> takeSounds() {
    std::vector<int> out;
    for (const rt::AudioEvent& e : world.takeAudioEvents())
      if (e.kind == rt::AudioEvent::Kind::Play && e.channel == rt::Channel::Effects)
        out.push_back(e.cue);
    return out;
  }
  std::string dump() const { return rt::dumpWorld(world, {}); }
};

}  // namespace scenario
