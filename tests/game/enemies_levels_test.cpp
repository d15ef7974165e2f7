// Whole levels: levels 15 and 106 played a few turns against a plain model of the monsters'
// rules on the level's grid, for two seeds; level 32, where the chaser's random sidestep decides
// the straight walk; a phase does not depend on the order of the monster list; the same seed
// gives the same game.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>

#include "board/game_data.h"
#include "enemies_board.h"

using enemies_test::Board;
using enemies_test::Cell;

namespace {

// ---- the model: the grid's codes, the monsters as numbers, the heroine's cell

struct Monster {
  rt::ObjectId id;  // the game's object, to compare with and to take the phase order from
  int kind = 0, x = 0, y = 0, dir = 0, movecount = 0;
  bool trymove = true;
  std::array<bool, 5> can{false, true, true, true, true};
  int nx = 0, ny = 0;  // where this turn's move takes it
};

bool strikable(int k) {
  return (k >= 1 && k <= 4) || k == 8 || k == 17 || k == 18 || k == 21;
}

class Model {
 public:
  Model(const std::vector<int>& grid, Board& b) : grid_(grid) {
    exitOpen_ = true;
    for (int v : grid_)
      if (v == 4 || (v >= 31 && v <= 40)) exitOpen_ = false;
    Cell h = b.her();
    hx_ = h.x;
    hy_ = h.y;
    for (rt::ObjectId id : b.monsters()) {
      Monster m;
      m.id = id;
      Cell c = b.cell(id);
      m.x = c.x;
      m.y = c.y;
      int v = code(c.x, c.y);
      m.kind = v >= 13 && v <= 19 ? v - 12
               : v == 20          ? 8
               : v == 25          ? 17
               : v == 26          ? 18
               : v == 41          ? 20
               : v == 42          ? 21
                                  : 0;
      if (m.kind >= 1 && m.kind <= 4) m.dir = m.kind;
      if (m.kind == 5) m.movecount = 1;
      if (m.kind == 6) m.movecount = 2;
      monsters_.push_back(m);
    }
  }

  // Her move d ('N', 'E', 'S', 'W'); the main phase with the game stream as it stood before the
  // move; then what the moves touch. False once she is down.
  bool turn(char d, rt::Random draws) {
    draws_ = draws;
    int dx = (d == 'E') - (d == 'W'), dy = (d == 'N') - (d == 'S');
    int tx = hx_ + dx, ty = hy_ + dy;
    if (Monster* m = at(tx, ty); m && strikable(m->kind)) {
      remove(m->id);  // struck: it flies off and bursts
    } else if (!blocked(tx, ty) && code(tx, ty) != 30) {
      hx_ = tx;
      hy_ = ty;
      for (Monster& g : monsters_)
        if (g.kind == 20 && g.x == hx_ && g.y == hy_ && g.movecount == 2) down_ = true;
    } else {
      return true;  // blocked: no move, no turn
    }
    std::sort(monsters_.begin(), monsters_.end(),
              [](const Monster& a, const Monster& b) { return a.id < b.id; });
    for (Monster& m : monsters_) {
      m.nx = m.x;
      m.ny = m.y;
      update(m);
      if (m.nx != m.x || m.ny != m.y) {  // the idle restore that follows every move
        m.trymove = true;
        m.can = {false, true, true, true, true};
      }
    }
    std::vector<rt::ObjectId> gone;
    for (Monster& m : monsters_) {
      bool moved = m.nx != m.x || m.ny != m.y;
      m.x = m.nx;
      m.y = m.ny;
      if (!moved) continue;
      if (m.kind != 20 && ((code(m.x, m.y) == 2 && exitOpen_) || (m.kind == 18 && wall(m.x, m.y))))
        gone.push_back(m.id);  // crashed
      if (m.x == hx_ && m.y == hy_) {
        if (m.movecount == 2) down_ = true;
        if (strikable(m.kind)) gone.push_back(m.id);  // her touch removes it
      }
    }
    for (rt::ObjectId id : gone) remove(id);
    if (code(hx_, hy_) == 7) switchWallsDown_ = true;  // they leave after the phase
    return !down_;
  }

  Cell her() const { return {hx_, hy_}; }
  const std::vector<Monster>& monsters() const { return monsters_; }

 private:
  int code(int x, int y) const {
    int i = -y * 9 + x;
    return x < 0 || x > 8 || y > 0 || i >= static_cast<int>(grid_.size()) ? 0 : grid_[i];
  }
  bool wall(int x, int y) const {
    int v = code(x, y);
    return v == 0 || v == 9 || (v >= 31 && v <= 40) || v >= 77 || (v == 2 && !exitOpen_);
  }
  bool blocked(int x, int y) const {
    int v = code(x, y);
    if (v == 10) return !switchWallsDown_;
    return wall(x, y) || v == 11 || v == 12 || v == 30 || (v >= 21 && v <= 24);
  }
  Monster* at(int x, int y) {
    for (Monster& m : monsters_)
      if (m.x == x && m.y == y) return &m;
    return nullptr;
  }
  void remove(rt::ObjectId id) {
    monsters_.erase(std::remove_if(monsters_.begin(), monsters_.end(),
                                   [&](const Monster& m) { return m.id == id; }),
                    monsters_.end());
  }

  static Cell step(int d) {  // 1 west, 2 south, 3 east, 4 north
    return d == 1 ? Cell{-1, 0} : d == 2 ? Cell{0, -1} : d == 3 ? Cell{1, 0} : Cell{0, 1};
  }
  bool blockedFrom(const Monster& m, int d) const {
    Cell s = step(d);
    return blocked(m.x + s.x, m.y + s.y);
  }
  float distance(const Monster& m, Cell s) const {
    return std::hypot(static_cast<float>(m.x + s.x - hx_), static_cast<float>(m.y + s.y - hy_));
  }
  int aim(const Monster& m) const {
    int best = 2;  // south, north, west, east: the first not beaten
    for (int d : {2, 4, 1, 3})
      if (distance(m, step(d)) < distance(m, step(best)) - 1e-4f) best = d;
    return best;
  }
  int sideways(int a) {
    bool low = draws_.value() <= 0.5f;
    return a == 2 || a == 4 ? (low ? 1 : 3) : (low ? 4 : 2);
  }
  bool phase(Monster& m) {
    if (++m.movecount >= 3) m.movecount = 1;
    return m.movecount == 2;
  }
  void move(Monster& m, int d) {
    Cell s = step(d);
    m.nx = m.x + s.x;
    m.ny = m.y + s.y;
  }

  void update(Monster& m) {
    int k = m.kind;
    if (k >= 1 && k <= 4) {
      if (!m.can[1] && !m.can[2] && !m.can[3] && !m.can[4]) {
        m.can = {false, true, true, true, true};
        return;
      }
      if (blockedFrom(m, m.dir)) {
        m.can[m.dir] = false;
        m.dir = m.dir % 4 + 1;
        update(m);
      } else if (phase(m)) {
        move(m, m.dir);
      }
    } else if (k == 8) {
      m.movecount = 1;
      int a = aim(m);
      m.dir = m.trymove ? a : sideways(a);
      for (int d = 1; d <= 4; ++d) {
        if (m.dir != d) continue;
        if (blockedFrom(m, d)) {
          if (!m.trymove) {
            m.trymove = true;
            return;
          }
          m.trymove = false;
          update(m);
          continue;
        }
        m.movecount = m.movecount >= 2 ? 1 : m.movecount + 1;
        if (m.movecount == 1) return;
        move(m, d);
      }
    } else if (k == 20 || k == 21) {
      int a = aim(m);
      m.dir = m.trymove ? a : sideways(a);
      if (blockedFrom(m, m.dir)) {
        if (m.trymove) {
          m.trymove = false;
          update(m);
          return;
        }
        m.trymove = true;
        phase(m);
        return;
      }
      if (phase(m)) move(m, m.dir);
    } else if (k == 17) {
      m.movecount = 1;
      const Cell diag[] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}};  // NE, NW, SE, SW
      int best = 0;
      for (int i = 1; i < 4; ++i)
        if (distance(m, diag[i]) < distance(m, diag[best]) - 1e-4f) best = i;
      if (blocked(m.x + diag[best].x, m.y + diag[best].y)) return;
      m.movecount = 2;
      m.nx = m.x + diag[best].x;
      m.ny = m.y + diag[best].y;
    }
  }

  std::vector<int> grid_;
  bool exitOpen_ = true, switchWallsDown_ = false, down_ = false;
  int hx_ = 0, hy_ = 0;
  rt::Random draws_;
  std::vector<Monster> monsters_;
};

TEST(Levels, MonstersOfLevelsFifteenAndOneHundredSixFollowTheRulesTurnByTurn) {
  struct Case {
    int level;
    const char* swipes;
  };
  for (Case c : {Case{15, "WWNEESES"}, {106, "SNSNS"}}) {
    for (std::uint64_t seed : {3u, 11u}) {
      Board b(c.level, seed);
      ASSERT_EQ(b.g().LevelNumber, c.level);
      const game::LevelEntry* entry = game::gameData(b.world).catalogue.find(c.level);
      ASSERT_TRUE(entry);
      Model model(entry->grid, b);
      ASSERT_FALSE(model.monsters().empty());
      int turn = 0;
      for (const char* s = c.swipes; *s; ++s) {
        ++turn;
        std::string where = "level " + std::to_string(c.level) + ", seed " + std::to_string(seed) +
                            ", turn " + std::to_string(turn);
        bool up = model.turn(*s, b.world.gameRandom());
        b.turn(*s);
        b.wait(0.3);  // a struck monster's flight is over
        EXPECT_EQ(b.her(), model.her()) << where;
        EXPECT_EQ(b.g().playerdead, !up) << where;
        std::vector<rt::ObjectId> alive;
        for (rt::ObjectId id : b.monsters())
          if (!b.monster(id)->dying) alive.push_back(id);
        ASSERT_EQ(alive.size(), model.monsters().size()) << where;
        for (const Monster& m : model.monsters()) {
          ASSERT_TRUE(b.world.alive(m.id)) << where;
          EXPECT_EQ(b.cell(m.id), (Cell{m.x, m.y})) << where << ", kind " << m.kind;
          EXPECT_EQ(b.monster(m.id)->movecount, m.movecount) << where << ", kind " << m.kind;
        }
        if (!up) break;
      }
    }
  }
}

// Level 32: a jar under the chaser blocks its way to her, so its first turn is a sidestep drawn
// at random. Walking straight for the exit lives when it steps east (it then follows behind her)
// and dies when it steps west (into her path); the stored line breaks the jar first, bringing
// it straight down to be struck, and wins whatever it draws.
TEST(Levels, ThirtyTwoTheChasersSidestepDecidesTheStraightWalkButNotTheStoredLine) {
  enum class End { Won, Lost, Neither };
  auto play = [](std::uint64_t seed, const std::string& swipes, Cell* afterFirst) {
    Board b(32, seed);
    for (std::size_t i = 0; i < swipes.size(); ++i) {
      b.turn(swipes[i]);
      if (i == 0 && afterFirst) *afterFirst = b.cell(b.monsterOfKind(8));
      if (b.g().playerdead) return End::Lost;
      if (b.g().winbool) return End::Won;
    }
    return End::Neither;
  };
  std::string stored;
  {
    Board b(32, 1);
    for (const std::string& s : game::gameData(b.world).catalogue.find(32)->solutionNormal)
      stored += s;
    ASSERT_EQ(b.cell(b.monsterOfKind(8)), (Cell{6, -2}));
  }
  int wins = 0, losses = 0;
  for (std::uint64_t seed = 1; seed <= 16; ++seed) {
    Cell chaser{0, 0};
    End straight = play(seed, "NWWWWW", &chaser);
    ASSERT_TRUE(chaser == (Cell{5, -2}) || chaser == (Cell{7, -2}))
        << "seed " << seed << ": " << chaser;
    EXPECT_EQ(straight, chaser.x == 5 ? End::Lost : End::Won) << "seed " << seed;
    wins += straight == End::Won;
    losses += straight == End::Lost;
    EXPECT_EQ(play(seed, stored, nullptr), End::Won) << "seed " << seed << ", " << stored;
  }
  EXPECT_GT(wins, 0);
  EXPECT_GT(losses, 0);
}

// A board of every kind that needs no draw, each in the open.
const std::vector<std::string> kMixed = {
    "0 0 0 0 0 0 0 0 0",   "0 13 1 1 1 1 1 16 0", "0 1 25 1 17 1 26 1 0",  "0 1 1 1 1 1 1 1 0",
    "0 1 42 1 3 1 41 1 0", "0 1 1 1 1 1 1 1 0",   "0 14 1 18 1 20 1 15 0", "0 1 1 1 1 1 1 2 0"};

TEST(Levels, APhaseDoesNotDependOnTheOrderOfTheMonsterList) {
  Board b(kMixed);
  rt::ObjectId her = b.player();
  rt::World inOrder = b.world;
  rt::World reversed = b.world;
  for (int phase = 0; phase < 3; ++phase) {
    inOrder.call(her, game::GameScript::Op::EnemyMove);
    std::vector<rt::ObjectId> list = reversed.findAllWithTag("Enemy");
    std::reverse(list.begin(), list.end());
    for (rt::ObjectId m : list)
      if (game::EnemyScript* e = reversed.component<game::EnemyScript>(m))
        e->UpdateEnemy(reversed, m);
    for (int f = 0; f < 30; ++f) {
      inOrder.frame(rt::kHeadlessFrame, {});
      reversed.frame(rt::kHeadlessFrame, {});
    }
    std::vector<rt::ObjectId> a = inOrder.findAllWithTag("Enemy");
    ASSERT_EQ(a, reversed.findAllWithTag("Enemy")) << "phase " << phase + 1;
    int moved = 0;
    for (rt::ObjectId m : a) {
      Cell p = enemies_test::cellOf(inOrder.worldPosition(m));
      EXPECT_EQ(p, enemies_test::cellOf(reversed.worldPosition(m))) << "phase " << phase + 1;
      EXPECT_EQ(inOrder.component<game::EnemyScript>(m)->movecount,
                reversed.component<game::EnemyScript>(m)->movecount);
      moved += !(p == b.cell(m));
    }
    if (phase == 1) {
      EXPECT_GT(moved, 3);  // the phase did something to compare
    }
  }
  EXPECT_TRUE(inOrder.gameRandom() == b.world.gameRandom());  // and no draw was made
}

TEST(Levels, TheSameSeedPlaysTheSameGame) {
  auto play = [](std::uint64_t seed) {
    Board b(106, seed);
    b.turns("SNS");
    b.wait(1.5);
    return b.dump();
  };
  EXPECT_EQ(play(5), play(5));
}

}  // namespace
