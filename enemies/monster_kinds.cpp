// The table of monster kinds; see monster_kinds.h.
#include "enemies/monster_kinds.h"

#include <iterator>

namespace game {

namespace {

using F = MonsterFamily;

// Each builder starts from the defaults in MonsterKind and sets only what differs, so a walker is
// still sensed and still goes when met.
constexpr MonsterKind walker() {
  MonsterKind k{F::Walker};
  k.strikable = k.diesOnSpikes = k.keepsHeading = true;
  k.struckSprite = 30;
  return k;
}
// Being unsensed, a spike trap never becomes a neighbour sensor's CurrentEnemy.
constexpr MonsterKind spikeTrap() {
  MonsterKind k{F::SpikeTrap};
  k.sensed = k.goesWhenMet = false;
  return k;
}
// The early flag puts cannons in the bulletmoved phase; EnemyMove then passes them over.
constexpr MonsterKind cannon() {
  MonsterKind k{F::Cannon};
  k.actsEarly = true;
  return k;
}
constexpr MonsterKind chaser(F family, int struckSprite, int idleSprite, bool diesOnSpikes) {
  MonsterKind k{family};
  k.strikable = true;
  k.diesOnSpikes = diesOnSpikes;
  k.struckSprite = struckSprite;
  k.idleSprite = idleSprite;
  return k;
}
constexpr MonsterKind none() {
  MonsterKind k{F::None};
  k.diesOnSpikes = true;  // as the walkers: what is not yet a kind counts as one of them
  return k;
}
// Early like the cannons, but a shot fired in that phase is missing from the list already
// collected, so its own early turns start with the next one.
constexpr MonsterKind shot() {
  MonsterKind k{F::Shot};
  k.sensed = k.goesWhenMet = false;
  k.actsEarly = k.keepsHeading = true;
  k.idleSprite = -1;
  return k;
}
constexpr MonsterKind ghost() {
  MonsterKind k{F::Ghost};
  k.goesWhenMet = false;
  k.idleSprite = -1;  // its look is its own (ghostcount)
  return k;
}

// A row's position is its enemytype, so the order must not change: 1 to 4 are walkers, 5 to 7
// spike traps, 9 to 16 cannons, 19 the shot. A new kind goes at the end.
constexpr MonsterKind kKinds[] = {
    none(),
    walker(),
    walker(),
    walker(),
    walker(),
    spikeTrap(),
    spikeTrap(),
    spikeTrap(),
    chaser(F::Chaser, 29, 5, true),
    cannon(),
    cannon(),
    cannon(),
    cannon(),
    cannon(),
    cannon(),
    cannon(),
    cannon(),
    chaser(F::DiagonalChaser, 31, 7, true),
    chaser(F::BlindChaser, 32, 9, true),
    shot(),
    ghost(),
    chaser(F::SlowChaser, 44, 21, false),
};
// Catches a row added or lost, but not two rows swapped.
static_assert(std::size(kKinds) == 22);

}  // namespace

// The reference points into the constant table and stays valid for the whole run. Both -1 and 22
// give row 0, whose family None makes isWalker, isSpikeTrap and isCannon all false.
const MonsterKind& monsterKind(int enemytype) {
  return enemytype >= 0 && enemytype < static_cast<int>(std::size(kKinds)) ? kKinds[enemytype]
                                                                           : kKinds[0];
}

}  // namespace game
