// The controller's monster-phase and defeat operations by name.
#include "board/game_script.h"
#include "board/operations.h"
#include "enemies/enemy_script.h"

namespace game {

bool invokeEnemyOperation(GameScript&, rt::World&, rt::ObjectId, std::string_view,
                          const rt::CallArgs&) {
  return false;
}

// A monster's own turn and contact rules are being built; until then monsters stand still.
void EnemyScript::UpdateEnemy(rt::World&, rt::ObjectId) {}
void EnemyScript::update(rt::World&, rt::ObjectId, float) {}
void EnemyScript::onTriggerEnter(rt::World&, rt::ObjectId, rt::ObjectId) {}

}  // namespace game
