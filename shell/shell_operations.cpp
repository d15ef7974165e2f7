// The controller's sound operations by name.
#include "board/game_script.h"
#include "board/operations.h"

namespace game {

bool invokeShellOperation(GameScript& g, rt::World& w, rt::ObjectId, std::string_view op,
                          const rt::CallArgs&) {
  if (op == "startsound") {
    g.playclip(w, 13);
    return true;
  }
  return false;
}

// The red background flash joins with the background colour of the boot scene.
void GameScript::colorred(rt::World&) const {}

}  // namespace game
