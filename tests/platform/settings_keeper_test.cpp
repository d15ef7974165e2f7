// Keeping the settings on disk through a run: a damaged file at start, saving only on change,
// a failing save said once and retried.
#include "platform/common/settings_keeper.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/common/settings_file.h"

namespace {

namespace fs = std::filesystem;

// Writes beyond `bytes` fail (EFBIG) as on a full disk; a superuser is held to it too.
void limitFileSize(rlim_t bytes) {
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = std::min(bytes, limit.rlim_max);
  setrlimit(RLIMIT_FSIZE, &limit);
}

class SettingsKeeperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("nc-keeper-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    path_ = (dir_ / "settings.txt").string();
  }
  void TearDown() override { fs::remove_all(dir_); }
  void write(const std::string& text) { std::ofstream(path_, std::ios::binary) << text; }

  fs::path dir_;
  std::string path_;
};

TEST_F(SettingsKeeperTest, DamagedFileIsSaidOnceAndWhatWasReadIsWrittenBack) {
  write("ninecells-settings 1\nlevel 12\nmute x\n");
  plat::SettingsKeeper keeper(path_);
  rt::Settings settings;
  std::ostringstream err;
  keeper.load(settings, err);
  EXPECT_EQ(settings.get("level"), 12);
  const std::string said = err.str();
  EXPECT_NE(said.find(path_ + ":3:"), std::string::npos) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;

  // Without a single change, the next start already finds the readable values in place.
  plat::SettingsLoad next = plat::loadSettingsFile(path_);
  EXPECT_EQ(next.problem, "");
  EXPECT_EQ(next.values, (std::map<std::string, std::int32_t>{{"level", 12}}));
  EXPECT_TRUE(fs::exists(path_ + ".damaged"));
}

TEST_F(SettingsKeeperTest, SavesOnlyWhenTheStoreChanged) {
  write("ninecells-settings 1\nlevel 3\n");
  plat::SettingsKeeper keeper(path_);
  rt::Settings settings;
  std::ostringstream err;
  keeper.load(settings, err);
  fs::remove(path_);  // a save would bring it back

  keeper.saveIfChanged(settings, err);
  settings.set("level", 3);  // the same value: no change
  keeper.saveIfChanged(settings, err);
  EXPECT_FALSE(fs::exists(path_));

  settings.set("level", 4);
  keeper.saveIfChanged(settings, err);
  EXPECT_EQ(plat::loadSettingsFile(path_).values.at("level"), 4);
  EXPECT_EQ(err.str(), "");
}

TEST_F(SettingsKeeperTest, FailingSaveIsSaidOnceAndRetriedAtTheNextChange) {
  plat::SettingsKeeper keeper(path_);
  rt::Settings settings;
  std::ostringstream err;
  keeper.load(settings, err);
  limitFileSize(8);  // the save's temporary file cannot be written whole

  settings.set("level", 1);
  keeper.saveIfChanged(settings, err);
  settings.set("level", 2);
  keeper.saveIfChanged(settings, err);
  const std::string said = err.str();
  EXPECT_NE(said.find("not saved"), std::string::npos) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;

  limitFileSize(RLIM_INFINITY);
  keeper.saveIfChanged(settings, err);  // nothing changed since the failure: waits
  EXPECT_FALSE(fs::exists(path_));
  settings.set("level", 3);
  keeper.saveIfChanged(settings, err);
  EXPECT_EQ(plat::loadSettingsFile(path_).values.at("level"), 3);
}

TEST_F(SettingsKeeperTest, NoPathKeepsSettingsInMemory) {
  plat::SettingsKeeper keeper("");
  rt::Settings settings;
  std::ostringstream err;
  keeper.load(settings, err);
  settings.set("level", 5);
  keeper.saveIfChanged(settings, err);
  EXPECT_EQ(err.str(), "");
  EXPECT_TRUE(fs::is_empty(dir_));
}

}  // namespace
