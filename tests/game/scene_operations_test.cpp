// A scene file's buttons name their operations; a name the component does not have is refused
// when the assets are loaded, with the file and the place, and nothing is built.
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

TEST(SceneOperations, AButtonNamingAnUnknownOperationIsRefusedAtLoad) {
  struct Case {
    const char* file;  // under scene/
    const char* from;
    const char* to;
    const char* message;
  };
  const Case cases[] = {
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
  for (const Case& c : cases) {
    support::TempDir dir;
    std::filesystem::copy(NC_ASSETS_DIR, dir.path(), std::filesystem::copy_options::recursive);
    const std::string file = dir.path() + "/scene/" + c.file;
    support::writeFile(file, replaced(support::readFile(file), c.from, c.to));
    rt::Assets assets;
    std::string error;
    EXPECT_FALSE(game::loadGameAssets(dir.path(), "", assets, error)) << c.to;
    EXPECT_EQ(error.rfind(file + ": ", 0), 0u) << error;
    EXPECT_NE(error.find("button.op" + std::string(c.message)), std::string::npos) << error;
  }
}

}  // namespace
