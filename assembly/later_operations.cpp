// Operations that belong to the monsters, the level flow, the menus and the sound. Each of
// those folders answers the names it owns; a name nobody answers does nothing.
#include "board/game_script.h"
#include "board/operations.h"

namespace game {

bool GameScript::invokeLater(rt::World& w, rt::ObjectId self, std::string_view op,
                             const rt::CallArgs& args) {
  return invokeEnemyOperation(*this, w, self, op, args) ||
         invokeProgressOperation(*this, w, self, op, args) ||
         invokeShellOperation(*this, w, self, op, args);
}

}  // namespace game
