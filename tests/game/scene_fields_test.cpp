// A scene file sets a component's fields by the names its field list gives them, and only those
// the list lets scene files set: anything else is refused when the assets are loaded, with the
// file and the place.
#include <gtest/gtest.h>

#include "game/scene_edit.h"

namespace {

TEST(SceneFields, AFieldTheListDoesNotLetScenesSetIsRefusedAtLoad) {
  struct Case {
    const char* file;  // under scene/
    const char* from;
    const char* to;
    const char* message;
  };
  const Case cases[] = {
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
  for (const Case& c : cases) {
    support::TempDir dir;
    const support::EditedLoad got = support::loadWithSceneEdit(dir, c.file, c.from, c.to);
    EXPECT_FALSE(got.loaded) << c.to;
    EXPECT_EQ(got.error.rfind(got.file + ": ", 0), 0u) << got.error;
    EXPECT_NE(got.error.find(c.message), std::string::npos) << got.error;
  }
}

}  // namespace
