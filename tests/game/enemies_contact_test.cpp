// Struck monsters fly off and burst; monsters crash into walls and the exit; raised spikes kill
// the walkers and chasers that walk onto them; shots from wall cannons on level 50.
#include <gtest/gtest.h>

#include <algorithm>

#include "enemies_board.h"

using enemies_test::Board;
using enemies_test::Cell;

namespace {

int explosions(const Board& b) {
  int n = 0;
  for (rt::ObjectId id : b.world.objects()) n += b.world.get(id)->templateName == "Explosion";
  return n;
}

bool heard(Board& b, int effect) {
  std::vector<int> s = b.takeSounds();
  return std::find(s.begin(), s.end(), effect) != s.end();
}

bool cameraShakes(const Board& b) {
  for (const rt::Tween& t : b.world.tweens())
    if (t.target == b.world.camera().object && t.kind == rt::TweenKind::Shake && !t.dead)
      return true;
  return false;
}

TEST(Strike, TheMonsterFliesAwayFromHerAndBurstsAtTheWall) {
  struct Case {
    const char* code;
    char side;   // where it stands next to her, and so the way she swipes
    int struck;  // its struck sprite, from the controller's table
  };
  const Case cases[] = {{"13", 'N', 30}, {"14", 'E', 30}, {"15", 'S', 30}, {"16", 'W', 30},
                        {"20", 'S', 29}, {"25", 'W', 31}, {"26", 'N', 32}, {"42", 'E', 44}};
  for (const Case& c : cases) {
    // A room of floor from (2, -2) to (6, -6), the heroine in its middle.
    std::vector<std::string> rows(9, "0 0 0 0 0 0 0 0 0");
    for (int r = 2; r <= 6; ++r) rows[r] = "0 0 1 1 1 1 1 0 0";
    rows[8] = "0 0 0 0 0 0 0 0 2";
    Cell next{4 + (c.side == 'E') - (c.side == 'W'), -4 + (c.side == 'N') - (c.side == 'S')};
    rows[4] = "0 0 1 1 3 1 1 0 0";
    rows[-next.y].replace(2 * next.x, 1, c.code);
    Board b(rows);
    rt::ObjectId m = b.monsterAt(next);
    ASSERT_TRUE(m) << c.code << c.side;
    b.takeSounds();

    b.swipe(c.side);
    const game::EnemyScript* e = b.monster(m);
    ASSERT_TRUE(e) << c.code;
    int dir = std::string("NESW").find(c.side) + 1;
    EXPECT_TRUE(e->dying) << c.code;
    EXPECT_EQ(e->dyingdirection, dir) << c.code;
    EXPECT_EQ(b.sprite(m), b.wallsprite(c.struck)) << c.code;
    EXPECT_TRUE(heard(b, 7)) << c.code;
    EXPECT_EQ(b.world.takePulses().size(), 1u) << c.code;  // the phone's vibration

    b.frames(3);  // 10 cells a second, clear of her lunge
    ASSERT_TRUE(b.world.alive(m)) << c.code << ": removed by her lunge instead of flying";
    rt::Vec3 moved = b.at(m) - rt::Vec3{static_cast<float>(next.x), static_cast<float>(next.y), 0};
    EXPECT_GT(moved.x * (c.side == 'E') - moved.x * (c.side == 'W') + moved.y * (c.side == 'N') -
                  moved.y * (c.side == 'S'),
              0.3f)
        << c.code;
    EXPECT_GT(b.pendingFor(m), 0) << c.code;  // its white flash keeps ticking

    b.wait(0.25);  // two cells to the wall
    EXPECT_FALSE(b.world.alive(m)) << c.code;
    EXPECT_EQ(b.pendingFor(m), 0) << c.code;
    EXPECT_EQ(explosions(b), 3) << c.code;
    EXPECT_TRUE(heard(b, 14)) << c.code;
    EXPECT_TRUE(cameraShakes(b)) << c.code;
    b.wait(0.6);
    EXPECT_EQ(explosions(b), 0) << c.code;
  }
}

TEST(Strike, AtAnOpenEdgeOfTheBoardTheMonsterBurstsWhereTheWallWouldBe) {
  // A floor cell on the board's edge (in column 8, as on some shipped boards) has no wall beyond
  // it: a monster struck off it bursts where one would stand instead of flying on forever.
  struct Case {
    char side;
    Cell edge;  // the monster's cell on the edge; she stands next to it, inwards
  };
  const Case cases[] = {{'N', {4, 0}}, {'E', {8, -4}}, {'S', {4, -8}}, {'W', {0, -4}}};
  for (const Case& c : cases) {
    std::vector<std::string> rows(9, "0 0 0 0 0 0 0 0 0");
    for (int r = 2; r <= 6; ++r) rows[r] = "0 0 1 1 1 1 1 0 0";
    rows[2].replace(4, 1, "2");
    // Floor from the room out to the edge.
    for (Cell at = c.edge; at.x < 2 || at.x > 6 || at.y > -2 || at.y < -6;
         at = {at.x + (at.x < 4) - (at.x > 4), at.y + (at.y < -4) - (at.y > -4)})
      rows[-at.y].replace(2 * at.x, 1, "1");
    Cell she{c.edge.x - (c.side == 'E') + (c.side == 'W'),
             c.edge.y + (c.side == 'S') - (c.side == 'N')};
    rows[-she.y].replace(2 * she.x, 1, "3");
    rows[-c.edge.y].replace(2 * c.edge.x, 1, "13");
    Board b(rows);
    ASSERT_EQ(b.her(), she) << c.side;
    rt::ObjectId m = b.monsterAt(c.edge);
    ASSERT_TRUE(m) << c.side;
    b.takeSounds();

    b.swipe(c.side);
    ASSERT_TRUE(b.monster(m) && b.monster(m)->dying) << c.side;
    b.wait(0.25);  // half a cell to where the wall would be
    EXPECT_FALSE(b.world.alive(m)) << c.side << ": flew off the board";
    EXPECT_EQ(explosions(b), 3) << c.side;
    EXPECT_TRUE(heard(b, 14)) << c.side;
    b.wait(0.4);
    b.turn("SWNE"[std::string("NESW").find(c.side)]);  // back inwards: play goes on
    EXPECT_EQ(b.g().movesRemaining, 18) << c.side;
  }
}

TEST(Crash, WallsAndTheExitStopMonstersByKind) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    int kind;
    int phases;
    bool survives;
    int bursts;
  };
  const Case cases[] = {
      {"a walker walks into the open exit",
       {"0 0 0 0 0 0 0 0 0", "0 2 13 0 0 0 3 1 0"},
       1,
       2,
       false,
       3},
      {"a chaser walks into the open exit on its way to her",
       {"0 0 0 0 3 0 0 0 0", "0 0 0 0 2 0 0 0 0", "0 0 0 0 20 0 0 0 0"},
       8,
       1,
       false,
       3},
      {"a blind chaser walks into a wall",
       {"0 0 0 0 3 0 0 0 2", "0 0 0 0 0 0 0 0 0", "0 0 0 0 26 0 0 0 0"},
       18,
       2,
       false,
       3},
      {"a ghost stands on the open exit",
       {"0 0 0 0 3 0 0 0 0", "0 0 0 0 2 0 0 0 0", "0 0 0 0 41 0 0 0 0"},
       20,
       2,
       true,
       0},
  };
  for (const Case& c : cases) {
    Board b(c.rows);
    rt::ObjectId m = b.monsterOfKind(c.kind);
    ASSERT_TRUE(m) << c.name;
    b.takeSounds();
    for (int i = 0; i < c.phases; ++i) b.mainPhase();
    EXPECT_EQ(b.world.alive(m), c.survives) << c.name;
    EXPECT_EQ(explosions(b), c.bursts) << c.name;
    EXPECT_EQ(heard(b, 14), c.bursts > 0) << c.name;
  }
}

TEST(Crash, AShotVanishesInTheFirstWallWithoutABurst) {
  // A cannon firing east: its shot flies two cells, then meets the wall.
  Board b({"0 0 0 0 0 0 0 0 0", "0 0 0 0 0 0 0 0 0", "0 22 1 1 0 0 0 0 0", "0 0 0 0 0 0 0 0 0",
           "0 0 0 0 0 0 0 0 0", "0 0 0 0 0 0 0 0 0", "0 0 0 0 0 0 0 0 0", "0 0 0 0 0 0 0 0 0",
           "0 3 1 0 0 0 0 0 2"});
  b.turns("EW");
  ASSERT_EQ(b.count(19), 1);
  rt::ObjectId shot = b.monsterOfKind(19);
  b.turns("E");
  EXPECT_EQ(b.cell(shot), (Cell{3, -2}));
  b.takeSounds();
  b.swipe('W');
  b.wait(0.3);
  EXPECT_FALSE(b.world.alive(shot));
  EXPECT_EQ(explosions(b), 0);
  EXPECT_FALSE(heard(b, 14));
}

TEST(Spikes, ARaisedTrapKillsWalkersAndChasersThatStepOn) {
  struct Case {
    const char* monster;
    const char* trap;
    int phases;
    bool dies;
  };
  // The monster above the trap, the heroine below: each walks onto the trap on its first
  // acting turn; 17 rises on its second turn, 18 on its first, 19 on its third.
  const Case cases[] = {
      {"14", "17", 2, true},   // walker
      {"20", "18", 1, true},   // chaser
      {"26", "17", 2, true},   // blind chaser
      {"42", "17", 2, false},  // slow chaser
      {"41", "17", 2, false},  // ghost
      {"14", "19", 3, false},  // already on it when it rises
  };
  for (const Case& c : cases) {
    Board b({"0 0 0 0 0 0 0 0 0", "0 0 0 0 0 0 0 0 0",
             std::string("0 0 0 0 ") + c.monster + " 0 0 0 0",
             std::string("0 0 0 0 ") + c.trap + " 0 0 0 0", "0 0 0 0 1 0 0 0 0",
             "0 0 0 0 1 0 0 0 0", "0 0 0 0 3 0 0 0 2"});
    rt::ObjectId m = b.monsterAt({4, -2});
    ASSERT_TRUE(m) << c.monster << " on " << c.trap;
    b.takeSounds();
    for (int i = 0; i < c.phases; ++i) b.mainPhase();
    EXPECT_EQ(b.world.alive(m), !c.dies) << c.monster << " on " << c.trap;
    EXPECT_EQ(heard(b, 14), c.dies) << c.monster << " on " << c.trap;
    if (!c.dies) {
      EXPECT_EQ(b.cell(m), (Cell{4, -3})) << c.monster << " on " << c.trap;
    }
  }
}

TEST(WallCannon, LevelFiftyFiresThroughItsOwnWall) {
  for (std::uint64_t seed : {1u, 2u}) {
    Board b(50, seed);
    ASSERT_EQ(b.g().LevelNumber, 50);
    std::vector<rt::ObjectId> cannons;
    for (rt::ObjectId id : b.monsters())
      if (b.monster(id)->enemytype == 15) cannons.push_back(id);
    ASSERT_EQ(cannons.size(), 2u);
    b.turn('E');
    EXPECT_EQ(b.count(19), 0) << seed;
    b.turn('W');
    ASSERT_EQ(b.count(19), 2) << seed;
    // The diagonal chasers pass wall corners without touching them.
    EXPECT_EQ(b.count(17), 11) << seed;
    for (int t = 0; t < 2; ++t) {
      std::vector<Cell> shots;
      for (rt::ObjectId id : b.monsters())
        if (b.monster(id)->enemytype == 19) shots.push_back(b.cell(id));
      std::sort(shots.begin(), shots.end(), [](Cell a, Cell c) { return a.x < c.x; });
      ASSERT_EQ(shots.size(), 2u) << seed << ", turn " << t + 2;
      EXPECT_EQ(shots[0], (Cell{3, -1 - t})) << seed;
      EXPECT_EQ(shots[1], (Cell{5, -1 - t})) << seed;
      if (b.g().playerdead) break;
      b.turn(t % 2 ? 'W' : 'E');
    }
  }
}

}  // namespace
