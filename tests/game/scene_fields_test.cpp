// A scene file sets a component's fields by the names its field list gives them, and only those
// the list lets scene files set: anything else is refused when the assets are loaded, with the
// file and the place.
#include <gtest/gtest.h>

#include "game/scene_edit.h"

namespace {

TEST(SceneFields, AFieldTheListDoesNotLetScenesSetIsRefusedAtLoad) {
  const support::SceneEdit cases[] = {
      {"templates.json", "\"lit\": false,", "\"lit\": false, \"glow\": 2,",
       "LightSpace.glow: unknown field"},
      // Dumped, but worked out in play: a scene file has no say in it.
      {"templates.json", "\"Up1\": \"Up1\",", "\"Up1\": \"Up1\", \"spaces\": 3,",
       "RockSpaces.spaces: unknown field"},
      {"templates.json", "\"life\": 0.3", "\"life\": \"long\"", "Fader.life: wrong kind of value"},
      {"templates.json", "\"Up1\": \"Up1\",", "\"Up1\": \"Up9\",",
       "RockSpaces.Up1: no object named \"Up9\""},
      // The runtime's label and scroll view, in blocks of the object's own.
      {"Game.json", "\"align\": \"center\"", "\"align\": \"middle\"",
       "label.align: expected \"left\", \"center\" or \"right\""},
      {"Game.json", "\"contentHeight\"", "\"contentHieght\"",
       "scrollview.contentHieght: unknown field"},
  };
  for (const support::SceneEdit& c : cases) support::expectRefusedAtLoad(c, c.message);
}

}  // namespace
