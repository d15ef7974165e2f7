// The two monster phases of a turn. Each collects the monsters once, at its start: a shot fired
// during the early turn is not in it and gets its first move from its cannon instead.
#include "board/game_script.h"
#include "enemies/defeat.h"
#include "enemies/enemy_script.h"

namespace game {

namespace {

void phase(rt::World& w, bool early) {
  for (rt::ObjectId m : w.findAllWithTag("Enemy")) {
    EnemyScript* e = w.component<EnemyScript>(m);
    if (e && monsterKind(e->enemytype).actsEarly == early) e->UpdateEnemy(w, m);
  }
}

}  // namespace

void bulletmoved(GameScript&, rt::World& w, rt::ObjectId) {
  phase(w, true);
}

void EnemyMove(GameScript&, rt::World& w, rt::ObjectId) {
  phase(w, false);
}

}  // namespace game
