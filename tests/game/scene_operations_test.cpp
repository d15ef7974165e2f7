// A scene file's buttons name their operations; a name the component does not have is refused
// when the assets are loaded, with the file and the place, and nothing is built.
#include <gtest/gtest.h>

#include "game/scene_edit.h"

namespace {

TEST(SceneOperations, AButtonNamingAnUnknownOperationIsRefusedAtLoad) {
  const support::SceneEdit cases[] = {
      {"Game.json", "\"op\": \"Refresh\"", "\"op\": \"Refreshh\"",
       ": \"GameScript\" has no operation \"Refreshh\""},
      {"Game.json", "\"component\": \"GameScript\",\n    \"op\": \"Refresh\"",
       "\"component\": \"GameScrip\",\n    \"op\": \"Refresh\"",
       ": \"GameScrip\" has no operation \"Refresh\""},
      {"Game.json", "\"op\": \"MuteAudio\"", "\"op\": \"\"",
       ": \"GameScript\" has no operation \"\""},
      // An operation of another component: the level buttons' own is not the controller's.
      {"templates.json", "\"op\": \"LevelSelect\"", "\"op\": \"Refresh\"",
       ": \"LevelButton\" has no operation \"Refresh\""},
  };
  for (const support::SceneEdit& c : cases)
    support::expectRefusedAtLoad(c, "button.op" + std::string(c.message));
}

}  // namespace
