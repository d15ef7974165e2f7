// Hits on the heroine and defeat: which contacts hurt, the road to the game-over view, its two
// messages and the choices it offers, two hits in one turn, and the fall through ice.
#include <gtest/gtest.h>

#include <algorithm>

#include "enemies_board.h"

using enemies_test::Board;
using enemies_test::Cell;

namespace {

bool shown(const Board& b, const char* name) {
  return b.world.activeInHierarchy(b.world.find(name));
}
// A message or button of the view: shown within it, whether or not the view is open.
bool set(const Board& b, const char* name) {
  return b.world.get(b.world.find(name))->active;
}

int times(const std::vector<int>& sounds, int effect) {
  return static_cast<int>(std::count(sounds.begin(), sounds.end(), effect));
}

bool shakes(const Board& b, rt::ObjectId id) {
  for (const rt::Tween& t : b.world.tweens())
    if (t.target == id && t.kind == rt::TweenKind::Shake && !t.dead) return true;
  return false;
}

TEST(Hit, ContactHurtsOnlyAfterTheMonsterActed) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    const char* swipes;
    int kind;
    bool hit;
    bool monsterStays;
  };
  // Jars on both sides let her spend a turn where she stands (a bump).
  const Case cases[] = {
      {"a walker acting onto her cell",
       {"0 0 0 0 0 0 0 0 0", "0 0 0 0 0 0 0 0 0", "0 0 0 0 14 0 0 0 0", "0 0 0 30 3 30 0 0 2"},
       "WE",
       2,
       true,
       false},
      {"a ghost acting onto her cell",
       {"0 0 0 0 0 0 0 0 0", "0 0 0 0 0 0 0 0 0", "0 0 0 0 41 0 0 0 0", "0 0 0 30 3 30 0 0 2"},
       "WE",
       20,
       true,
       true},
      {"she steps onto a flashing ghost",
       {"0 0 0 0 0 0 0 0 0", "0 0 0 0 0 0 0 0 0", "0 0 30 3 41 0 0 0 2", "0 0 0 0 0 0 0 0 0"},
       "WE",
       20,
       false,
       true},
      {"a shot flies into her as she steps into its way",
       {"0 0 0 0 0 0 0 0 0", "0 0 0 0 23 0 0 0 0", "0 0 0 0 1 0 0 0 0", "0 0 0 3 1 0 0 0 2"},
       "EWE",
       19,
       true,
       true},
      {"a shot reaching her mid-bump is ignored",
       {"0 0 0 0 0 0 0 0 0", "0 0 0 0 0 0 0 0 0", "0 0 0 0 23 0 0 0 0", "0 0 0 30 3 30 0 0 2"},
       "WE",
       19,
       false,
       true},
  };
  for (const Case& c : cases) {
    Board b(c.rows);
    b.turns(c.swipes);
    rt::ObjectId m = b.monsterOfKind(c.kind);
    EXPECT_EQ(b.g().playerdead, c.hit) << c.name;
    EXPECT_EQ(b.world.settings().get("losestreak"), c.hit ? 1 : 0) << c.name;
    EXPECT_EQ(static_cast<bool>(m), c.monsterStays) << c.name;
  }
}

// Steps frames until `done` holds; the virtual seconds that took.
template <class F>
double until(Board& b, F done, double limit = 5) {
  for (int i = 0; i < limit * 60; ++i) {
    if (done()) return i / 60.0;
    b.frames(1);
  }
  ADD_FAILURE() << "never happened";
  return limit;
}

TEST(GameOver, TheViewOpensLaterWithTheMessageOfTheDefeat) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    int moves;
    const char* message;
    const char* hidden;
    Cell last;  // where she falls
  };
  const Case cases[] = {
      {"hit by a rising spike trap",
       {"0 0 0 0 0 0 0 0 0", "0 3 18 1 0 0 0 0 2"},
       5,
       "GameOverText",
       "OutOfMovesText",
       {2, -1}},
      {"out of moves",
       {"0 0 0 0 0 0 0 0 0", "0 3 1 1 0 0 0 0 2"},
       2,
       "OutOfMovesText",
       "GameOverText",
       {3, -1}},
  };
  for (const Case& c : cases) {
    Board b(c.rows, c.moves);
    if (c.moves == 2) b.turn('E');
    b.takeSounds();
    b.swipe('E');
    until(b, [&] { return b.world.settings().get("losestreak") == 1; });
    // GameOver has just run.
    EXPECT_TRUE(b.g().playerdead) << c.name;
    EXPECT_EQ(b.g().movesRemaining, c.moves == 2 ? 1 : 5) << c.name;  // the last move is given back
    EXPECT_TRUE(shakes(b, b.world.camera().object)) << c.name;
    EXPECT_TRUE(shakes(b, b.player())) << c.name;
    EXPECT_EQ(times(b.takeSounds(), 1), 1) << c.name;
    EXPECT_EQ(b.world.takePulses().size(), 1u) << c.name;  // the phone's vibration
    EXPECT_TRUE(set(b, c.message)) << c.name;
    EXPECT_FALSE(set(b, c.hidden)) << c.name;
    EXPECT_FALSE(shown(b, "GameOverMenu")) << c.name;

    double open = until(b, [&] { return shown(b, "GameOverMenu"); });
    EXPECT_NEAR(open, 1.2, 1.5 / 60) << c.name;
    EXPECT_TRUE(shown(b, "BGLayer")) << c.name;
    EXPECT_EQ(b.world.selected(), b.world.find("gameoverbutton")) << c.name;
    EXPECT_EQ(times(b.takeSounds(), 4), 1) << c.name;
    EXPECT_FLOAT_EQ(b.world.get(b.world.find("Player"))->rotation, 90) << c.name;
    b.wait(0.2);
    EXPECT_FLOAT_EQ(b.world.get(b.world.find("GameOverMenu"))->color.a, 1) << c.name;
    b.swipe('W');  // refused: she is down
    EXPECT_EQ(b.her(), c.last) << c.name;
  }
}

TEST(GameOver, TheViewOffersNextOnACompletedLevelAndSkipFromTheThirdDefeat) {
  struct Case {
    bool hard;
    int passedNormal, passedHard;  // the highest completed level of each mode
    int streakBefore;
    bool skip, next;
  };
  const Case cases[] = {
      {false, 0, 0, 0, false, false}, {false, 0, 0, 1, false, false}, {false, 0, 0, 2, true, false},
      {false, 1, 0, 0, false, true},  {false, 3, 0, 5, false, true},  {true, 1, 0, 0, false, false},
      {true, 0, 1, 2, false, true},   {true, 1, 0, 2, true, false},
  };
  for (const Case& c : cases) {
    Board b({"0 0 0 0 0 0 0 0 0", "0 3 1 1 0 0 0 0 2"}, 2, 1,
            {{"LevelNumber", c.passedNormal},
             {"LevelNumberb", c.passedHard},
             {"losestreak", c.streakBefore}});
    b.g().challenge = c.hard;
    b.turn('E');
    b.swipe('E');  // the last move, not onto the exit
    until(b, [&] { return shown(b, "GameOverMenu"); });
    std::string name = std::string(c.hard ? "hard" : "normal") + ", passed " +
                       std::to_string(c.hard ? c.passedHard : c.passedNormal) + ", streak " +
                       std::to_string(c.streakBefore);
    EXPECT_EQ(b.world.settings().get("losestreak"), c.streakBefore + 1) << name;
    EXPECT_EQ(shown(b, "skipbutton"), c.skip) << name;
    EXPECT_EQ(shown(b, "nextbutton"), c.next) << name;
    EXPECT_EQ(shown(b, "skipbuttonshadow"), c.skip || c.next) << name;
  }
}

TEST(GameOver, TwoMonstersReachingHerInOneTurnAreTwoDefeats) {
  Board b({"0 0 0 0 0 0 0 0 0", "0 0 0 0 0 0 0 0 0", "0 0 0 0 14 0 0 0 0", "0 0 0 30 3 30 0 0 2",
           "0 0 0 0 16 0 0 0 0"});
  b.takeSounds();
  b.turns("WE");
  b.wait(2);
  EXPECT_EQ(b.world.settings().get("losestreak"), 2);
  std::vector<int> sounds = b.takeSounds();
  EXPECT_EQ(times(sounds, 1), 2);
  EXPECT_EQ(times(sounds, 4), 2);  // the view opens twice
  EXPECT_EQ(b.g().movesRemaining, 18 + 2);
}

TEST(GameOver, AFallThroughIceShrinksHerWithoutFlashOrShakeOfTheCamera) {
  Board b({"0 0 0 0 0 0 0 0 0", "0 3 29 1 0 0 0 0 2"}, 5);
  b.swipe('E');
  until(b, [&] { return b.world.settings().get("losestreak") == 1; });
  // GameOver2 has just run.
  EXPECT_TRUE(set(b, "GameOverText"));
  EXPECT_FALSE(set(b, "OutOfMovesText"));
  EXPECT_FALSE(shakes(b, b.world.camera().object));
  EXPECT_TRUE(shakes(b, b.player()));
  EXPECT_EQ(b.g().movesRemaining, 4);
  b.wait(1.1);
  EXPECT_NEAR(b.world.get(b.player())->scale.x, 0, 1e-3);
  b.wait(0.15);  // 1.25 s
  EXPECT_TRUE(shown(b, "GameOverMenu"));
  EXPECT_NEAR(b.world.get(b.player())->scale.x, 0, 1e-3);
  b.wait(0.1);  // 1.35 s
  EXPECT_FLOAT_EQ(b.world.get(b.player())->scale.x, 2);
  EXPECT_FLOAT_EQ(b.world.get(b.player())->scale.y, 2);
}

// A restart pressed during the fall cuts the defeat short: the view that was still to come stays
// shut on the rebuilt level, which takes swipes again.
TEST(GameOver, ARestartBeforeTheViewOpensLeavesItShut) {
  Board b({"0 0 0 0 0 0 0 0 0", "0 3 18 1 0 0 0 0 2"}, 5);
  b.swipe('E');  // onto a trap that rises under her
  until(b, [&] { return b.world.settings().get("losestreak") == 1; });
  b.world.press(b.world.find("RefreshButton"));
  b.wait(3);
  EXPECT_TRUE(b.g().levelstart);
  EXPECT_FALSE(b.g().playerdead);
  EXPECT_FALSE(shown(b, "GameOverMenu"));
  EXPECT_FALSE(shown(b, "BGLayer"));
}

// Her shake at a fall starts while her step has not quite ended. Whatever the shake's jitter (it
// differs from seed to seed), her body does not touch the cell she came from again: one fall is
// one defeat, and the tile she left does not fire a second time.
TEST(GameOver, AFallIsOneDefeatAndTheTileSheLeftDoesNotFireAgain) {
  struct Case {
    const char* left;  // what she stepped off onto the breaking ice
    std::string row;
    int sound;  // the sound of that tile firing
  };
  const Case cases[] = {
      {"cracked ice", "0 3 28 29 1 0 0 0 2", 19},
      {"a torch", "0 3 4 29 1 0 0 0 2", 11},  // put out again, the exit shuts
      {"a floor switch", "0 3 7 29 1 10 1 1 2", 9},
      {"a teleport pad", "0 3 5 1 6 29 1 1 2", 2},  // she arrives on the second pad
  };
  for (const Case& c : cases)
    for (std::uint64_t seed = 1; seed <= 64; ++seed) {
      SCOPED_TRACE(std::string(c.left) + ", seed " + std::to_string(seed));
      Board b({"0 0 0 0 0 0 0 0 0", c.row}, 5, seed);
      b.turn('E');
      b.takeSounds();
      b.swipe('E');  // onto the breaking ice
      b.wait(2);
      EXPECT_EQ(b.world.settings().get("losestreak"), 1);
      std::vector<int> sounds = b.takeSounds();
      EXPECT_EQ(times(sounds, 1), 1) << "one defeat";
      EXPECT_EQ(times(sounds, 4), 1) << "the view opens once";
      EXPECT_EQ(times(sounds, c.sound), 0) << c.left << " fired again";
      int broken = 0;
      for (rt::ObjectId ice : b.tagged("Ice")) broken += b.at(ice).x > 50;
      EXPECT_EQ(broken, 1) << "one broken tile";
      if (HasFailure()) return;
    }
}
}  // namespace
