// Fuzz target: what a catalogue that reads well makes the game do. `--catalogue FILE` plays
// any board a player writes, so every legal board must build and play without a crash and
// without breaking the world's rules (tools/monkey/invariants.h), whatever is swiped on it.
//
// The bytes are a board, not text, so that every input is a legal level:
//   0     the level number (one of a few, chest levels among them)
//   1, 2  moves in normal and hard mode
//   3     bit 0: hard mode; bit 1: faces left
//   4..84 cells 0 to 80 (the rest are walls), each byte a tile code (the legal codes in
//         order, wrapping); the first start and the first exit stand, later ones become floor;
//         a board without them gets them at cells 40 and 31 (49 where the other stands); on a
//         treasure level code 30 is its chest
//   then  swipes: each byte bits 0-1 the direction, bits 2-7 the frames to wait after it
// fuzz/corpus/board holds the shipped levels in this form (fuzz/board_seeds.py makes them).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "assembly/game_assets.h"
#include "board/catalogue.h"
#include "board/game_data.h"
#include "board/game_script.h"
#include "runtime/world.h"
#include "tools/monkey/invariants.h"

namespace {

constexpr int kCells = 99;
constexpr int kLevels[] = {1, 2, 5, 14, 15, 30, 45, 60, 75, 90, 105, 119, 120};

std::vector<int> legalCodes() {
  std::vector<int> codes;
  for (int c = 0; c <= 30; ++c) codes.push_back(c);  // chests (31 to 38) only where they belong
  for (int c : {41, 42, 43, 77, 78, 79, 80}) codes.push_back(c);
  return codes;
}

// The shipped game, with its scene started and time run up to just before the first level is
// built: each input copies this world and puts its own board in the catalogue.
struct Base {
  std::shared_ptr<rt::Assets> assets;
  std::unique_ptr<rt::World> world;
};

Base& base() {
  static Base b = [] {
    Base made;
    made.assets = std::make_shared<rt::Assets>();
    std::string error;
    if (!game::loadGameAssets(game::defaultAssetsDir(), "", *made.assets, error)) {
      std::fprintf(stderr, "board fuzz: %s\n", error.c_str());
      std::abort();
    }
    made.world = std::make_unique<rt::World>(made.assets, 1);
    made.world->settings().set("CurrentLevel", 1);
    made.world->settings().set("Challenge", 1);
    made.world->loadSceneNow("Game");
    // The level is built 3.25 s after the scene starts.
    while (made.world->sceneTime() < 3.2) made.world->frame(rt::kHeadlessFrame, {});
    return made;
  }();
  return b;
}

std::string catalogueText(const std::uint8_t* data, std::size_t size, int& level) {
  static const std::vector<int> codes = legalCodes();
  level = kLevels[data[0] % (sizeof kLevels / sizeof kLevels[0])];
  const int moves = 2 + data[1] % 98;
  const int hard = 2 + data[2] % std::min(65, moves - 1);
  std::vector<int> grid(kCells, 0);
  bool start = false, exit = false;
  for (int i = 0; i < kCells && i < 81; ++i) {
    std::size_t at = 4 + static_cast<std::size_t>(i);
    int code = at < size ? codes[data[at] % codes.size()] : 0;
    if (code == 3) code = start ? 1 : (start = true, 3);
    if (code == 2) code = exit ? 1 : (exit = true, 2);
    if (level % 15 == 0 && code == 30 && level <= 120) code = 30 + level / 15;  // its chest
    grid[static_cast<std::size_t>(i)] = code;
  }
  // Never one on the other's cell: a start put over the only exit leaves a board the
  // catalogue refuses (fuzz/regressions/board/no-start-exit-at-40.bin).
  if (!start) grid[grid[40] == 2 ? 49 : 40] = 3;
  if (!exit) grid[grid[31] == 3 ? 49 : 31] = 2;
  std::string t = "level " + std::to_string(level) + "\nmoves " + std::to_string(moves) + " hard " +
                  std::to_string(std::min(hard, moves)) + " camera 4 4 size 11 facing " +
                  ((data[3] & 2) ? "left" : "right") + "\ngrid\n";
  for (int i = 0; i < kCells; ++i)
    t += std::to_string(grid[static_cast<std::size_t>(i)]) + (i % 9 == 8 ? "\n" : " ");
  return t + "\nend\n";
}

void fail(const std::string& text, const std::string& why) {
  std::fprintf(stderr, "board fuzz: %s\n%s", why.c_str(), text.c_str());
  std::abort();
}

}  // namespace

// The game is loaded once, before the first input, so its loading is not timed as one.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  base();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  Base& b = base();
  int level = 1;
  const std::string text = catalogueText(data, size, level);
  auto levels = std::make_shared<game::GameData>(game::gameData(*b.world));
  levels->catalogue = game::Catalogue();
  std::string error;
  if (!game::parseCatalogue(text, "board", levels->catalogue, error)) fail(text, error);
  b.assets->extension = levels;  // the worlds see it through their shared assets

  rt::World w = *b.world;
  game::GameScript* g = nullptr;
  for (rt::ObjectId id : w.objects())
    if ((g = w.component<game::GameScript>(id))) break;
  if (!g) fail(text, "no controller");
  g->LevelNumber = level;
  g->challenge = (data[3] & 1) != 0;

  // Shots fly until a wall or an exit stops them; from a board edge without walls they fly on
  // until the level ends. A legal board of cannons can so hold thousands of objects (at most
  // one shot a cannon every other move, and 99 moves): the bounds here catch runaway growth.
  monkey::Limits limits;
  limits.objects = 40000;
  limits.calls = 40000;
  limits.tweens = 80000;
  monkey::Watch watch;
  auto frame = [&](const rt::FrameInput& in) {
    w.frame(rt::kHeadlessFrame, in);
    w.takeAudioEvents();
    w.takeUrlRequests();
    w.takeLog();
    std::string why = monkey::checkWorld(w, watch, limits);
    if (!why.empty()) fail(text, why);
  };
  for (int i = 0; i < 60 && !g->levelstart; ++i) frame({});

  // Swipes as a finger makes them, from the screen's middle.
  const float cx = w.screen().width / 2.0f, cy = w.screen().height / 2.0f;
  const rt::Vec2 ways[] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
  std::size_t swipes = 0;
  for (std::size_t at = 4 + 81; at < size && swipes < 24; ++at, ++swipes) {
    rt::Vec2 d = ways[data[at] & 3];
    rt::FrameInput down, move, up;
    down.touches.push_back({0, rt::TouchPhase::Began, {cx, cy}});
    move.touches.push_back({0, rt::TouchPhase::Moved, {cx + d.x * 200, cy + d.y * 200}});
    up.touches.push_back({0, rt::TouchPhase::Ended, {cx + d.x * 200, cy + d.y * 200}});
    frame(down);
    frame(move);
    frame(up);
    for (int i = 0; i < 6 + (data[at] >> 2); ++i) frame({});
  }
  // What the last swipes began: a rock's slide, a win and the next board, a defeat.
  for (int i = 0; i < 150; ++i) frame({});
  return 0;
}
