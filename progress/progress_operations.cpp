// The controller's level-flow and menu operations by name.
#include "board/game_script.h"
#include "board/operations.h"

namespace game {

bool invokeProgressOperation(GameScript&, rt::World&, rt::ObjectId, std::string_view,
                             const rt::CallArgs&) {
  return false;
}

}  // namespace game
