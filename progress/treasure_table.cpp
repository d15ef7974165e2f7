/*
 * Looks up a treasure's level, names and picture indices by its number in a fixed table, whose
 * rows must stay in treasure order.
 */
#include "progress/treasure_table.h"

namespace game {

const TreasureInfo& treasureInfo(int k) {
  static constexpr TreasureInfo kTreasures[] = {
      {15, "Toaster Pastry", 33, "Gold Pastry", 11, 0},
      {30, "Table Tennis", 34, "Gold Racket", 12, 0},
      {45, "Game Controller", 35, "Gold Controller", 13, 0},
      {60, "Fish Bowl", 36, "Gold Fish", 14, 0},
      {75, "Extra Key", 37, "Gold Key", 15, 0},
      {90, "Bowling Ball", 38, "Gold Ball", 16, 0},
      {105, "Guitar Pick", 39, "Gold Pick", 17, 0},
      {120, "Cheap Shades", 40, "Gold Shades", 18, 0},
      {135, "pocket lint", 41, "pocket lint", 0, 41},
      {150, "pocket lint", 42, "pocket lint", 0, 42},
  };
  // Clamps to the nearest end: 0 gives the first entry, 11 the tenth.
  if (k < 1) k = 1;
  if (k > 10) k = 10;
  return kTreasures[k - 1];
}

}  // namespace game
