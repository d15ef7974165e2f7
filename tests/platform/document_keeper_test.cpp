// Keeping the documents (My levels) beside the settings file: read once, saved only when changed
// and then whole through a file renamed over the old, and what is no file left alone.
#include "platform/common/document_keeper.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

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
  plat::DocumentKeeper keeper() {
    return plat::DocumentKeeper((dir_ / "settings.txt").string(), {rt::kMyLevelsFile});
  }
  fs::path dir_;
};

TEST_F(DocumentKeeperTest, ReadAtTheStartAndSavedWholeWhenChanged) {
  write(rt::kMyLevelsFile, "first\n");
  plat::DocumentKeeper k = keeper();
  rt::Documents docs;
  std::ostringstream err;
  k.load(docs, err);
  EXPECT_EQ(docs.get(rt::kMyLevelsFile), "first\n");
  // Unchanged: nothing written (a file put there meanwhile stays).
  write(rt::kMyLevelsFile, "someone else's\n");
  k.saveIfChanged(docs, err);
  EXPECT_EQ(read(rt::kMyLevelsFile), "someone else's\n");
  docs.set(rt::kMyLevelsFile, "second\n");
  k.saveIfChanged(docs, err);
  EXPECT_EQ(read(rt::kMyLevelsFile), "second\n");
  // A document the keeper does not keep is never written.
  docs.set("other.txt", "x");
  k.saveIfChanged(docs, err);
  EXPECT_FALSE(fs::exists(dir_ / "other.txt"));
  EXPECT_EQ(err.str(), "");
  for (const auto& e : fs::directory_iterator(dir_))
    EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}

TEST_F(DocumentKeeperTest, WhatIsNoFileIsLeftAloneAndTheRunKeepsItInMemory) {
  fs::create_directories(dir_ / rt::kMyLevelsFile);
  plat::DocumentKeeper k = keeper();
  rt::Documents docs;
  std::ostringstream err;
  k.load(docs, err);
  EXPECT_NE(err.str().find("mylevels.txt: is no file that can be read"), std::string::npos)
      << err.str();
  docs.set(rt::kMyLevelsFile, "kept in memory\n");
  k.saveIfChanged(docs, err);
  EXPECT_TRUE(fs::is_directory(dir_ / rt::kMyLevelsFile));
}

TEST(DocumentKeeper, NoSettingsFileKeepsThemInMemory) {
  plat::DocumentKeeper k("", {rt::kMyLevelsFile});
  rt::Documents docs;
  std::ostringstream err;
  k.load(docs, err);
  docs.set(rt::kMyLevelsFile, "x");
  k.saveIfChanged(docs, err);
  EXPECT_EQ(k.pathOf(rt::kMyLevelsFile), "");
  EXPECT_EQ(err.str(), "");
}

}  // namespace
