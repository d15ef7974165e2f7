// The game speed option: the clock runs faster and the rules stay the same. Every stored solution
// of both modes is played at 1x, 1.5x and 2x; after each swipe the board, the moves left and the
// outcome are the same at every speed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "../game/scenario.h"
#include "board/game_data.h"
#include "board/game_script.h"
#include "tools/solver/playthrough.h"

namespace {

// The state with places to the nearest cell: the heroine may be ready a frame before her step's
// tween has settled its last hundredth, and the frames of each speed fall differently.
std::string inCells(const std::string& state) {
  std::string out;
  std::size_t i = 0;
  while (i < state.size()) {
    const bool place = (state[i] == 'x' || state[i] == 'y') &&
                       (i == 0 || state[i - 1] == ' ' || state[i - 1] == '\n');
    std::size_t end = i + 1;
    if (place && end < state.size() && state[end] == '-') ++end;
    while (end < state.size() && std::isdigit(static_cast<unsigned char>(state[end]))) ++end;
    if (!place || end == i + 1) {
      out += state[i++];
      continue;
    }
    const long hundredths = std::stol(state.substr(i + 1, end - i - 1));
    out += state[i] + std::to_string(std::lround(hundredths / 100.0));
    i = end;
  }
  // The board's lines are ordered by place: order them again by cell, the heroine's first.
  std::vector<std::string> lines;
  for (std::size_t at = 0, nl; at < out.size(); at = nl + 1) {
    nl = out.find('\n', at);
    if (nl == std::string::npos) nl = out.size();
    lines.push_back(out.substr(at, nl - at));
  }
  if (!lines.empty()) std::sort(lines.begin() + 1, lines.end());
  out.clear();
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

// What the solution leads to, swipe by swipe.
std::string played(int level, bool hard, const std::vector<std::string>& swipes, int speed) {
  rt::World w(scenario::shippedAssets(), 1);
  w.settings().set(rt::kGameSpeedKey, speed);
  std::string error;
  if (!levels::startLevel(w, level, hard, error)) return error;
  std::string out;
  for (const std::string& s : swipes) {
    const levels::MoveResult r = levels::playSwipe(w, s.empty() ? '?' : s[0]);
    const game::GameScript* g = w.component<game::GameScript>(w.find("Player"));
    out += s + " " + levels::resultName(r) + " moves " + std::to_string(g->movesRemaining) + "\n";
    // A win or a defeat is told mid-move, where the frames of each speed fall differently.
    if (r == levels::MoveResult::Won || r == levels::MoveResult::Lost) break;
    out += inCells(levels::stateText(w));
  }
  return out;
}

TEST(GameSpeed, EveryStoredSolutionPlaysTheSameAtEachSpeed) {
  const auto* data =
      dynamic_cast<const game::GameData*>(scenario::shippedAssets()->extension.get());
  ASSERT_NE(data, nullptr);
  for (const game::LevelEntry& e : data->catalogue.entries())
    for (bool hard : {false, true}) {
      const auto& swipes = hard ? e.solutionHard : e.solutionNormal;
      if (swipes.empty()) continue;
      const std::string atOne = played(e.number, hard, swipes, 100);
      ASSERT_NE(atOne.find(" won "), std::string::npos) << "level " << e.number;
      for (int speed : {150, 200})
        EXPECT_EQ(played(e.number, hard, swipes, speed), atOne)
            << "level " << e.number << (hard ? " hard" : "") << " at " << speed;
    }
}

}  // namespace
