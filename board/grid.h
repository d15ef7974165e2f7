// Grid geometry: a level's grid is a flat row-major list of tile codes, nine cells to a row,
// row 0 at the top. Neighbours are plain index arithmetic with no correction at the row ends,
// so the left neighbour of a column-0 cell is the last cell of the row above and the right
// neighbour of a column-8 cell is the first cell of the next row. Boards are designed with walls
// around them, so the wrap never matters in play; it does decide which wall sprite an edge wall
// takes, which is why it is kept as it is. Indices below 0 are the reader's to handle.
#pragma once

#include "runtime/math.h"

namespace game::grid {

inline constexpr int kColumns = 9;
inline constexpr int kDesignedCells = 81;  // rows 0 to 8: the board a level designer draws
inline constexpr int kPlacedCells = 83;    // construction places cells 0 to 82
inline constexpr int kReadCells = 93;      // and looks at neighbours up to 82 + 10 = 92

constexpr int column(int i) {
  return i % kColumns;
}
constexpr int row(int i) {
  return i / kColumns;
}

constexpr int left(int i) {
  return i - 1;
}
constexpr int right(int i) {
  return i + 1;
}
constexpr int above(int i) {
  return i - kColumns;
}
constexpr int below(int i) {
  return i + kColumns;
}
constexpr int aboveLeft(int i) {
  return i - kColumns - 1;
}
constexpr int aboveRight(int i) {
  return i - kColumns + 1;
}
constexpr int belowLeft(int i) {
  return i + kColumns - 1;
}
constexpr int belowRight(int i) {
  return i + kColumns + 1;
}

// Where the tile of cell i stands: one world unit per cell, rows growing downward.
inline rt::Vec3 position(int i) {
  return {static_cast<float>(column(i)), -static_cast<float>(row(i)), 0.0f};
}

}  // namespace game::grid
