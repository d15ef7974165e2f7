// The keys of the settings store that hold a mode's saved progress. On the board's level, so
// that construction, the turn, defeat and the tools name them the same way as the level flow.
#pragma once

#include <string>

namespace game {

inline std::string completedKey(bool hard) {
  return hard ? "LevelNumberb" : "LevelNumber";
}
inline std::string currentLevelKey(bool hard) {
  return hard ? "CurrentLevelb" : "CurrentLevel";
}
// Level n + 1 was skipped and not yet won at the exit.
inline std::string skipKey(bool hard, int n) {
  return (hard ? "LevelNumberbSkip" : "LevelNumberSkip") + std::to_string(n);
}
// The fewest moves a win of `level` has used in the mode; absent until the first win at the exit.
inline std::string fewestMovesKey(bool hard, int level) {
  return (hard ? "FewestMovesb" : "FewestMoves") + std::to_string(level);
}
inline std::string treasureKey(bool hard, int n) {
  return (hard ? "Treasureb" : "Treasure") + std::to_string(n);
}
}  // namespace game
