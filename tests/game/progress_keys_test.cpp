// Saved progress: what each starting store means for the game that starts on it, and that the
// keys the game writes come back after a restart through the settings file.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "platform/common/settings_file.h"
#include "progress_fixture.h"

using namespace progress_test;

namespace {

struct StoreCase {
  const char* name;
  std::map<std::string, int> store;
  bool hard;                    // the mode the game starts in
  int level;                    // the level it builds first
  int openUpTo;                 // menu buttons 1..openUpTo open, the rest locked
  std::set<int> skipped;        // buttons with the skipped colour
  bool selector;                // the mode selector shows on the levels tab
  bool chestNormal, chestHard;  // level 15 holds its chest in normal and in hard mode
};

bool chestOnLevel15(const std::map<std::string, int>& store, bool hard) {
  std::map<std::string, int> s = store;
  s["challengeselected"] = hard ? 1 : 0;
  s[hard ? "CurrentLevelb" : "CurrentLevel"] = 15;
  Game game(scenario::shippedAssets(), s);
  game.untilLive();
  EXPECT_EQ(game.g().LevelNumber, 15);
  return !game.tagged("Chest").empty();
}

TEST(SavedProgress, EachStartingStore) {
  const StoreCase cases[] = {
      {"first run", {}, false, 1, 1, {}, false, true, true},
      {"hard mode unlocked only", {{"Challenge", 1}}, false, 1, 1, {}, true, true, true},
      {"hard mode chosen but not unlocked",
       {{"challengeselected", 1}},
       true,
       1,
       1,
       {},
       false,
       true,
       true},
      {"both",
       {{"challengeselected", 1}, {"Challenge", 1}, {"CurrentLevelb", 7}},
       true,
       7,
       1,
       {},
       true,
       true,
       true},
      {"fifty completed",
       {{"LevelNumber", 50}, {"CurrentLevel", 37}},
       false,
       37,
       51,
       {},
       false,
       true,
       true},
      {"fourteen completed", {{"LevelNumber", 14}}, false, 1, 15, {}, false, true, true},
      {"level 8 skipped",
       {{"LevelNumber", 8}, {"LevelNumberSkip7", 1}},
       false,
       1,
       9,
       {8},
       false,
       true,
       true},
      {"a mark on level 1 shows nowhere",
       {{"LevelNumber", 3}, {"LevelNumberSkip0", 1}},
       false,
       1,
       4,
       {},
       false,
       true,
       true},
      {"hard progress is its own",
       {{"challengeselected", 1},
        {"LevelNumber", 50},
        {"LevelNumberb", 4},
        {"LevelNumberbSkip3", 1},
        {"LevelNumberSkip2", 1}},
       true,
       1,
       5,
       {4},
       false,
       true,
       true},
      {"normal progress ignores hard marks",
       {{"LevelNumberb", 9}, {"LevelNumberbSkip3", 1}},
       false,
       1,
       1,
       {},
       false,
       true,
       true},
      {"treasure 1 owned", {{"Treasure1", 1}}, false, 1, 1, {}, false, false, true},
      {"hard treasure 1 owned", {{"Treasureb1", 1}}, false, 1, 1, {}, false, true, false},
      {"current level below 1",
       {{"CurrentLevel", -4}, {"CurrentLevelb", 0}},
       false,
       1,
       1,
       {},
       false,
       true,
       true},
  };
  for (const StoreCase& c : cases) {
    SCOPED_TRACE(c.name);
    Game game(scenario::shippedAssets(), c.store);
    game.untilLive();
    EXPECT_EQ(game.g().challenge, c.hard);
    EXPECT_EQ(game.g().LevelNumber, c.level);
    EXPECT_EQ(game.label("LevelText"), std::to_string(c.level));

    game.key(rt::Key::Escape);  // the menu
    ASSERT_TRUE(shown(game, game.g().views.MenuView));
    EXPECT_EQ(shown(game, game.g().views.challengemenu), c.selector);
    for (int level = 1; level <= 120; ++level) {
      rt::ObjectId b = levelButton(game, level);
      ASSERT_TRUE(b) << level;
      EXPECT_EQ(buttonOpen(game, b), level <= c.openUpTo) << "level " << level;
      EXPECT_EQ(shown(game, game::child(game.world, b, "Lock")), level > c.openUpTo)
          << "level " << level;
      if (level == 1) continue;  // never recoloured
      EXPECT_EQ(colour(game, b), c.skipped.count(level) ? game::kLevelSkipped : game::kLevelPlain)
          << "level " << level;
    }
    EXPECT_EQ(chestOnLevel15(c.store, false), c.chestNormal);
    EXPECT_EQ(chestOnLevel15(c.store, true), c.chestHard);
  }
}

// The keys a short session writes, read back by a second run of the game from the settings
// file: a win, a skip, a treasure, a defeat's streak, a chosen mode, the counters.
TEST(SavedProgress, EveryKeySurvivesARestartThroughTheSettingsFile) {
  const std::string path =
      (std::filesystem::temp_directory_path() / "ninecells-progress-keys.txt").string();
  std::filesystem::remove(path);
  std::map<std::string, int> written;
  {
    Game game(scenario::shippedAssets(), {{"Challenge", 1}, {"mute", 2}});
    game.untilLive();
    game.play("NN");            // wins level 1
    game.wait(2);               // level 2 is built
    game.g().LevelNumber = 15;  // and, as if played, level 15
    game.g().run(game.world, game.player(), game::GameScript::Op::WinGame, {});
    game.wait(1);
    press(game, "NextButton2");  // the verse
    game.wait(2);
    game.world.settings().set("LevelNumberSkip7", 1);
    game.world.settings().set("losestreak", 3);
    game.key(rt::Key::Escape);
    press(game, "challengebutton2");  // hard mode
    game.wait(1.5);
    written = game.world.settings().values();
    std::string error;
    ASSERT_TRUE(plat::saveSettingsFile(path, written, error)) << error;
  }
  for (const char* key :
       {"win", "losestreak", "LevelNumber", "CurrentLevel", "CurrentLevelb", "Treasure1",
        "LevelNumberSkip7", "swipe", "tries", "challengeselected", "Challenge", "mute"})
    EXPECT_TRUE(written.count(key)) << key;

  plat::SettingsLoad loaded = plat::loadSettingsFile(path);
  EXPECT_EQ(loaded.problem, "");
  EXPECT_EQ(loaded.values, written);
  Game again(scenario::shippedAssets(), {loaded.values.begin(), loaded.values.end()});
  again.untilLive();
  EXPECT_TRUE(again.g().challenge);
  EXPECT_EQ(again.g().LevelNumber, 1);
  EXPECT_EQ(loaded.values.at("LevelNumber"), 15);
  EXPECT_EQ(loaded.values.at("CurrentLevel"), 16);
  std::filesystem::remove(path);
}

// A damaged or foreign store may hold a current level no catalogue has. It is read as the
// nearest level in range, said once on the log (stderr), and every later read finds it in range.
TEST(SavedProgress, AStoredLevelOutsideOneTo120IsReadAsTheNearestLevel) {
  struct Case {
    int normal, hard;  // the stored current levels
    int builtNormal, builtHard;
    int said;  // lines said
  } cases[] = {
      {2147483647, -5, 120, 1, 2},
      {-2147483647 - 1, 121, 1, 120, 2},
      {7, 0, 7, 1, 0},  // in range, or absent: nothing said
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.normal) + " / " + std::to_string(c.hard));
    Game game(scenario::shippedAssets(),
              {{"CurrentLevel", c.normal}, {"CurrentLevelb", c.hard}, {"Challenge", 1}});
    game.untilLive();
    EXPECT_EQ(game.g().LevelNumber, c.builtNormal);
    EXPECT_EQ(game.label("LevelText"), std::to_string(c.builtNormal));
    press(game, "LevelsButton");
    press(game, "challengebutton2");  // hard mode reads its own key
    game.wait(1.7);
    EXPECT_EQ(game.g().LevelNumber, c.builtHard);
    press(game, "challengebutton1");  // and back
    game.wait(1.7);
    EXPECT_EQ(game.g().LevelNumber, c.builtNormal);
    std::vector<std::string> log = game.world.takeLog();
    int said = 0;
    for (const std::string& line : log) said += line.find("CurrentLevel") != std::string::npos;
    EXPECT_EQ(said, c.said) << ::testing::PrintToString(log);
    for (const char* key : {"CurrentLevel", "CurrentLevelb"}) {
      EXPECT_GE(setting(game, key), c.hard == 0 && std::string(key) == "CurrentLevelb" ? 0 : 1);
      EXPECT_LE(setting(game, key), 120);
    }
  }
}

// The statistics and the loss streak stop at their largest value: a build, a swipe, a win and a
// defeat with each at 2147483647 leave it there (the sanitizer build stops on a signed overflow).
TEST(SavedProgress, CountersStopAtTheirLargestValue) {
  constexpr int kMax = 2147483647;
  Game game(scenario::assetsWithLevels(corridor(1, 2, 2) + corridor(2, 4, 2)),
            {{"CurrentLevel", 1}, {"tries", kMax}, {"swipe", kMax}, {"win", kMax}});
  game.untilLive();
  game.play("NN", 0.6);  // a win
  ASSERT_TRUE(runUntil(
      game, [&] { return game.g().LevelNumber == 2 && game.g().levelstart; }, 4));
  game.world.settings().set("losestreak", kMax);
  game.play("NN", 0.6);  // out of moves short of the exit
  game.wait(1.5);
  for (const char* key : {"tries", "swipe", "win", "losestreak"})
    EXPECT_EQ(setting(game, key), kMax) << key;
  EXPECT_TRUE(shown(game, game.g().views.GameOverMenu));
  EXPECT_TRUE(shown(game, "skipbutton")) << "the streak is far above two";
}

}  // namespace
