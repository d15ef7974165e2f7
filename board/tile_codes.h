// The tile codes of a level's grid (the catalogue's numbers), by name. A monster's code also
// gives its kind (enemytype) and where it faces; monsterKindOn says which kind.
#pragma once

namespace game::tile {

enum Code : int {
  Wall = 0,  // an outer wall
  Floor = 1,
  Exit = 2,
  Start = 3,     // where she starts, on floor
  TorchOut = 4,  // a torch not yet lit: the exit stays shut until it burns
  Teleport1 = 5,
  Teleport2 = 6,
  Switch = 7,  // a floor switch that lowers the switch walls
  TorchLit = 8,
  Block = 9,        // a block that stands for good
  SwitchWall = 10,  // a wall the switch lowers, on floor
  Water = 11,
  Rock = 12,
  // Monsters on floor: walkers facing west, south, east, north; spike traps at three points of
  // their cycle; the chaser.
  WalkerWest = 13,
  WalkerSouth = 14,
  WalkerEast = 15,
  WalkerNorth = 16,
  Spikes1 = 17,
  Spikes2 = 18,
  Spikes3 = 19,
  Chaser = 20,
  // Cannons facing up, right, down, left, with nothing under them.
  CannonUp = 21,
  CannonRight = 22,
  CannonDown = 23,
  CannonLeft = 24,
  DiagonalChaser = 25,
  BlindChaser = 26,
  Ice1 = 27,  // ice she may cross once more, twice more, three times more
  Ice2 = 28,
  Ice3 = 29,
  Jar = 30,
  Chest1 = 31,  // the chests of treasures 1 to 10
  Chest10 = 40,
  Ghost = 41,
  SlowChaser = 42,
  BlastSwitch = 43,
  // Cannons set in a wall, facing up, right, down, left: the cell is an outer wall.
  WallCannonUp = 77,
  WallCannonRight = 78,
  WallCannonDown = 79,
  WallCannonLeft = 80,
};

// The treasure of a chest's code (1 to 10).
constexpr int chestTreasure(int code) {
  return code - Chest1 + 1;
}
// The crossings left on ice of that code (1 to 3).
constexpr int iceCrossings(int code) {
  return code - Ice1 + 1;
}
// The monster kind (EnemyScript::enemytype) a code places, or 0 for none.
constexpr int monsterKindOn(int code) {
  if (code >= WalkerWest && code <= Spikes3) return code - WalkerWest + 1;  // 1 to 7
  if (code >= CannonUp && code <= CannonLeft) return code - CannonUp + 9;   // 9 to 12
  if (code >= WallCannonUp && code <= WallCannonLeft) return code - WallCannonUp + 13;
  switch (code) {
    case Chaser:
      return 8;
    case DiagonalChaser:
      return 17;
    case BlindChaser:
      return 18;
    case Ghost:
      return 20;
    case SlowChaser:
      return 21;
    default:
      return 0;
  }
}

}  // namespace game::tile
