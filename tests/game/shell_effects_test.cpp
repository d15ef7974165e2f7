// Sound effects at their events: scripted plays of levels 1, 15 and 62 through the headless
// driver from the loading scene, each step's effects compared with a table; a cannon's shot
// stays silent while another effect sounds.
#include <gtest/gtest.h>

#include <algorithm>

#include "shell_run.h"

namespace {

struct Step {
  const char* action;  // a script line, or "" to wait only
  double wait;
  std::vector<int> sounds;  // the effect indices played during the step, in order
};

struct Play {
  int level;
  std::vector<Step> steps;
};

const Play kPlays[] = {
    // A first run: the logo plays longer, the level is built at 4.75 s of the game scene.
    {1,
     {{"", 7, {13, 12}},  // the start-up sound at 1.1 s, the level built
      {"swipe north", 0.5, {}},
      {"swipe north", 0.5, {10}},  // on the open exit: won
      {"", 2.5, {12}}}},           // the next level built
    // The chest of treasure 1, a floor switch with two walls, walkers.
    {15,
     {{"", 6, {13, 12}},
      {"swipe east", 0.6, {}},
      {"swipe east", 0.6, {8, 18, 3}},  // the chest opens the exit; its white flash
      {"", 1, {}},                      // the treasure is shown
      {"press treasurebutton", 0.5, {}},
      {"swipe west", 0.6, {}},
      {"swipe west", 0.6, {}},
      {"swipe west", 0.6, {9, 3, 3}},  // the switch, then each lowered wall's flash
      {"swipe east", 0.6, {}},
      {"swipe south", 0.6, {}},
      {"swipe south", 0.6, {}},
      {"swipe south", 0.6, {7, 14}},  // a walker struck flies off and bursts on a wall
      {"swipe south", 0.6, {}},
      {"swipe south", 0.6, {}},
      {"swipe south", 0.6, {}},
      {"swipe east", 0.6, {}},
      {"swipe south", 0.6, {10}},
      {"", 1.5, {}},  // the verse opens
      {"press NextButton2", 0.1, {5}},
      {"", 3, {12}}}},
    // Cracking ice and a teleport pair.
    {62,
     {{"", 6, {13, 12}},
      {"swipe west", 0.6, {19}},
      {"swipe west", 0.6, {19}},
      {"swipe south", 0.6, {19}},
      {"swipe west", 0.6, {19}},
      {"swipe south", 0.6, {2}},
      {"swipe south", 0.6, {19}},
      {"swipe west", 0.6, {19}},
      {"swipe south", 0.6, {19}},
      {"swipe west", 0.6, {19}},
      {"swipe west", 0.6, {}},
      {"swipe west", 0.6, {10}},
      {"", 3, {12}}}},
};

TEST(SoundEffects, EachEventOfAScriptedPlayPlaysItsEffect) {
  for (const Play& p : kPlays) {
    std::string script = "set CurrentLevel " + std::to_string(p.level) + "\n";
    for (const Step& s : p.steps)
      script += std::string(s.action) + "\nwait " + std::to_string(s.wait) + "\ndump\n";
    std::vector<nlohmann::json> dumps = shell_test::runScript(script);
    ASSERT_EQ(dumps.size(), p.steps.size()) << p.level;
    for (std::size_t i = 0; i < p.steps.size(); ++i)
      EXPECT_EQ(dumps[i]["sounds"].get<std::vector<int>>(), p.steps[i].sounds)
          << "level " << p.level << ", step " << i << " (" << p.steps[i].action << ")";
    EXPECT_EQ(dumps.back()["controller"]["LevelNumber"], p.level + 1) << p.level;
  }
}

TEST(SoundEffects, AShotIsSilentWhileAnotherEffectSounds) {
  // A cannon firing south in the top left corner fires on every second move. The heroine at
  // (4, -4) either steps twice or steps once and then breaks a jar with her second move.
  const std::vector<std::string> rows = {"0 0 0 0 0 0 0 0 0",  "0 23 0 0 0 0 0 0 0",
                                         "0 1 0 0 0 0 0 0 0",  "0 1 0 0 0 0 0 0 0",
                                         "0 0 1 1 3 1 30 0 0", "0 0 0 0 2 0 0 0 0"};
  struct Case {
    const char* swipes;
    std::vector<int> secondMove;
  };
  const Case cases[] = {{"WW", {15}},  // a step is silent: the shot is heard
                        {"EE", {7}}};  // the jar's bump sounds: the shot is not
  for (const Case& c : cases) {
    scenario::Game game(scenario::assetsWithLevels(scenario::levelText(1, 9, rows)));
    game.untilLive();
    game.takeSounds();
    game.swipe(c.swipes[0]);
    game.wait(0.5);
    EXPECT_EQ(game.takeSounds(), std::vector<int>{}) << c.swipes;
    game.swipe(c.swipes[1]);
    game.frames(2);
    EXPECT_EQ(game.takeSounds(), c.secondMove) << c.swipes;
    EXPECT_EQ(game.tagged("Enemy").size(), 2u) << c.swipes << ": the shot is fired either way";
  }
}

}  // namespace
