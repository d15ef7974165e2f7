// A crash never costs a recorded win: the headless game plays level after level with its
// settings in a file and is killed at many moments; each time the file must read back whole,
// holding at least every win the game had reported before it died.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "board/game_data.h"
#include "platform/common/settings_file.h"
#include "platform/headless/driver.h"
#include "progress_fixture.h"

namespace fs = std::filesystem;

namespace {

constexpr int kLevels = 12;

// Hard mode (no verses to close), twelve short corridors; a dump after every level.
std::string sessionScript() {
  std::string s = "wait 5.4\n";
  for (int i = 0; i < kLevels; ++i) s += "swipe north\nwait 0.5\nswipe north\nwait 3.2\ndump\n";
  return s;
}

std::shared_ptr<const rt::Assets> corridors() {
  std::string text;
  for (int n = 1; n <= kLevels; ++n) text += progress_test::corridor(n, 2, 2);
  return scenario::assetsWithLevels(text);
}

struct Paths {
  fs::path dir, settings, out;
};

void writeStartingFile(const Paths& p) {
  std::ofstream(p.settings) << "ninecells-settings 1\nchallengeselected 1\n";
}

// Runs the session in a child process, killed after `delay` (or left to finish when negative).
void runSession(const std::shared_ptr<const rt::Assets>& assets, const Paths& p,
                std::chrono::microseconds delay) {
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::ofstream out(p.out);
    out << std::unitbuf;  // every dump line reaches the file before the next frame runs
    std::ostringstream err;
    std::istringstream script(sessionScript());
    plat::HeadlessOptions options;
    options.settingsFile = p.settings.string();
    int status = plat::runHeadless(assets, options, script, "session", out, err);
    _exit(status);
  }
  if (delay.count() >= 0) {
    std::this_thread::sleep_for(delay);
    kill(child, SIGKILL);
  }
  int status = 0;
  waitpid(child, &status, 0);
}

// The highest win count among the complete dump lines the game wrote before it stopped.
int lastReportedWins(const Paths& p) {
  std::ifstream in(p.out);
  int wins = 0;
  for (std::string line; std::getline(in, line);) {
    nlohmann::json d = nlohmann::json::parse(line, nullptr, false);
    if (d.is_discarded()) continue;  // cut off by the kill
    wins = std::max(wins, d["settings"].value("win", 0));
  }
  return wins;
}

TEST(SettingsCrash, AKillAtAnyMomentLeavesAReadableFileWithEveryReportedWin) {
  auto assets = corridors();
  Paths p;
  p.dir = fs::temp_directory_path() / ("ninecells-crash-" + std::to_string(getpid()));
  fs::create_directories(p.dir);
  p.settings = p.dir / "settings.txt";
  p.out = p.dir / "out.txt";

  // A whole session first: how long it takes, and that it wins every level.
  writeStartingFile(p);
  auto start = std::chrono::steady_clock::now();
  runSession(assets, p, std::chrono::microseconds(-1));
  auto whole = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::steady_clock::now() - start);
  ASSERT_EQ(lastReportedWins(p), kLevels);
  plat::SettingsLoad done = plat::loadSettingsFile(p.settings.string());
  EXPECT_EQ(done.values["win"], kLevels);
  EXPECT_EQ(done.values["LevelNumberb"], kLevels);

  constexpr int kKills = 30;
  int killedMidway = 0;
  for (int k = 1; k <= kKills; ++k) {
    SCOPED_TRACE("kill " + std::to_string(k));
    fs::remove_all(p.dir);
    fs::create_directories(p.dir);
    writeStartingFile(p);
    runSession(assets, p, whole * k / (kKills + 1));
    int reported = lastReportedWins(p);
    plat::SettingsLoad load = plat::loadSettingsFile(p.settings.string());
    EXPECT_TRUE(load.existed);
    EXPECT_EQ(load.problem, "");
    EXPECT_EQ(load.keptAside, "");
    EXPECT_GE(load.values["win"], reported);
    EXPECT_EQ(load.values["LevelNumberb"], load.values["win"]);  // one level per win
    EXPECT_EQ(load.values["challengeselected"], 1);
    if (reported > 0 && reported < kLevels) ++killedMidway;
  }
  fs::remove_all(p.dir);
  EXPECT_GT(killedMidway, kKills / 4) << "whole session " << whole.count() << " us";
}

}  // namespace
