// Loading the shipped assets with one scene file edited: for the tests of what the scene reader
// refuses, and how it names the file and the place.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "assembly/game_assets.h"
#include "support/program_run.h"

namespace support {

struct EditedLoad {
  std::string file;  // the edited scene file's path: errors start with it
  std::string error;
  bool loaded = false;
};

// The shipped assets copied to `dir`, `from` replaced by `to` in scene/`file`, then loaded.
inline EditedLoad loadWithSceneEdit(const TempDir& dir, const std::string& file,
                                    const std::string& from, const std::string& to) {
  std::filesystem::copy(NC_ASSETS_DIR, dir.path(), std::filesystem::copy_options::recursive);
  EditedLoad out;
  out.file = dir.path() + "/scene/" + file;
  std::string text = readFile(out.file);
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  writeFile(out.file, text);
  rt::Assets assets;
  out.loaded = game::loadGameAssets(dir.path(), "", assets, out.error);
  return out;
}

// One edit of a shipped scene file and what the error must then say.
struct SceneEdit {
  const char* file;  // under scene/
  const char* from;
  const char* to;
  const char* message;
};

// The edit refused at load: the error starts with the edited file's path and holds `expected`.
inline void expectRefusedAtLoad(const SceneEdit& c, const std::string& expected) {
  TempDir dir;
  const EditedLoad got = loadWithSceneEdit(dir, c.file, c.from, c.to);
  EXPECT_FALSE(got.loaded) << c.to;
  EXPECT_EQ(got.error.rfind(got.file + ": ", 0), 0u) << got.error;
  EXPECT_NE(got.error.find(expected), std::string::npos) << got.error;
}

}  // namespace support
