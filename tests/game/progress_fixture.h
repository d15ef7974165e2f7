// Helpers for the tests of saved progress, the level flow, the menus and the story: looking at
// pending calls, the menu's level buttons, colours and settings of the real game.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "progress/progress.h"
#include "scenario.h"

namespace progress_test {

using scenario::Game;

// Seconds until the first pending call of `op`, or -1 when none is pending.
inline double dueIn(const Game& game, rt::Operation op) {
  for (const rt::DelayedCall& c : game.world.pendingCalls())
    if (c.op == op && c.sequence == 0) return rt::toSeconds(c.due - game.world.now());
  return -1;
}

inline int pending(const Game& game, rt::Operation op) {
  int n = 0;
  for (const rt::DelayedCall& c : game.world.pendingCalls())
    if (c.op == op) ++n;
  return n;
}

// Runs frames until `done` holds (at most `limit` seconds); false when it never did.
inline bool runUntil(Game& game, const std::function<bool()>& done, double limit = 10) {
  for (int i = 0; i < limit * 60; ++i) {
    if (done()) return true;
    game.frames(1);
  }
  return done();
}

inline int setting(const Game& game, const std::string& key) {
  return game.world.settings().get(key);
}

inline rt::ObjectId levelButton(const Game& game, int level) {
  return game.world.find(game::levelButtonName(level));
}
inline bool buttonOpen(const Game& game, rt::ObjectId id) {
  const rt::Button* b = game.world.component<rt::Button>(id);
  return b && b->interactable;
}
inline rt::Color colour(const Game& game, rt::ObjectId id) {
  const rt::SceneObject* o = game.world.get(id);
  return o ? o->color : rt::Color{};
}
inline bool shown(const Game& game, rt::ObjectId id) {
  return game.world.activeInHierarchy(id);
}
inline bool shown(const Game& game, const std::string& name) {
  return shown(game, game.world.find(name));
}

// Presses a button as the player would (it must be shown and interactable).
inline void press(Game& game, const std::string& name) {
  ASSERT_TRUE(game.world.press(game.world.find(name))) << "cannot press " << name;
}

// A level numbered `number`: the exit `steps` cells straight above the start, `moves` moves.
inline std::string corridor(int number, int steps, int moves) {
  std::vector<std::string> rows = {"0 0 0 0 0 0 0 0 0", "0 0 0 0 2 0 0 0 0"};
  for (int i = 1; i < steps; ++i) rows.push_back("0 0 0 0 1 0 0 0 0");
  rows.push_back("0 0 0 0 3 0 0 0 0");
  return scenario::levelText(number, moves, rows);
}

}  // namespace progress_test

namespace rt {
inline std::ostream& operator<<(std::ostream& os, const Color& c) {
  return os << "(" << c.r * 255 << ", " << c.g * 255 << ", " << c.b * 255 << ", " << c.a << ")";
}
}  // namespace rt
