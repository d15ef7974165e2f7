// Keeping the documents (My levels) beside the settings file: read once, saved only when changed
// and then whole through a file renamed over the old, what is no file left alone, and written only
// by the game holding the settings file's lock.
#include "platform/common/document_keeper.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/common/settings_keeper.h"

namespace {

namespace fs = std::filesystem;

class DocumentKeeperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("nc-documents-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string read(const std::string& name) {
    std::ifstream in(dir_ / name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void write(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / name) << text;
  }
  std::string settingsPath() const { return (dir_ / "settings.txt").string(); }
  plat::DocumentKeeper keeper() {
    return plat::DocumentKeeper(settingsPath(), {rt::kMyLevelsFile});
  }
  // A game's settings keeper, as the driver and the window have it.
  struct Game {
    explicit Game(const std::string& path) : keeper(path) { keeper.load(settings, said); }
    std::function<bool()> lock() {
      return [this] { return keeper.holdLock(settings, said); };
    }
    rt::Settings settings;
    std::ostringstream said;
    plat::SettingsKeeper keeper;
  };
  fs::path dir_;
};

TEST_F(DocumentKeeperTest, ReadAtTheStartAndSavedWholeWhenChanged) {
  write(rt::kMyLevelsFile, "first\n");
  Game game(settingsPath());
  const auto lock = game.lock();
  plat::DocumentKeeper k = keeper();
  rt::Documents docs;
  std::ostringstream err;
  k.load(docs, err);
  EXPECT_EQ(docs.get(rt::kMyLevelsFile), "first\n");
  // Unchanged: nothing written (a file put there meanwhile stays).
  write(rt::kMyLevelsFile, "someone else's\n");
  k.saveIfChanged(docs, lock, err);
  EXPECT_EQ(read(rt::kMyLevelsFile), "someone else's\n");
  docs.set(rt::kMyLevelsFile, "second\n");
  k.saveIfChanged(docs, lock, err);
  EXPECT_EQ(read(rt::kMyLevelsFile), "second\n");
  // A document the keeper does not keep is never written.
  docs.set("other.txt", "x");
  k.saveIfChanged(docs, lock, err);
  EXPECT_FALSE(fs::exists(dir_ / "other.txt"));
  EXPECT_EQ(err.str(), "");
  for (const auto& e : fs::directory_iterator(dir_))
    EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}

TEST_F(DocumentKeeperTest, WhatIsNoFileIsLeftAloneAndTheRunKeepsItInMemory) {
  fs::create_directories(dir_ / rt::kMyLevelsFile);
  Game game(settingsPath());
  const auto lock = game.lock();
  plat::DocumentKeeper k = keeper();
  rt::Documents docs;
  std::ostringstream err;
  k.load(docs, err);
  EXPECT_NE(err.str().find("mylevels.txt: is no file that can be read"), std::string::npos)
      << err.str();
  docs.set(rt::kMyLevelsFile, "kept in memory\n");
  k.saveIfChanged(docs, lock, err);
  EXPECT_TRUE(fs::is_directory(dir_ / rt::kMyLevelsFile));
}

TEST(DocumentKeeper, NoSettingsFileKeepsThemInMemory) {
  plat::DocumentKeeper k("", {rt::kMyLevelsFile});
  const auto lock = [] { return false; };
  rt::Documents docs;
  std::ostringstream err;
  k.load(docs, err);
  docs.set(rt::kMyLevelsFile, "x");
  k.saveIfChanged(docs, lock, err);
  EXPECT_EQ(k.pathOf(rt::kMyLevelsFile), "");
  EXPECT_EQ(err.str(), "");
}

// Two games on one folder: only the one holding the settings file's lock writes My levels (a
// first run takes it by making the settings file); the other reads them at its start, keeps its
// own in memory, says so once, and writes nothing, so the first one's levels survive. A run whose
// settings stay in memory (a shared level's) holds no lock and keeps them in memory the same way.
TEST_F(DocumentKeeperTest, OnlyTheGameHoldingTheSettingsLockSavesThem) {
  struct Case {
    const char* name;
    bool settingsThere;
    bool secondOnDisk;
    int secondLines;  // what the second game says in all, settings and documents
  };
  for (const Case& c : {Case{"settings locked at the start", true, true, 2},
                        Case{"a first run, the file made by the first", false, true, 2},
                        Case{"settings in memory", true, false, 1}}) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    if (c.settingsThere) write("settings.txt", "ninecells-settings 1\nswipe 5\n");
    write(rt::kMyLevelsFile, "both read this\n");

    Game first(settingsPath());
    plat::DocumentKeeper firstKeeper = keeper();
    rt::Documents firstDocs;
    std::ostringstream firstSaid;
    firstKeeper.load(firstDocs, firstSaid);
    Game second(c.secondOnDisk ? settingsPath() : "");
    plat::DocumentKeeper secondKeeper = keeper();
    rt::Documents secondDocs;
    std::ostringstream secondSaid;
    secondKeeper.load(secondDocs, secondSaid);
    EXPECT_EQ(secondDocs.get(rt::kMyLevelsFile), "both read this\n");

    firstDocs.set(rt::kMyLevelsFile, "first's level\n");
    firstKeeper.saveIfChanged(firstDocs, first.lock(), firstSaid);
    for (int i = 0; i < 3; ++i) {
      secondDocs.set(rt::kMyLevelsFile, "second's level " + std::to_string(i) + "\n");
      secondKeeper.saveIfChanged(secondDocs, second.lock(), secondSaid);
    }
    EXPECT_EQ(read(rt::kMyLevelsFile), "first's level\n");
    firstDocs.set(rt::kMyLevelsFile, "first's level\nand another\n");
    firstKeeper.saveIfChanged(firstDocs, first.lock(), firstSaid);
    EXPECT_EQ(read(rt::kMyLevelsFile), "first's level\nand another\n");

    EXPECT_EQ(first.said.str() + firstSaid.str(), "");
    const std::string said = second.said.str() + secondSaid.str();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), c.secondLines) << said;
    EXPECT_NE(secondSaid.str().find("mylevels.txt: the settings are not kept on disk"),
              std::string::npos)
        << said;
    EXPECT_TRUE(fs::exists(settingsPath()));
  }
}

}  // namespace
