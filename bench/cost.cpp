// The measured part of the cost script (bench/cost.sh): one piece of work at a time, inside a
// function of its own so that callgrind can count just that function's instructions
// (--toggle-collect), and the heap a World copy takes, counted by this program's operator new.
//
// The levels are those of bench/levels.txt, boards kept as they were when the figures were set.
//
//   ninecells_cost move LEVEL    the four swipes from the level's start, each under every pick
//   ninecells_cost frame LEVEL   600 headless frames of the live level
//   ninecells_cost copy LEVEL    bytes and heap blocks of one copy of the live level's world
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "assembly/game_assets.h"
#include "runtime/world.h"
#include "tools/solver/playthrough.h"
#include "tools/solver/solver.h"

namespace {

std::atomic<std::size_t> gBytes{0}, gBlocks{0};

}  // namespace

// The replaced operator new takes its blocks from malloc, so free is their match.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  gBytes += n;
  ++gBlocks;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
#pragma GCC diagnostic pop

namespace {

rt::World liveLevel(int level) {
  auto assets = std::make_shared<rt::Assets>();
  std::string error;
  if (!game::loadGameAssets(game::defaultAssetsDir(), NC_BENCH_LEVELS, *assets, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    std::exit(1);
  }
  rt::World w(assets, 1);
  if (!levels::startLevel(w, level, false, error)) {
    std::fprintf(stderr, "level %d: %s\n", level, error.c_str());
    std::exit(1);
  }
  return w;
}

}  // namespace

// Not inlined: these are the functions the script counts.
extern "C" __attribute__((noinline)) std::size_t measuredMoves(const rt::World& start) {
  std::size_t outcomes = 0;
  for (char d : {'N', 'E', 'S', 'W'}) outcomes += levels::everyOutcome(start, d).size();
  return outcomes;
}

extern "C" __attribute__((noinline)) void measuredFrames(rt::World& w, int frames) {
  for (int i = 0; i < frames; ++i) {
    w.frame(rt::kHeadlessFrame, {});
    w.takeAudioEvents();
  }
}

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: ninecells_cost move|frame|copy LEVEL\n");
    return 2;
  }
  const std::string what = argv[1];
  rt::World w = liveLevel(std::atoi(argv[2]));
  if (what == "move") {
    std::printf("outcomes %zu\n", measuredMoves(w));
  } else if (what == "frame") {
    measuredFrames(w, 600);
    std::printf("frames 600\n");
  } else if (what == "copy") {
    std::size_t bytes = gBytes, blocks = gBlocks;
    {
      rt::World copy = w;
      bytes = gBytes - bytes;
      blocks = gBlocks - blocks;
    }
    std::printf("bytes %zu blocks %zu objects %zu\n", bytes + sizeof(rt::World), blocks,
                w.objectCount());
  } else {
    std::fprintf(stderr, "unknown measure '%s'\n", what.c_str());
    return 2;
  }
  return 0;
}
