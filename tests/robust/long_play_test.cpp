// The long play: every stored solution of both modes, one after another in one world, through
// the game's own level flow (a win builds the next level; the menu and the mode selector reach
// the others), with the world's rules checked after every frame. Nothing may pile up on the
// way: the same level holds the same objects at the end as at the start, and the heap ends
// where it began.
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdlib>
#include <iostream>
#include <map>

#include "board/game_data.h"
#include "board/game_script.h"
#include "enemies/enemy_script.h"
#include "progress/progress.h"
#include "robust_support.h"
#include "tests/game/scenario.h"
#include "tools/monkey/invariants.h"

#if defined(__SANITIZE_ADDRESS__)
#define NC_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NC_ASAN 1
#endif
#endif
#ifdef NC_ASAN
// The sanitizer's own count (its malloc is not glibc's); declared here, as g++ ships no header.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

// Bytes the program holds on the heap now.
std::size_t heapInUse() {
#ifdef NC_ASAN
  return __sanitizer_get_current_allocated_bytes();
#else
  // The allocator keeps a few freed blocks of each small size per thread and counts them as in
  // use; moves taken back copy the world, which fills those caches. Filled to the brim before
  // each measure, they weigh the same in every sample.
  std::vector<void*> blocks;
  blocks.reserve(1024);
  for (std::size_t size = 8; size <= 1032; size += 16)
    for (int i = 0; i < 8; ++i) blocks.push_back(std::malloc(size));
  for (void* b : blocks) std::free(b);
  return mallinfo2().uordblks;
#endif
}

struct Sample {
  std::string level;
  std::size_t objects = 0, calls = 0, tweens = 0, heap = 0;
  std::map<std::string, int> names;  // objects by name, to tell what piled up
};

// The names whose counts differ: "TouchTrail(Clone) 0 -> 4".
std::string difference(const Sample& a, const Sample& b) {
  std::string out;
  std::map<std::string, std::pair<int, int>> both;
  for (const auto& [n, c] : a.names) both[n].first = c;
  for (const auto& [n, c] : b.names) both[n].second = c;
  for (const auto& [n, c] : both)
    if (c.first != c.second)
      out += "\n  " + n + ": " + std::to_string(c.first) + " -> " + std::to_string(c.second);
  return out;
}

class LongPlay : public ::testing::Test {
 protected:
  // Hard mode is unlocked and every level open, so the menu reaches any of them; play starts
  // on the first level of normal mode that has a solution.
  LongPlay()
      : game(scenario::shippedAssets(), {{"Challenge", 1},
                                         {"LevelNumber", 120},
                                         {"LevelNumberb", 120},
                                         {"CurrentLevel", firstLevel()}}) {}

  static int firstLevel() {
    for (const game::LevelEntry& e :
         game::gameData(rt::World(scenario::shippedAssets())).catalogue.entries())
      if (!e.solutionNormal.empty()) return e.number;
    return 1;
  }

  game::GameScript& g() { return game.g(); }
  bool shown(rt::ObjectId id) { return game.world.activeInHierarchy(id); }

  // One frame, then the rules; a broken rule ends the play.
  void frame(const rt::FrameInput& in = {}) {
    game.world.frame(rt::kHeadlessFrame, in);
    game.world.takeAudioEvents();
    game.world.takeUrlRequests();
    game.world.takeLog();
    if (!broken.empty()) return;
    std::string why = monkey::checkWorld(game.world, watch);
    if (!why.empty()) broken = where + ": " + why;
  }
  template <class Pred>
  bool until(Pred done, double seconds) {
    for (int i = 0; i < seconds * 60; ++i) {
      if (done()) return true;
      frame();
    }
    return done();
  }
  void press(rt::ObjectId id) {
    ASSERT_TRUE(game.world.press(id)) << where << ": cannot press " << game.world.get(id)->name;
    frame();
  }
  // The views a won level may open on the way to the next: the treasure, a verse, the final win.
  bool closeAView() {
    const game::GameScript& c = g();
    for (auto [view, button] : {std::pair{c.views.Treasure, c.views.treasurebutton},
                                std::pair{c.views.StoryView, c.views.NextButton2},
                                std::pair{c.views.winview, c.views.winbutton}})
      if (shown(view) && game.world.press(button)) {
        if (view == c.views.winview) ++finalWins;
        frame();
        return true;
      }
    return false;
  }
  bool live(int level, bool hard) {
    // winbool: a win sets LevelNumber to the next level while its own board is still there.
    return g().levelstart && !g().winbool && g().LevelNumber == level && g().challenge == hard &&
           !g().menushowing;
  }
  // Ready for the next swipe of a solution: the gate is open and nothing on the board is still
  // on its way (a sliding rock, a monster in flight), as the solutions were found.
  bool ready() {
    const game::GameScript& c = g();
    if (!c.levelstart || c.menushowing || !c.canmove || c.attacking || c.playerdead ||
        c.teleporting)
      return false;
    for (const rt::Tween& t : game.world.tweens()) {
      if (t.dead || (t.kind != rt::TweenKind::MoveBy && t.kind != rt::TweenKind::MoveTo)) continue;
      const rt::SceneObject* o = game.world.get(t.target);
      if (o && (o->tag == "Player" || o->tag == "Enemy" || o->tag == "Rock")) return false;
    }
    for (rt::ObjectId m : game.world.findAllWithTag("Enemy"))
      if (const auto* e = game.world.component<game::EnemyScript>(m); e && e->dying) return false;
    return true;
  }

  int builds() { return game.world.settings().get("tries"); }  // LevelSet counts its builds
  bool builtSince(int before) { return builds() > before && g().levelstart && !g().winbool; }

  // Reaches `level` of the mode: by the flow if it builds that level next, otherwise by the
  // menu. Each waits for a new build to go live: a win or a choice sets LevelNumber at once,
  // while the old board stays a second or two.
  void goTo(int level, bool hard, bool byMenu = false) {
    if (until(
            [&] {
              closeAView();
              return builtSince(builtAtWin);
            },
            8) &&
        live(level, hard) && !byMenu)
      return;
    if (!shown(g().views.MenuView)) press(g().views.LevelsButton);
    if (g().challenge != hard) {
      const int before = builds();
      press(hard ? g().views.challengebutton2 : g().views.challengebutton1);
      ASSERT_TRUE(until([&] { return builtSince(before); }, 4)) << where << ": no mode switch";
    }
    if (!shown(g().views.MenuView)) press(g().views.LevelsButton);
    const int before = builds();
    press(game.world.find(game::levelButtonName(level)));
    ASSERT_TRUE(until([&] { return builtSince(before) && live(level, hard); }, 4))
        << where << ": not built";
  }

  void playSolution(const std::vector<std::string>& swipes) {
    builtAtWin = builds();
    for (const std::string& s : swipes) {
      // Some solutions end with a swipe that only some of the chasers' picks need; once the win
      // is under way the board takes no more.
      ASSERT_TRUE(until(
          [&] {
            closeAView();
            return ready() || g().winbool;
          },
          5))
          << where << ": the heroine is not ready for " << s;
      if (g().winbool) break;
      game.swipe(s[0]);
    }
    ASSERT_TRUE(until([&] { return g().winbool; }, 4))
        << where << ": the solution did not win; the heroine at (" << game.heroine().x << ", "
        << game.heroine().y << ") with " << g().movesRemaining << " moves left"
        << (g().playerdead ? ", defeated" : "") << "; " << game.dump();
  }

  // The measure now; with the names of the objects too, made after the heap is read.
  Sample sample(bool withNames) {
    Sample s{where,
             game.world.objectCount(),
             game.world.pendingCalls().size(),
             game.world.tweens().size(),
             heapInUse(),
             {}};
    if (!withNames) return s;
    for (rt::ObjectId id : game.world.objects()) {
      const rt::SceneObject* o = game.world.get(id);
      ++s.names[o->templateName.empty() ? o->name : o->templateName];
    }
    return s;
  }

  scenario::Game game;
  monkey::Watch watch;
  std::string where = "start", broken;
  int finalWins = 0;   // final win views closed: the end of a mode, reached by its flow
  int builtAtWin = 0;  // builds when the last solution won (the scene start builds the first)
};

TEST_F(LongPlay, EveryStoredSolutionOfBothModesAndNothingPilesUp) {
  const auto& entries = game::gameData(game.world).catalogue.entries();
  const int first = firstLevel();
  // What is made once and kept goes first: the logo plays out and the menu's selection ring
  // is made. Then the first level is built again from the menu: the measure to compare with.
  where = "warming up";
  goTo(first, false);
  if (HasFatalFailure()) return;
  until([&] { return !game.world.find("Logo"); }, 10);
  press(g().views.LevelsButton);
  press(g().views.LevelsButton);
  goTo(first, false, true);
  if (HasFatalFailure()) return;
  std::vector<Sample> samples;
  samples.reserve(2 * entries.size() + 1);
  const Sample before = sample(true);

  int played = 0;
  for (bool hard : {false, true}) {
    for (const game::LevelEntry& e : entries) {
      const auto& swipes = hard ? e.solutionHard : e.solutionNormal;
      if (swipes.empty()) continue;
      where = std::string(hard ? "hard" : "normal") + " level " + std::to_string(e.number);
      goTo(e.number, hard);
      if (HasFatalFailure()) return;
      samples.push_back(sample(false));
      playSolution(swipes);
      if (HasFatalFailure()) return;
      ASSERT_EQ(broken, "");
      ++played;
    }
  }
  if (played == 0) GTEST_SKIP() << "no level has a stored solution yet";

  where = "the first level again";
  goTo(first, false, true);
  if (HasFatalFailure()) return;
  const Sample after = sample(true);
  EXPECT_EQ(broken, "");

  std::size_t peakHeap = 0, peakObjects = 0;
  for (const Sample& s : samples) {
    peakHeap = std::max(peakHeap, s.heap);
    peakObjects = std::max(peakObjects, s.objects);
  }
  std::cout << "long play: " << played << " solutions; level " << first << " at the start "
            << before.objects << " objects, " << before.heap / 1024
            << " KiB on the heap; at the end " << after.objects << " objects, " << after.heap / 1024
            << " KiB; on the way at most " << peakObjects << " objects and " << peakHeap / 1024
            << " KiB" << std::endl;
  // With every level solved, normal mode ends in its final win view, whose button starts hard
  // mode: the switch is the game's own, not the menu's.
  const game::LevelEntry* last = game::gameData(game.world).catalogue.find(120);
  if (last && !last->solutionNormal.empty()) {
    EXPECT_GE(finalWins, 1);
  }
  EXPECT_EQ(after.objects, before.objects)
      << "objects piled up between the first level and the last:" << difference(before, after);
  EXPECT_LE(after.calls, before.calls + 4) << "delayed calls piled up";
  EXPECT_LE(after.tweens, before.tweens + 16) << "tweens piled up";
  // Containers keep what they once grew to; a leak grows with every level played.
  EXPECT_LT(after.heap, before.heap + before.heap / 50 + 64 * 1024)
      << "the heap grew from " << before.heap << " to " << after.heap << " bytes";
}

}  // namespace
