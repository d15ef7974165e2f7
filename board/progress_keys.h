// The keys of the settings store that hold a mode's saved progress. On the board's level, so
// that construction, the turn, defeat and the tools name them the same way as the level flow.
#pragma once

#include <string>

namespace game {

constexpr const char* completedKey(bool hard) {
  return hard ? "LevelNumberb" : "LevelNumber";
}
constexpr const char* currentLevelKey(bool hard) {
  return hard ? "CurrentLevelb" : "CurrentLevel";
}

// The numbered keys: a prefix, then the number in decimal.
constexpr const char* skipKeyPrefix(bool hard) {
  return hard ? "LevelNumberbSkip" : "LevelNumberSkip";
}
constexpr const char* fewestMovesKeyPrefix(bool hard) {
  return hard ? "FewestMovesb" : "FewestMoves";
}
constexpr const char* treasureKeyPrefix(bool hard) {
  return hard ? "Treasureb" : "Treasure";
}
// Level n + 1 was skipped and not yet won at the exit.
inline std::string skipKey(bool hard, int n) {
  return skipKeyPrefix(hard) + std::to_string(n);
}
// The fewest moves a win of `level` has used in the mode; absent until the first win at the exit.
inline std::string fewestMovesKey(bool hard, int level) {
  return fewestMovesKeyPrefix(hard) + std::to_string(level);
}
inline std::string treasureKey(bool hard, int n) {
  return treasureKeyPrefix(hard) + std::to_string(n);
}
}  // namespace game
