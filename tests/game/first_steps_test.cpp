// First steps through the real game: the swipe hint's timing on a first run's level 1, the
// captions each shown once per store and gone at the first swipe, and neither changing play.
#include "turn/first_steps.h"

#include <gtest/gtest.h>

#include "progress_fixture.h"
#include "shipped_catalogue.h"

using progress_test::Game;
using progress_test::runUntil;
using progress_test::setting;
using scenario::assetsWithLevels;
using scenario::levelText;
using scenario::shippedAssets;

namespace {

bool hintShown(const Game& game) {
  return game.world.activeInHierarchy(game.world.find("SwipeHint"));
}

// Seconds from the board going live until the hint shows, or -1 if it does not within `limit`.
double hintAfterLive(Game& game, double limit = 8) {
  game.untilLive();
  const rt::Tick live = game.world.now();
  if (!runUntil(
          game, [&] { return hintShown(game); }, limit))
    return -1;
  return rt::toSeconds(game.world.now() - live);
}

TEST(SwipeHint, ComesThreeSecondsAfterAFirstRunsFirstBoardGoesLiveAndGoesAtTheSwipe) {
  Game game;
  game.untilLive();
  game.wait(2.95);
  EXPECT_FALSE(hintShown(game));
  game.wait(0.1);
  ASSERT_TRUE(hintShown(game));
  // It moves: a hand going up from her cell, again and again.
  const float y0 = game.at(game.world.find("SwipeHint")).y;
  game.wait(0.3);
  const float y1 = game.at(game.world.find("SwipeHint")).y;
  EXPECT_GT(y1, y0);
  EXPECT_GE(y0, game.heroine().y - 1);
  game.swipe('N');
  EXPECT_FALSE(hintShown(game));
  game.wait(0.5);
  game.key(rt::Key::Z);  // taken back to before the swipe, the hint stays gone
  game.wait(5);
  EXPECT_FALSE(hintShown(game));
}

TEST(SwipeHint, WaitsForTheMenuAndCountsFromTheLatestBuild) {
  {
    Game game;  // the menu open at 2 s, closed at 5 s: the hint comes once it is closed
    game.untilLive();
    game.wait(2);
    game.key(rt::Key::Escape);
    game.wait(3);
    EXPECT_FALSE(hintShown(game));
    game.key(rt::Key::Escape);
    EXPECT_TRUE(runUntil(
        game, [&] { return hintShown(game); }, 1.1));
  }
  {
    Game game;  // a restart at 2 s: three seconds from the new board going live
    game.untilLive();
    game.wait(2);
    game.key(rt::Key::R);
    game.wait(0.1);
    EXPECT_NEAR(hintAfterLive(game), 3, 0.05);
  }
}

TEST(SwipeHint, OnlyOnAFirstRunsLevelOne) {
  struct Case {
    const char* name;
    std::map<std::string, int> store;
  };
  const Case cases[] = {{"a store that has swiped", {{"swipe", 4}}},
                        {"level 2", {{"CurrentLevel", 2}, {"LevelNumber", 1}}},
                        {"hard mode", {{"Challenge", 1}, {"challengeselected", 1}}}};
  for (const Case& c : cases) {
    Game game(shippedAssets(), c.store);
    EXPECT_EQ(hintAfterLive(game), -1) << c.name;
  }
  Game early;  // a swipe within the 3 s: no hint after it
  early.untilLive();
  early.wait(1);
  early.swipe('E');  // into the wall: a swipe all the same
  EXPECT_FALSE(runUntil(
      early, [&] { return hintShown(early); }, 8));
}

// A room with a rock and a walker; the exit up top.
std::string roomLevel(int number) {
  return levelText(number, 20,
                   {"0 0 0 0 2 0 0 0 0", "0 1 1 1 1 1 1 14 0", "0 1 1 1 1 1 1 1 0",
                    "0 1 1 1 1 1 1 1 0", "0 1 1 3 12 1 1 1 0", "0 1 1 1 1 1 1 1 0"});
}

TEST(Captions, EachKindOnceAStoreInTurnGoneAtTheFirstSwipe) {
  Game game(assetsWithLevels(roomLevel(1)), {{"swipe", 1}});
  std::vector<std::string> shown;
  for (int build = 0; build < 4; ++build) {
    game.untilLive();
    game.wait(1);
    shown.push_back(game.label("Caption"));
    if (!shown.back().empty()) {
      EXPECT_LE(shown.back().size(), 40u);
      game.swipe('W');
      EXPECT_EQ(game.label("Caption"), "") << "gone at the first swipe";
      game.wait(0.5);
    }
    game.key(rt::Key::R);
    game.wait(0.2);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"Reach the exit before your moves run out",
                                             "Bump a rock: it slides until it stops",
                                             "Bump a walker to strike it down!", ""}));
  EXPECT_EQ(setting(game, "seenexit"), 1);
  EXPECT_EQ(setting(game, "seenrock"), 1);
  EXPECT_EQ(setting(game, "seenwalker"), 1);
}

TEST(Captions, EveryKindTheLevelsHoldHasOneShortLineAndEveryLineAKind) {
  std::size_t count = 0;
  const game::CaptionKind* kinds = game::captionKinds(count);
  for (std::size_t i = 0; i < count; ++i)
    EXPECT_LE(std::string(kinds[i].caption).size(), 40u) << kinds[i].key;
  // Every tile code of the shipped boards but walls, floor, the start and what a caption of
  // another kind explains (inner blocks, switch walls) is some kind's.
  const game::Catalogue catalogue = scenario::shippedCatalogue();
  for (const game::LevelEntry& e : catalogue.entries())
    for (int v : e.grid) {
      if (v == 0 || v == 1 || v == 3 || v == 9 || v == 10) continue;
      bool covered = false;
      for (std::size_t i = 0; i < count; ++i) covered |= v >= kinds[i].first && v <= kinds[i].last;
      EXPECT_TRUE(covered) << "tile code " << v << " of level " << e.number << " has no caption";
    }
  // Walking the catalogue with a store that keeps what it was shown: every caption is shown on
  // some board.
  Game game;
  for (const game::LevelEntry& e : catalogue.entries()) {
    for (int i = 0; i < 20 && game::firstUnseenKind(game.world, e.grid, false); ++i)
      game.world.settings().set(game::firstUnseenKind(game.world, e.grid, false)->key, 1);
  }
  for (std::size_t i = 0; i < count; ++i)
    EXPECT_EQ(setting(game, kinds[i].key), 1) << kinds[i].key << " is on no shipped board";
}

// The board as play leaves it: every world object's place and sprite, moves and the outcome.
std::string boardState(Game& game) {
  std::string s;
  for (rt::ObjectId id : game.world.objects()) {
    const rt::SceneObject* o = game.world.get(id);
    if (o->space != rt::Space::World || o->name == "SwipeHint" || o->templateName == "TouchTrail")
      continue;
    const rt::Vec3 p = game.world.worldPosition(id);
    s += o->name + " " + std::to_string(std::lround(p.x * 100)) + "," +
         std::to_string(std::lround(p.y * 100)) + " " + game.sprite(id) + "\n";
  }
  return s + "moves " + std::to_string(game.g().movesRemaining) + " win " +
         std::to_string(setting(game, "LevelNumber"));
}

TEST(Captions, AFirstRunPlaysOutAsAnyOther) {
  // Level 106's stored solution (a blast switch and monsters of six kinds), on a first run
  // that shows captions and hints and on a store that has seen them all.
  std::map<std::string, int> seen = {{"CurrentLevel", 106}, {"LevelNumber", 105}};
  std::size_t count = 0;
  const game::CaptionKind* kinds = game::captionKinds(count);
  for (std::size_t i = 0; i < count; ++i) seen[kinds[i].key] = 1;
  const game::Catalogue catalogue = scenario::shippedCatalogue();
  const game::LevelEntry* entry = catalogue.find(106);
  ASSERT_NE(entry, nullptr);
  std::string moves;
  for (const std::string& m : entry->solutionNormal) moves += m;
  std::string states[2];
  for (int run = 0; run < 2; ++run) {
    Game game(
        shippedAssets(),
        run == 0 ? std::map<std::string, int>{{"CurrentLevel", 106}, {"LevelNumber", 105}} : seen);
    game.untilLive();
    EXPECT_EQ(game.label("Caption").empty(), run == 1);
    game.play(moves, 0.6);
    game.wait(0.5);
    states[run] = boardState(game);
  }
  EXPECT_EQ(states[0], states[1]);
  EXPECT_NE(states[0].find("win 106"), std::string::npos);
}

}  // namespace

namespace {

TEST(TeleportPads, ThePairIsDrawnAlike) {
  // Level 62 holds a pair, above and below the ice.
  scenario::Game game(shippedAssets(), {{"CurrentLevel", 62}, {"LevelNumber", 61}});
  game.untilLive();
  const std::vector<rt::ObjectId> one = game.tagged("Teleport1"), two = game.tagged("Teleport2");
  ASSERT_EQ(one.size(), 1u);
  ASSERT_EQ(two.size(), 1u);
  const rt::Assets& a = game.world.assets();
  const rt::Image& p1 = a.images[game.world.get(one[0])->sprite.image];
  const rt::Image& p2 = a.images[game.world.get(two[0])->sprite.image];
  EXPECT_EQ(p1.pixels, p2.pixels);
}

}  // namespace
