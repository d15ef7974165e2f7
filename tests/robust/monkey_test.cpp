// The monkey: random play of the real game over many seeds under the world's rules, the rules
// themselves, and the promise that a failure's log plays the failure again.
//
// NC_MONKEY_SEEDS (sessions per shard, default 4) and NC_MONKEY_INPUTS (inputs per session,
// default 1500) make the run as long as one likes; `ninecells monkey` does the same outside ctest.
#include "tools/monkey/monkey.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "board/game_script.h"
#include "platform/headless/driver.h"
#include "robust_support.h"
#include "runtime/dump.h"
#include "tests/game/scenario.h"

namespace {

constexpr int kShards = 8;

// Shard k plays seeds k*1000 + 1, k*1000 + 2, ...: seeds of every shard stay apart however many
// sessions each plays.
class MonkeyShard : public ::testing::TestWithParam<int> {};

TEST_P(MonkeyShard, EveryRuleHoldsAfterEveryFrame) {
  const long seeds = robust::envNumber("NC_MONKEY_SEEDS", 4);
  const long inputs = robust::envNumber("NC_MONKEY_INPUTS", 1500);
  for (long s = 1; s <= seeds; ++s) {
    monkey::Options o;
    o.seed = static_cast<std::uint64_t>(GetParam()) * 1000 + static_cast<std::uint64_t>(s);
    o.inputs = inputs;
    // Each shard on a screen of its own shape: phones, a tablet, a landscape window, a tiny one.
    constexpr int kSizes[kShards][2] = {{1080, 1920}, {720, 1280}, {1920, 1080}, {640, 1136},
                                        {1440, 3120}, {300, 500},  {2048, 1536}, {1080, 2400}};
    o.width = kSizes[GetParam()][0];
    o.height = kSizes[GetParam()][1];
    // The log is written as the session goes, so a crash leaves its inputs behind.
    const std::string logDir = std::string(NC_BINARY_DIR) + "/monkey";
    std::filesystem::create_directories(logDir);
    const std::string logFile = logDir + "/seed-" + std::to_string(o.seed) + ".txt";
    std::ofstream log(logFile);
    o.log = &log;
    std::cout << "monkey: seed " << o.seed << ", log " << logFile << std::endl;

    monkey::Report r = monkey::play(scenario::shippedAssets(), o);
    log.close();
    ASSERT_TRUE(r.ok) << "seed " << o.seed << ": " << r.failure
                      << "\nreplay: ninecells monkey --replay " << logFile << " --seed " << o.seed
                      << " --size " << o.width << "x" << o.height << "\nthe inputs:\n"
                      << r.script;
    std::cout << "monkey: seed " << o.seed << ": " << monkey::summary(r) << std::endl;
    std::filesystem::remove(logFile);
    EXPECT_GE(r.inputs, inputs);
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyShard, ::testing::Range(0, kShards));

// The log of a session is a headless script that plays the same game: run by the driver it
// ends in the very world the monkey left.
TEST(MonkeyLog, PlaysTheSameGameInTheHeadlessDriver) {
  for (std::uint64_t seed : {11u, 12u}) {
    monkey::Options o;
    o.seed = seed;
    o.inputs = 300;
    monkey::Session session(scenario::shippedAssets(), o);
    session.playRandom();
    ASSERT_TRUE(session.report().ok) << session.report().failure;

    plat::HeadlessOptions driver;
    driver.seed = seed;
    driver.firstScene = "Loading";
    std::istringstream script(session.report().script + "dump\n");
    std::ostringstream out, err;
    ASSERT_EQ(plat::runHeadless(scenario::shippedAssets(), driver, script, "monkey", out, err), 0)
        << err.str();
    nlohmann::json replayed = nlohmann::json::parse(out.str());
    nlohmann::json mine = nlohmann::json::parse(rt::dumpWorld(session.world(), {}));
    for (const char* extra : {"sounds", "music", "urls"}) {
      replayed.erase(extra);
      mine.erase(extra);
    }
    // Compared through the dump's own text, so the numbers are rounded alike.
    EXPECT_EQ(replayed.dump(), nlohmann::json::parse(mine.dump()).dump()) << "seed " << seed;
  }
}

// A broken rule in a log comes back at the same frame when the log is replayed, and the log
// the replay gives ends at that frame.
TEST(MonkeyLog, ABrokenRuleComesBackAtTheSameFrame) {
  const std::string script =
      "frames 30\nswipe north\nframes 20\n"
      "set CurrentLevel 500\n"  // no level has that number: the settings rule breaks
      "frames 100\n";
  monkey::Options o;
  o.seed = 5;
  std::string error;
  monkey::Report first = monkey::replay(scenario::shippedAssets(), o, script, error);
  ASSERT_TRUE(error.empty()) << error;
  ASSERT_FALSE(first.ok);
  EXPECT_NE(first.failure.find("CurrentLevel = 500"), std::string::npos) << first.failure;
  EXPECT_EQ(first.frames, 30 + 20 + 1) << first.failure;

  monkey::Report again = monkey::replay(scenario::shippedAssets(), o, first.script, error);
  ASSERT_TRUE(error.empty()) << error;
  EXPECT_FALSE(again.ok);
  EXPECT_EQ(again.failure, first.failure);
  EXPECT_EQ(again.frames, first.frames);
}

TEST(MonkeyLog, ABadScriptIsRefusedByLine) {
  std::string error;
  monkey::replay(scenario::shippedAssets(), {}, "frames 3\nswipe up\n", error);
  EXPECT_EQ(error.rfind("line 2: unknown swipe direction", 0), 0u) << error;
}

// ---- the rules, each broken on purpose

struct SettingCase {
  const char* key;
  std::int32_t value;
  bool allowed;
};

TEST(WorldRules, OnlyTheGamesSettingsKeysWithValuesInRange) {
  const SettingCase cases[] = {
      {"mute", 1, true},
      {"mute", 2, true},
      {"mute", 3, false},
      {"challengeselected", 1, true},
      {"challengeselected", 2, false},
      {"CurrentLevel", 120, true},
      {"CurrentLevel", 0, false},
      {"CurrentLevelb", 121, false},
      {"LevelNumber", 0, true},
      {"LevelNumberb", -1, false},
      {"LevelNumberSkip0", 1, true},
      {"LevelNumberSkip119", 0, true},
      {"LevelNumberSkip120", 1, false},
      {"LevelNumberSkip07", 1, false},  // numbers never have leading zeros
      {"LevelNumberbSkip7", 1, true},
      {"LevelNumberbSkip7", 2, false},
      {"Treasure1", 1, true},
      {"Treasure10", 1, true},
      {"Treasure0", 1, false},
      {"Treasureb8", 1, true},
      {"Treasureb11", 1, false},
      {"win", 2000000000, true},
      {"losestreak", -1, false},
      {"swipe", 0, true},
      {"tries", 7, true},
      {"sound", 1, false},
      {"currentlevel", 1, false},  // keys are case-sensitive
      {"Treasure", 1, false},
      {"seenrock", 1, true},
      {"seenrock", 2, false},
      {"seenwizard", 1, false},
  };
  for (const SettingCase& c : cases)
    EXPECT_EQ(monkey::checkSetting(c.key, c.value).empty(), c.allowed)
        << c.key << " = " << c.value << ": " << monkey::checkSetting(c.key, c.value);
}

class WorldRulesOnABoard : public ::testing::Test {
 protected:
  void SetUp() override { game.untilLive(); }
  std::string check() {
    monkey::Watch watch;
    return monkey::checkWorld(game.world, watch);
  }
  scenario::Game game{scenario::shippedAssets()};
};

TEST_F(WorldRulesOnABoard, HoldOnALiveLevel) {
  EXPECT_EQ(check(), "");
}

TEST_F(WorldRulesOnABoard, ASecondExit) {
  game.world.instantiate(game.g().Goal, {20, 20, 0});
  EXPECT_EQ(check(), "2 exits on the board");
}

TEST_F(WorldRulesOnABoard, ASecondHeroine) {
  rt::SceneObject copy = *game.world.get(game.player());
  copy.name = "Player copy";
  game.world.create(std::move(copy));
  EXPECT_EQ(check(), "2 heroines");
}

TEST_F(WorldRulesOnABoard, MovesBelowZero) {
  game.g().movesRemaining = -1;
  EXPECT_EQ(check(), "movesRemaining is -1");
}

TEST_F(WorldRulesOnABoard, AViewOpenWhileTheBoardTakesSwipes) {
  game.world.setActive(game.g().views.GameOverMenu, true);
  EXPECT_EQ(check(), "the board takes swipes while the view GameOverMenu is open");
  game.g().playerdead = true;  // as a defeat leaves it: the gate is shut
  EXPECT_EQ(check(), "");
}

TEST_F(WorldRulesOnABoard, AMoveSpentThroughAnOpenView) {
  monkey::Watch watch;
  game.world.setActive(game.g().views.MenuView, true);
  game.g().menushowing = true;
  ASSERT_EQ(monkey::checkWorld(game.world, watch), "");
  game.g().movesRemaining -= 1;
  EXPECT_EQ(monkey::checkWorld(game.world, watch),
            "a move was spent while the view MenuView was open");
}

TEST_F(WorldRulesOnABoard, AWatchedSolutionRecordsNothing) {
  const struct {
    const char* key;
    int value;
  } records[] = {{"win", 1}, {"LevelNumber", 1}, {"swipe", 3}, {"LevelNumberSkip0", 1}};
  for (const auto& r : records) {
    scenario::Game fresh{scenario::shippedAssets()};
    fresh.untilLive();
    monkey::Watch watch;
    fresh.g().watching = true;
    ASSERT_EQ(monkey::checkWorld(fresh.world, watch), "");
    fresh.world.settings().add(r.key, r.value);
    fresh.g().watching = false;  // the frame it ends in still counts
    EXPECT_NE(monkey::checkWorld(fresh.world, watch).find("a watched solution recorded"),
              std::string::npos)
        << r.key;
  }
}

TEST_F(WorldRulesOnABoard, TooManyObjects) {
  monkey::Watch watch;
  monkey::Limits limits;
  limits.objects = game.world.objectCount() - 1;
  EXPECT_NE(monkey::checkWorld(game.world, watch, limits).find("objects, more than"),
            std::string::npos);
}

TEST_F(WorldRulesOnABoard, AStrangeSettingsKey) {
  game.world.settings().set("CurrentLevel", 0);
  EXPECT_EQ(check(), "setting CurrentLevel = 0, outside 1 to 120");
}

}  // namespace
