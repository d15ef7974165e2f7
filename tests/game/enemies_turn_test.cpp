// Each kind of monster over a few turns: walkers, spike traps, the four chasers, the ghost,
// cannons and their shots.
#include <gtest/gtest.h>

#include <algorithm>

#include "enemies_board.h"

using enemies_test::Board;
using enemies_test::Cell;

namespace {

// The heroine's corridor along the bottom row: she steps east and back, a move every turn.
const char* kCorridor = "0 3 1 0 0 0 0 0 2";

std::string name(Cell c) {
  return "(" + std::to_string(c.x) + "," + std::to_string(c.y) + ")";
}

std::vector<std::string> sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

// The cells of every monster of a kind, sorted.
std::vector<std::string> cellsOf(Board& b, int kind) {
  std::vector<std::string> out;
  for (rt::ObjectId id : b.monsters())
    if (b.monster(id)->enemytype == kind) out.push_back(name(b.cell(id)));
  return sorted(out);
}

TEST(Walker, TurnsLeftAtObstaclesAndMovesEveryOtherTurn) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    Cell start;
    std::vector<Cell> after;  // its cell after each turn
    int direction;            // after the last turn
  };
  const Case cases[] = {
      {"walls west and south: turns to face east, then walks east",
       {"0 0 0 0 0 0 0 0 0", "0 0 0 0 0 0 0 0 0", "0 13 1 1 1 0 0 0 0"},
       {1, -2},
       {{1, -2}, {2, -2}, {2, -2}, {3, -2}},
       3},
      {"a jar stops it, ice and another monster do not",
       {"0 0 0 0 0 0 0 0 0", "0 0 0 0 0 0 0 0 0", "0 30 13 0 0 0 0 0 0", "0 0 27 0 0 0 0 0 0",
        "0 0 14 0 0 0 0 0 0", "0 0 1 0 0 0 0 0 0"},
       {2, -2},
       {{2, -2}, {2, -3}, {2, -3}, {2, -4}},
       2},
      {"boxed in: stays, facing the way it faced",
       {"0 0 0 0 0 0 0 0 0", "0 0 0 0 0 0 0 0 0", "0 0 15 0 0 0 0 0 0"},
       {2, -2},
       {{2, -2}, {2, -2}, {2, -2}, {2, -2}},
       3},
  };
  for (const Case& c : cases) {
    std::vector<std::string> rows = c.rows;
    rows.resize(8, "0 0 0 0 0 0 0 0 0");
    rows.push_back(kCorridor);
    Board b(rows);
    rt::ObjectId w = b.monsterAt(c.start);
    ASSERT_TRUE(w) << c.name;
    for (std::size_t t = 0; t < c.after.size(); ++t) {
      b.turn(t % 2 ? 'W' : 'E');
      EXPECT_EQ(b.cell(w), c.after[t]) << c.name << ", turn " << t + 1;
      if (t == 0 && std::string(c.name).rfind("walls", 0) == 0) {
        // West and south found blocked stay cleared until the walker moves.
        const auto& m = b.monster(w)->canmove;
        EXPECT_FALSE(m[1]);
        EXPECT_FALSE(m[2]);
        EXPECT_TRUE(m[3]);
      }
    }
    EXPECT_EQ(b.monster(w)->direction, c.direction) << c.name;
    for (int m : {1, 2, 3, 4}) EXPECT_TRUE(b.monster(w)->canmove[m]) << c.name;
  }
}

TEST(Walker, KindTwoPulsesOnceItHasAppeared) {
  Board b({"0 0 0 0 0 0 0 0 0", "0 14 13 0 0 0 0 0 0", "0 1 1 0 0 0 0 0 0", kCorridor});
  rt::ObjectId pulsing = b.monsterAt({1, -1}), still = b.monsterAt({2, -1});
  float low = 9, high = 0;
  for (int f = 0; f < 90; ++f) {
    b.frames(1);
    float s = b.world.get(pulsing)->scale.x;
    low = std::min(low, s);
    high = std::max(high, s);
    EXPECT_FLOAT_EQ(b.world.get(still)->scale.x, 2);
  }
  EXPECT_GT(low, 1.99f);
  EXPECT_LE(high, 2.1f);
  EXPECT_GT(high, 2.09f);
}

TEST(SpikeTrap, ThreeTurnCycleByKind) {
  // Lowered (L), about to rise and flashing (R), raised (U); each kind starts elsewhere in it.
  Board b({"0 0 0 0 0 0 0 0 0", "0 17 0 18 0 19 0 0 0", "0 0 0 0 0 0 0 0 0", "0 0 0 0 0 0 0 0 0",
           "0 0 0 0 0 0 0 0 0", "0 0 0 0 0 0 0 0 0", "0 0 0 0 0 0 0 0 0", "0 0 0 0 0 0 0 0 0",
           kCorridor});
  struct Case {
    int kind;
    Cell at;
    const char* cycle;  // after turns 1 to 4
  };
  const Case cases[] = {{5, {1, -1}, "RULR"}, {6, {3, -1}, "ULRU"}, {7, {5, -1}, "LRUL"}};
  const std::map<char, std::string> look = {
      {'L', "enemysprites/2"}, {'R', "enemysprites/3"}, {'U', "enemysprites/4"}};
  for (int t = 0; t < 4; ++t) {
    b.turn(t % 2 ? 'W' : 'E');
    for (const Case& c : cases) {
      rt::ObjectId trap = b.monsterAt(c.at);
      char want = c.cycle[t];
      EXPECT_EQ(b.sprite(trap), look.at(want)) << "kind " << c.kind << ", turn " << t + 1;
      EXPECT_EQ(b.monster(trap)->spikeUp, want == 'U') << "kind " << c.kind << ", turn " << t + 1;
      EXPECT_EQ(b.monster(trap)->LitBool, want == 'R') << "kind " << c.kind << ", turn " << t + 1;
    }
  }
}

TEST(SpikeTrap, HurtsHerOnlyWhenItRisesUnderHer) {
  struct Case {
    const char* trap;
    bool hit;
  };
  // She steps onto the trap with her first move, and the trap then takes its first turn.
  for (Case c : {Case{"18", true}, {"17", false}, {"19", false}}) {
    Board b({"0 0 0 0 0 0 0 0 0", std::string("0 3 ") + c.trap + " 1 0 0 0 0 2"});
    b.turn('E');
    EXPECT_EQ(b.her(), (Cell{2, -1})) << c.trap;
    EXPECT_EQ(b.g().playerdead, c.hit) << c.trap;
  }
}

// The chasers aim at her where she stands; each case runs the main phase on its own.
TEST(Chaser, AimsAtHerAndFallsBackSideways) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    std::uint64_t draw;  // the game stream's seed before the phase; 0 leaves it
    Cell to;
    int movecount;
    int draws;  // numbers the phase took from the game stream
  };
  const Case cases[] = {
      {"straight south",
       {"0 0 0 0 0 0 0 0 0", "0 0 0 0 20 0 0 0 0", "0 0 0 0 1 0 0 0 0", "0 0 0 0 1 0 0 0 0",
        "0 0 0 0 3 0 0 0 2"},
       0,
       {4, -2},
       2,
       0},
      {"exactly diagonal: north wins over east",
       {"0 0 0 0 0 0 0 0 0", "0 0 0 0 0 0 0 0 0", "0 1 1 1 3 0 0 0 0", "0 1 1 1 1 0 0 0 0",
        "0 1 20 1 1 0 0 0 2"},
       0,
       {2, -3},
       2,
       0},
      // Seed 3 draws 0.06 first: west. Seed 5 draws 0.95: east.
      {"aim blocked, west drawn: moves west",
       {"0 0 0 0 0 0 0 0 0", "0 0 0 1 20 1 0 0 0", "0 0 0 0 0 0 0 0 0", "0 0 0 0 3 0 0 0 2"},
       3,
       {3, -1},
       2,
       1},
      {"aim blocked, east drawn: moves east, the outer turn meets east again",
       {"0 0 0 0 0 0 0 0 0", "0 0 0 1 20 1 0 0 0", "0 0 0 0 0 0 0 0 0", "0 0 0 0 3 0 0 0 2"},
       5,
       {5, -1},
       1,
       1},
      {"aim and the drawn side blocked: stays",
       {"0 0 0 0 0 0 0 0 0", "0 0 0 0 20 1 0 0 0", "0 0 0 0 0 0 0 0 0", "0 0 0 0 3 0 0 0 2"},
       3,
       {4, -1},
       1,
       1},
      // Aim west. Seed 1 draws 0.79 (south, blocked), then 0.08 (north).
      {"west blocked, south drawn and blocked, then north",
       {"0 0 0 0 0 0 0 0 0", "0 0 0 0 1 0 0 0 0", "0 3 0 0 20 0 0 0 2"},
       1,
       {4, -1},
       1,
       2},
      {"every way blocked: three tries, then it stays",
       {"0 0 0 0 0 0 0 0 0", "0 0 0 0 0 0 0 0 0", "0 3 0 0 20 1 0 0 2"},
       1,
       {4, -2},
       1,
       3},
  };
  for (const Case& c : cases) {
    Board b(c.rows);
    rt::ObjectId m = b.monsterOfKind(8);
    ASSERT_TRUE(m) << c.name;
    if (c.draw) b.world.gameRandom().reseed(c.draw);
    rt::Random expected = b.world.gameRandom();
    for (int i = 0; i < c.draws; ++i) expected.next();
    b.mainPhase();
    EXPECT_EQ(b.cell(m), c.to) << c.name;
    EXPECT_EQ(b.monster(m)->movecount, c.movecount) << c.name;
    EXPECT_TRUE(b.world.gameRandom() == expected) << c.name;
    EXPECT_TRUE(b.monster(m)->LitBool) << c.name;  // the chaser flashes for good
  }
}

TEST(Chaser, SlowDiagonalBlindAndGhostKinds) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    int kind;
    std::uint64_t draw;
    std::vector<Cell> after;  // its cell after each main phase; none left: it crashed
    std::vector<int> movecount;
  };
  const Case cases[] = {
      {"diagonal, heroine straight north: north-east wins",
       {"0 0 0 0 0 0 0 0 0", "0 0 0 0 3 0 0 0 2", "0 0 0 1 1 1 0 0 0", "0 0 0 1 1 1 0 0 0",
        "0 0 0 0 25 0 0 0 0"},
       17,
       0,
       {{5, -3}, {4, -2}},
       {2, 2}},
      {"diagonal with its aim blocked stays",
       {"0 0 0 0 0 0 0 0 0", "0 0 0 0 0 0 3 0 2", "0 0 0 0 0 30 0 0 0", "0 0 0 0 25 0 0 0 0"},
       17,
       0,
       {{4, -3}, {4, -3}},
       {1, 1}},
      {"blind chaser walks over a jar",
       {"0 0 0 0 3 0 0 0 2", "0 0 0 0 30 0 0 0 0", "0 0 0 0 1 0 0 0 0", "0 0 0 0 26 0 0 0 0"},
       18,
       0,
       {{4, -3}, {4, -2}, {4, -2}, {4, -1}},
       {1, 2, 1, 2}},
      {"blind chaser under a wall, heroine beyond it: walks in and crashes",
       {"0 0 0 0 3 0 0 0 2", "0 0 0 0 1 0 0 0 0", "0 0 0 0 0 0 0 0 0", "0 0 0 0 26 0 0 0 0"},
       18,
       0,
       {{4, -3}},
       {1}},
      {"ghost moves every other turn",
       {"0 0 0 0 3 0 0 0 2", "0 0 0 0 1 0 0 0 0", "0 0 0 0 1 0 0 0 0", "0 0 0 0 41 0 0 0 0"},
       20,
       0,
       {{4, -3}, {4, -2}, {4, -2}},
       {1, 2, 1}},
      // Seed 3 draws west, which is walled too.
      {"slow chaser, aim and side blocked on its acting turn: stays and stops flashing",
       {"0 0 0 0 3 0 0 0 2", "0 0 0 0 0 0 0 0 0", "0 0 0 0 42 0 0 0 0"},
       21,
       3,
       {{4, -2}, {4, -2}, {4, -2}},
       {1, 2, 1}},
  };
  for (const Case& c : cases) {
    Board b(c.rows);
    rt::ObjectId m = b.monsterOfKind(c.kind);
    ASSERT_TRUE(m) << c.name;
    if (c.draw) b.world.gameRandom().reseed(c.draw);
    for (std::size_t t = 0; t < c.after.size() + 1; ++t) {
      b.mainPhase();
      if (t == c.after.size()) {
        if (std::string(c.name).find("crashes") != std::string::npos) {
          EXPECT_FALSE(b.world.alive(m)) << c.name;
        }
        break;
      }
      ASSERT_TRUE(b.world.alive(m)) << c.name << ", phase " << t + 1;
      EXPECT_EQ(b.cell(m), c.after[t]) << c.name << ", phase " << t + 1;
      EXPECT_EQ(b.monster(m)->movecount, c.movecount[t]) << c.name << ", phase " << t + 1;
      if (c.kind != 17) {
        EXPECT_EQ(b.monster(m)->LitBool, c.movecount[t] == 1) << c.name;
      }
    }
  }
}

TEST(Cannon, FiresEveryOtherTurnAndItsShotFliesUntilAWall) {
  // A cross of floor with arms two cells long around (4, -4); a cannon stands in its middle, a
  // wall cannon in the wall at the end of an arm.
  auto floor = [](Cell c) {
    return (c.x == 4 && c.y <= -2 && c.y >= -6) || (c.y == -4 && c.x >= 2 && c.x <= 6);
  };
  struct Case {
    const char* code;
    Cell at, step;
  };
  const Case cases[] = {{"21", {4, -4}, {0, 1}},  {"22", {4, -4}, {1, 0}}, {"23", {4, -4}, {0, -1}},
                        {"24", {4, -4}, {-1, 0}}, {"77", {4, -7}, {0, 1}}, {"78", {1, -4}, {1, 0}},
                        {"79", {4, -1}, {0, -1}}, {"80", {7, -4}, {-1, 0}}};
  for (const Case& c : cases) {
    std::vector<std::string> rows;
    for (int r = 0; r < 8; ++r) {
      std::string row;
      for (int x = 0; x < 9; ++x) {
        Cell here{x, -r};
        row += here == c.at ? c.code : floor(here) ? "1" : "0";
        row += x < 8 ? " " : "";
      }
      rows.push_back(row);
    }
    rows.push_back(kCorridor);
    Board b(rows);
    rt::ObjectId cannon = b.monsterAt(c.at);
    ASSERT_TRUE(cannon) << c.code;
    b.takeSounds();
    for (int t = 1; t <= 6; ++t) {
      b.turn(t % 2 ? 'E' : 'W');
      // Fired on turns 2, 4, 6; each shot moves a cell at once and a cell every turn after,
      // until it enters a wall.
      std::vector<std::string> want;
      for (int fired = 2; fired <= t; fired += 2) {
        Cell p = c.at;
        bool flying = true;
        for (int k = 0; k <= t - fired && flying; ++k) {
          p = {p.x + c.step.x, p.y + c.step.y};
          flying = floor(p);
        }
        if (flying) want.push_back(name(p));
      }
      EXPECT_EQ(cellsOf(b, 19), sorted(want)) << c.code << ", turn " << t;
      EXPECT_EQ(b.monster(cannon)->LitBool, t % 2 == 1) << c.code << ", turn " << t;
      if (t == 2) {
        std::vector<int> sounds = b.takeSounds();
        EXPECT_NE(std::find(sounds.begin(), sounds.end(), 15), sounds.end()) << c.code;
      }
    }
  }
}

}  // namespace
