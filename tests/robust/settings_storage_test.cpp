// The settings file against what is not ours: paths that are no regular file or cannot be read,
// a second process on the same file, links planted at the path, files too large to read. Run
// as the program a player runs, as an ordinary user where permissions matter.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/common/settings_file.h"
#include "platform/common/settings_keeper.h"
#include "robust_support.h"

namespace {

namespace fs = std::filesystem;

constexpr int kNobody = 65534;

// A folder an ordinary user may write in, as a player's data folder is theirs.
struct OpenFolder {
  OpenFolder() { fs::permissions(dir.path(), fs::perms::all); }
  std::string file(const std::string& name) const { return dir.file(name); }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir.path()))
      out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
  robust::TempDir dir;
};

robust::ProgramRun headless(const std::string& settings, const std::string& script,
                            int user = kNobody, double timeout = 60) {
  robust::ProgramOptions o;
  o.runAsUser = user;
  o.input = script;
  o.timeoutSeconds = timeout;
  return robust::runProgram(NC_EXE, {"run", "--headless", "--settings", settings}, o);
}

struct Kept {
  fs::file_type type;
  fs::perms perms;
  std::string text;
};

Kept look(const std::string& path) {
  std::error_code ec;
  fs::file_status st = fs::symlink_status(path, ec);
  Kept k{st.type(), st.permissions(), ""};
  if (st.type() == fs::file_type::regular) k.text = robust::readFile(path);
  return k;
}

// What is at the path is no file the game may read or write: the run plays its script through
// from empty settings (or what it could not save), says so in one line, exits 0, and leaves
// the thing and the folder as they were.
TEST(SettingsStorage, WhatIsNoReadableFileIsNeverWritten) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to make a test user's files and a device";
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
    const char* said;
  };
  const Case cases[] = {
      {"a FIFO with no writer", [](const std::string& p) { mkfifo(p.c_str(), 0666); },
       "is not a file"},
      {"a device (as /dev/zero)",
       [](const std::string& p) { mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 5)); },
       "is not a file"},
      {"a folder", [](const std::string& p) { fs::create_directory(p); }, "is not a file"},
      {"a file the user cannot read (mode 000)",
       [](const std::string& p) {
         robust::writeFile(p, "ninecells-settings 1\nCurrentLevel 7\n");
         chmod(p.c_str(), 0);
         chown(p.c_str(), kNobody, kNobody);
       },
       "cannot be read: Permission denied"},
      {"a file larger than 1 MB",
       [](const std::string& p) {
         robust::writeFile(p, "ninecells-settings 1\n" + std::string(1 << 20, '#') + "\n");
         chown(p.c_str(), kNobody, kNobody);
       },
       "is larger than 1 MB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenFolder folder;
    const std::string path = folder.file("settings.txt");
    c.make(path);
    const Kept before = look(path);
    const auto names = folder.names();
    robust::ProgramRun r =
        headless(path, "set CurrentLevel 3\nwait 1\nset swipe 2\ndump\n", kNobody, 30);
    EXPECT_FALSE(r.timedOut) << "blocked on it";
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    EXPECT_EQ(robust::count(r.err, "\n"), 1) << "said once: " << r.err;
    ASSERT_FALSE(r.out.empty()) << r.err;
    EXPECT_EQ(nlohmann::json::parse(r.out)["settings"]["swipe"], 2) << "it played on in memory";
    const Kept after = look(path);
    EXPECT_EQ(after.type, before.type);
    EXPECT_EQ(after.perms, before.perms);
    EXPECT_EQ(after.text, before.text);
    EXPECT_EQ(folder.names(), names) << "nothing was made beside it";
  }
}

// A second process on a file the first holds: it reads the first's progress, plays on in
// memory, says so once however often its settings change, and writes nothing; the first saves
// on. Once the first is gone the file is free again.
TEST(SettingsStorage, ASecondProcessOnALockedFilePlaysInMemory) {
  OpenFolder folder;
  const std::string path = folder.file("settings.txt");
  robust::writeFile(path, "ninecells-settings 1\nCurrentLevel 1\nswipe 5\n");
  rt::Settings first;
  std::ostringstream firstSaid;
  plat::SettingsKeeper holder(path);
  holder.load(first, firstSaid);

  std::string script;
  for (int i = 0; i < 2000; ++i) script += "set n " + std::to_string(i) + "\nframes 1\n";
  script += "dump\n";
  robust::ProgramRun second = headless(path, script, -1);
  ASSERT_EQ(second.status, 0) << second.err;
  EXPECT_NE(second.err.find("in use by another ninecells"), std::string::npos) << second.err;
  EXPECT_EQ(robust::count(second.err, "\n"), 1) << second.err;
  nlohmann::json dump = nlohmann::json::parse(second.out);
  EXPECT_EQ(dump["settings"]["swipe"], 5) << "it read the first one's progress";
  EXPECT_EQ(dump["settings"]["n"], 1999);
  EXPECT_EQ(plat::loadSettingsFile(path).values.count("n"), 0u) << "the second one wrote";

  first.set("swipe", 6);
  holder.saveIfChanged(first, firstSaid);
  first.set("swipe", 7);
  holder.saveIfChanged(first, firstSaid);  // the lock goes with the file from save to save
  EXPECT_EQ(firstSaid.str(), "");
  robust::ProgramRun third = headless(path, "set n 1\n", -1);
  EXPECT_NE(third.err.find("in use"), std::string::npos) << "the lock was lost in a save";
  EXPECT_EQ(plat::loadSettingsFile(path).values.at("swipe"), 7);
  EXPECT_EQ(folder.names(), std::vector<std::string>{"settings.txt"});
}

TEST(SettingsStorage, AFreedFileIsTakenAndAnyLeftoverTemporaryDropped) {
  OpenFolder folder;
  const std::string path = folder.file("settings.txt");
  {
    rt::Settings s;
    std::ostringstream said;
    plat::SettingsKeeper holder(path);
    holder.load(s, said);
    s.set("swipe", 1);
    holder.saveIfChanged(s, said);
  }
  robust::writeFile(path + ".tmp-999-0-1", "ninecells-settings 1\nswi");  // a save cut short
  robust::ProgramRun next = headless(path, "set swipe 2\n", -1);
  EXPECT_EQ(next.err, "");
  EXPECT_EQ(plat::loadSettingsFile(path).values.at("swipe"), 2);
  EXPECT_EQ(folder.names(), std::vector<std::string>{"settings.txt"});
}

// Links: one planted at a temporary name cannot catch a save (the names are new and made
// exclusively); one planted at the path while the game runs is never written through or over;
// a path that is a link from the start is followed once, and its target kept up to date.
TEST(SettingsStorage, NoSaveFollowsALinkItDidNotMake) {
  OpenFolder folder;
  const std::string path = folder.file("settings.txt"), victim = folder.file("victim.txt");
  robust::writeFile(victim, "not the game's\n");
  rt::Settings s;
  std::ostringstream said;
  plat::SettingsKeeper keeper(path);
  keeper.load(s, said);
  for (const char* name : {".tmp", ".tmp-1-0-0"}) fs::create_symlink(victim, path + name);
  for (int pid = 1; pid < 64; ++pid)
    fs::create_symlink(victim, path + ".tmp-" + std::to_string(getpid() + pid) + "-0-0");
  s.set("swipe", 1);
  keeper.saveIfChanged(s, said);
  EXPECT_EQ(robust::readFile(victim), "not the game's\n");
  EXPECT_EQ(plat::loadSettingsFile(path).values.at("swipe"), 1);

  fs::remove(path);
  fs::create_symlink(victim, path);  // planted at the path itself
  s.set("swipe", 2);
  keeper.saveIfChanged(s, said);
  s.set("swipe", 3);
  keeper.saveIfChanged(s, said);
  EXPECT_EQ(robust::readFile(victim), "not the game's\n");
  EXPECT_TRUE(fs::is_symlink(path)) << "the link was replaced";
  EXPECT_EQ(robust::count(said.str(), "\n"), 1) << said.str();
  EXPECT_NE(said.str().find("replaced by something"), std::string::npos) << said.str();
}

TEST(SettingsStorage, APathThatIsALinkKeepsItsTargetUpToDate) {
  OpenFolder folder;
  fs::create_directory(folder.file("real"));
  const std::string target = folder.file("real/settings.txt"), link = folder.file("link.txt");
  robust::writeFile(target, "ninecells-settings 1\nswipe 4\n");
  fs::create_symlink("real/settings.txt", link);  // relative, as players make them
  robust::ProgramRun r = headless(link, "set swipe 9\nset mute 2\n", -1);
  EXPECT_EQ(r.err, "");
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(plat::loadSettingsFile(target).values,
            (plat::SettingsValues{{"mute", 2}, {"swipe", 9}}));

  // A link to a file not made yet: the first save makes the target.
  fs::create_symlink("real/new.txt", folder.file("fresh.txt"));
  r = headless(folder.file("fresh.txt"), "set swipe 1\n", -1);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(plat::loadSettingsFile(folder.file("real/new.txt")).values.at("swipe"), 1);
  EXPECT_TRUE(fs::is_symlink(folder.file("fresh.txt")));
}

// A kept-aside damaged file and the readable values written back, with no moment when the path
// stands empty for another process to take.
TEST(SettingsStorage, ADamagedFileIsReplacedWithoutAGap) {
  OpenFolder folder;
  const std::string path = folder.file("settings.txt");
  robust::writeFile(path, "ninecells-settings 1\nswipe 4\nmute x\n");
  robust::ProgramRun r = headless(path, "dump\n", -1);
  EXPECT_NE(r.err.find(path + ":3:"), std::string::npos) << r.err;
  EXPECT_EQ(robust::count(r.err, "\n"), 1) << r.err;
  EXPECT_EQ(robust::readFile(path + ".damaged"), "ninecells-settings 1\nswipe 4\nmute x\n");
  EXPECT_EQ(plat::loadSettingsFile(path).values, (plat::SettingsValues{{"swipe", 4}}));
}

// Bounds: a file of more keys than a store keeps is set aside whole and the first keys kept;
// the headless dump of a store full of keys takes no time to speak of.
TEST(SettingsStorage, AFileOfTooManyKeysKeepsTheFirstAndSetsTheFileAside) {
  OpenFolder folder;
  const std::string path = folder.file("settings.txt");
  std::string text = "ninecells-settings 1\nCurrentLevel 3\n";
  for (int i = 0; i < 20000; ++i) text += "k" + std::to_string(100000 + i) + " 1\n";
  robust::writeFile(path, text);
  robust::ProgramRun r = headless(path, "dump\n", -1);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("more than 9000 keys"), std::string::npos) << r.err;
  EXPECT_EQ(robust::readFile(path + ".damaged"), text);
  const auto kept = plat::loadSettingsFile(path).values;
  EXPECT_EQ(kept.at("CurrentLevel"), 3);
  EXPECT_EQ(kept.count("k108998"), 1u) << "the first 9000 keys are kept";
  EXPECT_EQ(kept.count("k108999"), 0u);
}

}  // namespace
