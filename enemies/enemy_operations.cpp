// The controller's monster-phase and defeat operations by name.
#include "board/game_script.h"
#include "board/operations.h"
#include "enemies/defeat.h"

namespace game {

// Compares the name exactly, case included, and runs the match at once; the call arguments are
// ignored, as no operation here takes any.
bool invokeEnemyOperation(GameScript& g, rt::World& w, rt::ObjectId self, std::string_view op,
                          const rt::CallArgs&) {
  using Op = void (*)(GameScript&, rt::World&, rt::ObjectId);
  struct Entry {
    const char* name;
    Op op;
  };
  static constexpr Entry kOps[] = {
      {"bulletmoved", &bulletmoved},   {"EnemyMove", &EnemyMove}, {"PlayerHit", &PlayerHit},
      {"PlayerHit2", &PlayerHit2},     {"GameOver", &GameOver},   {"GameOver2", &GameOver2},
      {"ShowGameOver", &ShowGameOver},
  };
  for (const Entry& e : kOps)
    if (op == e.name) {
      e.op(g, w, self);
      // True means only that the name was known: PlayerHit, for one, may have returned early
      // because she was teleporting.
      return true;
    }
  return false;
}

}  // namespace game
