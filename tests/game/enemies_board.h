// Small boards for the monster tests: a level from rows of tile codes, the monsters on it by
// cell, and turns played by swipes on the virtual clock.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "enemies/enemy_script.h"
#include "scenario.h"

namespace enemies_test {

struct Cell {
  int x, y;
  friend bool operator==(Cell a, Cell b) { return a.x == b.x && a.y == b.y; }
};
inline std::ostream& operator<<(std::ostream& o, Cell c) {
  return o << "(" << c.x << ", " << c.y << ")";
}

// Board coordinates: column x, row r at y = -r.
inline Cell cellOf(rt::Vec3 p) {
  return {static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))};
}

class Board : public scenario::Game {
 public:
  explicit Board(const std::vector<std::string>& rows, int moves = 20, std::uint64_t seed = 1,
                 const std::map<std::string, int>& settings = {})
      : scenario::Game(scenario::assetsWithLevels(scenario::levelText(1, moves, rows)), settings,
                       1080, 1920, seed) {
    untilLive();
  }
  // A shipped level.
  Board(int level, std::uint64_t seed)
      : scenario::Game(scenario::shippedAssets(), {{"CurrentLevel", level}}, 1080, 1920, seed) {
    untilLive();
  }

  std::vector<rt::ObjectId> monsters() const { return tagged("Enemy"); }
  game::EnemyScript* monster(rt::ObjectId id) { return world.component<game::EnemyScript>(id); }
  Cell cell(rt::ObjectId id) const { return cellOf(at(id)); }
  Cell her() const { return cellOf(heroine()); }
  // The first monster standing on a cell (none when there is none).
  rt::ObjectId monsterAt(Cell c) const {
    for (rt::ObjectId id : monsters())
      if (cell(id) == c) return id;
    return {};
  }
  rt::ObjectId monsterOfKind(int kind) {
    for (rt::ObjectId id : monsters())
      if (monster(id)->enemytype == kind) return id;
    return {};
  }
  int count(int kind) {
    int n = 0;
    for (rt::ObjectId id : monsters()) n += monster(id)->enemytype == kind;
    return n;
  }

  // One of her moves by a finger swipe, and everything it sets off up to the monsters' resting
  // sprites. The swipe is recognised inside a frame, as in play.
  void turn(char d) {
    swipe(d);
    wait(0.6);
  }
  void turns(const std::string& ds) {
    for (char d : ds) turn(d);
  }
  // The main monster phase on its own, with the heroine where she stands.
  void mainPhase() {
    world.call(player(), game::GameScript::Op::EnemyMove);
    wait(0.3);
  }
  std::string wallsprite(int i) { return world.assets().spriteName(g().wallsprite(i)); }
  std::string enemysprite(int i) {
    return world.assets().spriteName(
        world.component<game::EnemyScript>(monsters().at(0))->sprite(i));
  }
  int pendingFor(rt::ObjectId id) const {
    int n = 0;
    for (const rt::DelayedCall& c : world.pendingCalls()) n += c.target == id;
    return n;
  }
};

}  // namespace enemies_test
