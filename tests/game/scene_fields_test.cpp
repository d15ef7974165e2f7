// A scene file sets a component's fields by the names its field list gives them, and only those
// the list lets scene files set: anything else is refused when the assets are loaded, with the
// file and the place.
#include <gtest/gtest.h>

#include <filesystem>

#include "assembly/game_assets.h"
#include "support/program_run.h"

namespace {

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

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
    std::filesystem::copy(NC_ASSETS_DIR, dir.path(), std::filesystem::copy_options::recursive);
    const std::string file = dir.path() + "/scene/" + c.file;
    support::writeFile(file, replaced(support::readFile(file), c.from, c.to));
    rt::Assets assets;
    std::string error;
    EXPECT_FALSE(game::loadGameAssets(dir.path(), "", assets, error)) << c.to;
    EXPECT_EQ(error.rfind(file + ": ", 0), 0u) << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

}  // namespace
