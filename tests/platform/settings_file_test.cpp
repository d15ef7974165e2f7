// The settings file: what survives a crash, a damaged file and a folder that cannot be written.
#include "platform/common/settings_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using Values = std::map<std::string, std::int32_t>;

// Writes beyond `bytes` fail (EFBIG) as on a full disk; a superuser is held to it too.
bool limitFileSize(rlim_t bytes) {
  // SIGXFSZ kills the process by default; ignored, it lets the oversized write fail with an error
  // that the save under test can report.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  // Lowers the soft limit alone and leaves the hard one, so a later call with RLIM_INFINITY can
  // lift it again, up to rlim_max. Without the min, a value above the hard limit would make
  // setrlimit fail.
  limit.rlim_cur = std::min(bytes, limit.rlim_max);
  return setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

// Gives each test its own folder, named after the process id and the test, so that tests running
// side by side do not meet. The settings file itself is not created: a test that needs one writes
// or saves it first.
class SettingsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    // Names of parameterised tests hold slashes, as in "Cases/DamagedSettingsFile"; left in, they
    // would be taken as nested folders.
    for (char& c : name)
      if (c == '/') c = '-';
    dir_ = fs::temp_directory_path() / ("nc-settings-" + std::to_string(getpid()) + "-" + name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    path_ = (dir_ / "settings.txt").string();
  }
  void TearDown() override {
    // A test that stops early may leave the folder read-only, and entries cannot be removed from a
    // folder without write permission.
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(dir_);
  }

  static std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    // A file that cannot be opened gives an empty string here, not a failure.
    s << in.rdbuf();
    return s.str();
  }
  static void write(const std::string& path, const std::string& text) {
    // The unnamed stream is closed at the end of the statement, so the text is in the file before
    // the next call reads it.
    std::ofstream(path, std::ios::binary) << text;
  }
  // Files beside the settings that are neither it nor a kept-aside copy.
  int leftovers() const {
    int n = 0;
    for (const auto& e : fs::directory_iterator(dir_))
      if (e.path().filename().string().find(".tmp") != std::string::npos) ++n;
    return n;
  }

  fs::path dir_;
  std::string path_;
};

TEST_F(SettingsFileTest, RoundTripKeepsEveryValueAndCreatesTheFolder) {
  // The values take in both ends of the 32-bit range, zero, a negative number and a key with
  // punctuation. Two folders of the path below do not exist yet.
  const Values values{{"level", 120},   {"Besttime3b", -7}, {"min", INT_MIN},
                      {"max", INT_MAX}, {"zero", 0},        {"odd.key_#1", 5}};
  std::string path = (dir_ / "new" / "folder" / "settings.txt").string();
  std::string error;
  ASSERT_TRUE(plat::saveSettingsFile(path, values, error)) << error;
  // rfind with position 0 tests for a prefix: the header must come first, while the order of the
  // pairs after it is left open.
  EXPECT_EQ(read(path).rfind("ninecells-settings 1\n", 0), 0u);
  EXPECT_FALSE(fs::exists(path + ".tmp"));

  plat::SettingsLoad load = plat::loadSettingsFile(path);
  EXPECT_TRUE(load.existed);
  EXPECT_EQ(load.problem, "");
  EXPECT_EQ(load.keptAside, "");
  EXPECT_EQ(load.values, values);
}

TEST_F(SettingsFileTest, MissingFileIsAFirstRun) {
  plat::SettingsLoad load = plat::loadSettingsFile(path_);
  EXPECT_FALSE(load.existed);
  EXPECT_EQ(load.problem, "");
  EXPECT_TRUE(load.values.empty());
  EXPECT_FALSE(fs::exists(path_));
}

TEST_F(SettingsFileTest, FolderInTheFilesPlaceIsReportedAndLeftAlone) {
  // The inner folder makes the one at path_ non-empty, so its survival shows that the load neither
  // removed nor renamed it.
  fs::create_directories(path_ + "/inside");
  plat::SettingsLoad load = plat::loadSettingsFile(path_);
  EXPECT_NE(load.problem.find(path_ + ": is not a file"), std::string::npos) << load.problem;
  EXPECT_EQ(load.keptAside, "");
  EXPECT_TRUE(fs::is_directory(path_ + "/inside"));
}

// A save killed after writing its temporary file but before the rename leaves the old file whole.
TEST_F(SettingsFileTest, TemporaryFileOfAnInterruptedSaveIsDropped) {
  std::string error;
  ASSERT_TRUE(plat::saveSettingsFile(path_, {{"level", 7}, {"mute", 1}}, error)) << error;
  // The header and "level 8" are readable here, so getting level 7 below proves that the values
  // come from the settings file and not from the temporary one.
  write(path_ + ".tmp", "ninecells-settings 1\nlevel 8\nmu");

  plat::SettingsLoad load = plat::loadSettingsFile(path_);
  EXPECT_EQ(load.problem, "");
  EXPECT_EQ(load.values, (Values{{"level", 7}, {"mute", 1}}));
  EXPECT_FALSE(fs::exists(path_ + ".tmp"));
}

struct DamagedCase {
  const char* name;
  const char* text;
  Values kept;       // the values that could still be read
  int line;          // the line the problem names
  const char* what;  // a piece of the problem's wording
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DamagedCase; without it a failure would print the raw bytes of the struct.
void PrintTo(const DamagedCase& c, std::ostream* os) {
  *os << c.name;
}

class DamagedSettingsFile : public SettingsFileTest,
                            public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedSettingsFile, KeepsGoodLinesReportsTheLineAndMovesTheFileAside) {
  const DamagedCase& c = GetParam();
  write(path_, c.text);

  plat::SettingsLoad load = plat::loadSettingsFile(path_);
  EXPECT_TRUE(load.existed);
  EXPECT_EQ(load.values, c.kept);
  EXPECT_NE(load.problem.find(path_ + ":" + std::to_string(c.line) + ": "), std::string::npos)
      << load.problem;
  EXPECT_NE(load.problem.find(c.what), std::string::npos) << load.problem;
  EXPECT_EQ(load.problem.find('\n'), std::string::npos) << "one line: " << load.problem;
  ASSERT_EQ(load.keptAside, path_ + ".damaged");
  EXPECT_NE(load.problem.find(load.keptAside), std::string::npos) << load.problem;
  EXPECT_EQ(read(load.keptAside), c.text);
  EXPECT_FALSE(fs::exists(path_));

  // Playing on saves over the settings path, never over the kept-aside file.
  std::string error;
  ASSERT_TRUE(plat::saveSettingsFile(path_, {{"level", 3}}, error)) << error;
  EXPECT_EQ(read(load.keptAside), c.text);
  EXPECT_EQ(plat::loadSettingsFile(path_).values, (Values{{"level", 3}}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedSettingsFile,
    ::testing::Values(
        DamagedCase{"NotANumber",
                    "ninecells-settings 1\na 1\nb x\nc 3\n",
                    {{"a", 1}, {"c", 3}},
                    3,
                    "\"x\" is not a whole number"},
        DamagedCase{"TrailingJunk",
                    "ninecells-settings 1\na 12z\nb 2\n",
                    {{"b", 2}},
                    2,
                    "not a whole number"},
        DamagedCase{"OutOfRange",
                    "ninecells-settings 1\na 2147483648\nb -2147483648\nc -2147483649\n",
                    {{"b", INT_MIN}},
                    2,
                    "does not fit in 32 bits (and 1 more)"},
        DamagedCase{
            "CutShortLastLine", "ninecells-settings 1\na 1\nlevel 12", {{"a", 1}}, 3, "cut short"},
        DamagedCase{"DuplicateKeepsTheFirst",
                    "ninecells-settings 1\na 1\nb 2\na 9\n",
                    {{"a", 1}, {"b", 2}},
                    4,
                    "first on line 2"},
        DamagedCase{
            "MissingValue", "ninecells-settings 1\nlonely\nb 2\n", {{"b", 2}}, 2, "no value"},
        DamagedCase{"EmptyLine", "ninecells-settings 1\n\nb 2\n", {{"b", 2}}, 2, "empty line"},
        DamagedCase{"ControlCharacterInKey",
                    "ninecells-settings 1\na\tb 1\nc 2\n",
                    {{"c", 2}},
                    2,
                    "not allowed"},
        DamagedCase{"ForeignFile", "{\"level\": 12}\n", {}, 1, "not a ninecells settings file"},
        DamagedCase{"LostHeaderKeepsItsPairs",
                    "a 1\nb 2\n",
                    {{"a", 1}, {"b", 2}},
                    1,
                    "not a ninecells settings file"},
        DamagedCase{
            "NewerFormat", "ninecells-settings 2\na 1\n", {{"a", 1}}, 1, "unknown settings format"},
        DamagedCase{"EmptyFile", "", {}, 1, "empty file"},
        DamagedCase{"CutInsideHeader", "ninecells-sett", {}, 1, "first line"}),
    [](const ::testing::TestParamInfo<DamagedCase>& p) { return p.param.name; });

TEST_F(SettingsFileTest, EachDamagedFileGetsItsOwnAsideName) {
  write(path_, "first damage\n");
  // Each load moves the damaged file away, so the next write makes a new one. Numbering starts at
  // 2, and the reads at the end show that no earlier copy was overwritten.
  EXPECT_EQ(plat::loadSettingsFile(path_).keptAside, path_ + ".damaged");
  write(path_, "second damage\n");
  EXPECT_EQ(plat::loadSettingsFile(path_).keptAside, path_ + ".damaged.2");
  write(path_, "third damage\n");
  EXPECT_EQ(plat::loadSettingsFile(path_).keptAside, path_ + ".damaged.3");
  EXPECT_EQ(read(path_ + ".damaged"), "first damage\n");
  EXPECT_EQ(read(path_ + ".damaged.2"), "second damage\n");
  EXPECT_EQ(read(path_ + ".damaged.3"), "third damage\n");
}

// Every way a save can fail leaves the old file as it was and says why.
TEST_F(SettingsFileTest, FailedSaveLeavesTheOldFileUntouched) {
  const Values old{{"level", 40}};
  std::string error;
  ASSERT_TRUE(plat::saveSettingsFile(path_, old, error)) << error;
  const std::string before = read(path_);

  struct Case {
    const char* name;
    std::function<bool()> arrange;  // false: this way cannot be shown here
    // Runs even when arrange returned false, so it must do no harm in that case.
    std::function<void()> undo;
    Values values;
  };
  // The 8-byte limit falls inside the 21-byte header line, so whatever the values, the write
  // cannot finish. The folder without write permission can still be entered and read, but no
  // temporary file can be created in it.
  const Case cases[] = {
      {"read-only folder",
       [&] {
         fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
         return access(dir_.c_str(), W_OK) != 0;  // a superuser writes anyway
       },
       [&] { fs::permissions(dir_, fs::perms::owner_all); },
       {{"level", 41}}},
      {"a write cut short (the file size limit, as a full disk)",
       [&] { return limitFileSize(8); },
       [&] { limitFileSize(RLIM_INFINITY); },
       {{"level", 42}}},
      {"key that cannot be stored", [] { return true; }, [] {}, {{"level", 43}, {"two words", 1}}},
  };
  int shown = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool canShow = c.arrange();
    if (canShow) {
      ++shown;
      std::string why;
      EXPECT_FALSE(plat::saveSettingsFile(path_, c.values, why));
      EXPECT_NE(why.find(path_), std::string::npos) << why;
    }
    // Comes before the checks, which need the folder and the limit back to normal.
    c.undo();
    EXPECT_EQ(read(path_), before);
    // Must be counted before the load below, which itself deletes a stale temporary file and would
    // hide one left by the save.
    EXPECT_EQ(leftovers(), 0) << "a temporary file was left behind";
    EXPECT_EQ(plat::loadSettingsFile(path_).values, old);
  }
  // Only the read-only folder may be skipped, for a superuser; the other two cases have to run.
  EXPECT_GE(shown, 2);
}

TEST_F(SettingsFileTest, SaveFailsWhenTheFolderCannotBeMade) {
  // A plain file where a folder is needed stops a superuser too, which permissions would not.
  write((dir_ / "plain-file").string(), "x");
  std::string path = (dir_ / "plain-file" / "settings.txt").string(), error;
  EXPECT_FALSE(plat::saveSettingsFile(path, {{"a", 1}}, error));
  EXPECT_NE(error.find("plain-file"), std::string::npos) << error;
}

}  // namespace
