// The monster kinds (EnemyScript::enemytype, the tile codes 1 to 21 of a level) and what each
// rule asks of them, in one table: every rule, the solver and the monkey read a kind's traits
// here rather than testing its number.
#pragma once

namespace game {

enum class MonsterFamily {
  None,  // 0: an EnemyScript not yet given a kind
  Walker,
  SpikeTrap,
  Chaser,
  Cannon,  // 9 to 12 stand free, 13 to 16 are set in a wall
  DiagonalChaser,
  BlindChaser,
  Shot,
  Ghost,
  SlowChaser,
};

struct MonsterKind {
  MonsterFamily family = MonsterFamily::None;
  bool strikable = false;     // her bump strikes it down (a neighbour sensor reports it so)
  bool sensed = true;         // a neighbour sensor names it as the monster in that cell
  bool diesOnSpikes = false;  // it dies when it walks onto a raised spike trap
  bool actsEarly = false;     // it acts at the start of her move, not when it is over
  bool keepsHeading = false;  // its direction carries from turn to turn
  bool goesWhenMet = true;    // it is gone when she steps into it (a hit or a strike)
  int struckSprite = -1;      // the controller's wallsprites picture when struck; -1 none
  int idleSprite = 0;         // its own enemysprites picture at rest; -1 keeps what it shows
};

// The traits of `enemytype`; a number outside 0 to 21 reads as 0's.
const MonsterKind& monsterKind(int enemytype);

inline bool isWalker(int enemytype) {
  return monsterKind(enemytype).family == MonsterFamily::Walker;
}
inline bool isSpikeTrap(int enemytype) {
  return monsterKind(enemytype).family == MonsterFamily::SpikeTrap;
}
inline bool isCannon(int enemytype) {
  return monsterKind(enemytype).family == MonsterFamily::Cannon;
}

}  // namespace game
