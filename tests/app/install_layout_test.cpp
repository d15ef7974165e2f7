// Where the program finds its assets: NC_ASSETS_DIR from the environment, share/ninecells/ beside
// its own folder (an installed or moved copy, run from any folder), else the source tree it was
// built from; and --version.
#include <gtest/gtest.h>

#include <filesystem>

#include "assembly/game_assets.h"
#include "run_program.h"

namespace fs = std::filesystem;

namespace {

ProgramRun runWith(const std::string& program, const std::vector<std::string>& args,
                   const std::vector<std::string>& env) {
  support::ProgramOptions options;
  options.set = env;
  options.unset = {"NC_ASSETS_DIR"};
  options.input = "wait 1\ndump\n";
  options.timeoutSeconds = 240;
  return support::runProgram(program, args, options);
}

TEST(InstallLayout, TheAssetsFolderIsChosenInOrder) {
  TempFolder root;
  const std::string share = root.path() + "/share/ninecells";
  fs::create_directories(share + "/levels");
  const std::string program = root.path() + "/bin/ninecells";
  const std::string builtIn = "/built/in/assets";
  struct Case {
    const char* what;
    std::string env, programPath, expected;
  };
  const Case cases[] = {
      {"environment first", "/from/env", program, "/from/env"},
      {"no catalogue beside the program", "", program, builtIn},
      {"program path unknown", "", "", builtIn},
  };
  for (const Case& c : cases)
    EXPECT_EQ(game::findAssetsDir(c.env, c.programPath, builtIn), c.expected) << c.what;
  writeFile(share + "/levels/catalogue.txt", "");
  EXPECT_EQ(game::findAssetsDir("", program, builtIn), share);
}

// A copy of the program in a bin/ folder of its own reads share/ninecells/ beside it, not the
// source tree: a broken catalogue there is the one reported.
TEST(InstallLayout, AMovedCopyReadsTheAssetsBesideIt) {
  TempFolder root;
  fs::create_directories(root.path() + "/bin");
  const std::string program = root.path() + "/bin/ninecells";
  fs::copy_file(NC_EXE, program);
  const std::string share = root.path() + "/share/ninecells";
  fs::create_directories(root.path() + "/share");
  fs::copy(NC_ASSETS_DIR, share, fs::copy_options::recursive);
  ProgramRun ok = runWith(program, {"run", "--headless"}, {});
  ASSERT_EQ(ok.status, 0) << ok.err;
  EXPECT_NE(ok.out.find("\"scene\":\"Game\""), std::string::npos);

  writeFile(share + "/levels/catalogue.txt", "level 1\nnot a level\n");
  ProgramRun broken = runWith(program, {"run", "--headless"}, {});
  EXPECT_EQ(broken.status, 1);
  EXPECT_NE(broken.err.find(share + "/levels/catalogue.txt"), std::string::npos) << broken.err;

  // NC_ASSETS_DIR wins over the folder beside the program.
  ProgramRun fromEnv = runWith(program, {"run", "--headless"}, {"NC_ASSETS_DIR=" NC_ASSETS_DIR});
  EXPECT_EQ(fromEnv.status, 0) << fromEnv.err;
  ProgramRun missing =
      runWith(program, {"run", "--headless"}, {"NC_ASSETS_DIR=" + root.path() + "/nowhere"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find(root.path() + "/nowhere"), std::string::npos) << missing.err;
}

TEST(InstallLayout, VersionIsTheProjectsVersion) {
  ProgramRun r = runNinecells({"--version"}, "");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "ninecells " NC_VERSION "\n");
  EXPECT_EQ(runNinecells({"--version", "extra"}, "").status, 2);
}

}  // namespace
