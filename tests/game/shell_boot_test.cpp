// Boot and background: the loading scene's bar, the logo's timing on a first and a later run,
// the background colour of each mode and its red flash at the logo's bang, defeats, crashes,
// blasts and openings.
#include <gtest/gtest.h>

#include <algorithm>

#include "board/colorbg.h"
#include "progress/progress.h"
#include "scenario.h"
#include "shell/loadgame.h"
#include "shell/logoanimation.h"

namespace {

// Frames until the game scene has run `seconds`.
void until(scenario::Game& game, double seconds) {
  while (game.world.sceneTime() < seconds - 1e-9) game.frames(1);
}

// Compares red, green and blue within 1e-4 and ignores alpha.
bool same(rt::Color a, rt::Color b) {
  return std::abs(a.r - b.r) < 1e-4 && std::abs(a.g - b.g) < 1e-4 && std::abs(a.b - b.b) < 1e-4;
}

// The width is progress times 500 plus a creep of 0.1 for each draw, held at 490 until progress
// reaches 0.8, where the bar jumps to its full 500. At progress 0.5, ten draws give 250 + 1 = 251,
// and 2400 draws give 250 + 240 = 490.
TEST(LoadingBar, CreepsWhileTheLoadStallsAndFillsNearTheEnd) {
  struct Case {
    float progress;
    int steps;
    float width;  // after that many draws at that progress
  };
  const Case cases[] = {{0.5f, 1, 250.1f},  {0.5f, 10, 251}, {0.5f, 2400, 490}, {0.85f, 1, 500},
                        {0.79f, 1, 395.1f}, {0, 3, 0.3f},    {0.8f, 1, 500}};
  for (const Case& c : cases) {
    float numpercent = 0, width = 0;
    // numpercent carries the creep from one draw to the next, so it is set to 0 once per case and
    // not inside this loop.
    for (int i = 0; i < c.steps; ++i) width = game::loadingBarWidth(c.progress, numpercent);
    EXPECT_NEAR(width, c.width, 1e-2) << c.progress << " x" << c.steps;
  }
}

TEST(LoadingScene, ShowsTheLoadOfTheGameSceneAndGivesWayToIt) {
  rt::World w(scenario::shippedAssets());
  w.loadSceneNow("Loading");
  ASSERT_EQ(w.sceneName(), "Loading");
  const rt::ObjectId bar = w.find("Loadingbar");
  ASSERT_TRUE(bar);
  // Read before the first frame, while the bar has no width yet, so its centre is also its left
  // edge. Later a width of 100 must put the centre 50 to the right of this.
  const float left = w.get(bar)->position.x;
  float lastWidth = 0;
  int draws = 0;
  bool sawFull = false;
  // The limit of 300 frames keeps a load that never finishes from hanging the test; the scene name
  // checked after the loop then fails.
  for (int f = 0; f < 300 && w.sceneName() == "Loading"; ++f) {
    // Nothing loads in the first second.
    EXPECT_EQ(w.sceneLoad().has_value(), w.sceneTime() >= 1 - 1e-9) << w.sceneTime();
    w.frame(rt::kHeadlessFrame, {});
    // The bar belongs to the loading scene, so the loop ends here before looking it up in the game
    // scene.
    if (w.sceneName() != "Loading") break;
    const rt::SceneObject* o = w.get(bar);
    const float width = o->rect.size.x;
    EXPECT_GE(width, lastWidth) << "the bar never shrinks";
    EXPECT_NEAR(o->position.x - width / 2, left, 1e-3) << "it grows from its left edge";
    EXPECT_EQ(o->rect.size.y, game::kLoadingBarHeight);
    // A draw is counted by its effect, a changed width, as the bar is not redrawn on each frame.
    if (width != lastWidth) ++draws;
    const float progress = w.sceneLoad() ? w.sceneLoad()->progress() : 0;
    if (width == game::kLoadingBarWidth) sawFull = true;
    // Drawn this frame: from the load's progress now and the creep so far.
    const game::loadgame* loader = w.component<game::loadgame>(w.find("Loader"));
    // The formula holds just for a frame that redrew the bar and below 0.8, where the jump to full
    // width has not happened. numpercent is read after the draw, so it already includes that
    // draw's creep.
    if (width != lastWidth && progress < 0.8f) {
      EXPECT_NEAR(width, std::min(progress * 500 + loader->numpercent, 490.0f), 1e-3);
    }
    lastWidth = width;
  }
  EXPECT_EQ(w.sceneName(), "Game");
  EXPECT_GT(draws, 5) << "the progress shows in steps";
  EXPECT_TRUE(sawFull);
  EXPECT_FALSE(w.find("Loadingbar")) << "the loading scene is gone";
  EXPECT_TRUE(w.find("Logo"));
  EXPECT_NEAR(w.sceneTime(), 0, 1e-9) << "the game scene starts its own clock";
}

TEST(Logo, TurnsInBangsAndLeavesEarlierOnALaterRun) {
  struct Case {
    const char* run;
    std::map<std::string, int> settings;
    double leaves;
  };
  // A saved CurrentLevel is what makes this a later run, and the logo then leaves 1.5 s sooner.
  const Case cases[] = {{"first run", {}, 5}, {"later run", {{"CurrentLevel", 4}}, 3.5}};
  for (const Case& c : cases) {
    scenario::Game game(scenario::shippedAssets(), c.settings);
    const rt::ObjectId logo = game.world.find("Logo");
    ASSERT_TRUE(logo) << c.run;
    EXPECT_NEAR(game::logoLeavesAt(game.world), c.leaves, 1e-6);
    // The checks at 0.45 and 0.55 s bracket the start of the intro.
    until(game, 0.45);
    EXPECT_EQ(game.world.get(logo)->scale.x, 0) << c.run << ": hidden before its intro";
    until(game, 0.55);
    EXPECT_GT(game.world.get(logo)->scale.x, 0) << c.run;
    EXPECT_GT(game.world.get(logo)->rotation, 10) << c.run << ": turning back from 90 degrees";
    // Just before it leaves, the logo must have settled: full size, upright and opaque.
    until(game, c.leaves - 0.02);
    const rt::SceneObject* o = game.world.get(logo);
    EXPECT_NEAR(o->scale.x, 1, 1e-4) << c.run;
    EXPECT_NEAR(o->rotation, 0, 1e-3) << c.run;
    EXPECT_EQ(o->color.a, 1) << c.run;
    until(game, c.leaves + 0.2);
    // Looked up again, as frames have run since the last lookup, and asserted because the checks
    // below read through the pointer.
    o = game.world.get(logo);
    ASSERT_TRUE(o) << c.run;
    EXPECT_LT(o->color.a, 1) << c.run << ": fading";
    EXPECT_LT(o->scale.x, 1) << c.run << ": narrowing";
    EXPECT_EQ(o->scale.y, 1) << c.run;
    // Checks 0.02 s either side of the end of the fade: on a first run the logo is alive at 5.38 s
    // and gone at 5.42 s.
    until(game, c.leaves + 0.38);
    EXPECT_TRUE(game.world.alive(logo)) << c.run;
    until(game, c.leaves + 0.42);
    EXPECT_FALSE(game.world.alive(logo)) << c.run << ": gone 0.4 s after it began to fade";
  }
}

TEST(Background, TheBangAtStartSetsTheSavedModesColour) {
  struct Case {
    const char* mode;
    std::map<std::string, int> settings;
    rt::Color colour;
  };
  const Case cases[] = {
      {"normal", {}, game::kNormalBackground},
      {"hard", {{"Challenge", 1}, {"challengeselected", 1}}, game::kHardBackground}};
  const rt::Color black{0, 0, 0, 1};
  for (const Case& c : cases) {
    scenario::Game game(scenario::shippedAssets(), c.settings);
    // The times sit on both sides of each change: black at 1.08 s, red from 1.1 s and still at
    // 1.18 s, the mode's colour at 1.2 s. A flash that starts late or lasts too long fails one of
    // them.
    until(game, 1.08);
    EXPECT_TRUE(same(game.world.camera().background, black)) << c.mode << ": the scene's own";
    until(game, 1.1);
    EXPECT_TRUE(same(game.world.camera().background, game::kFlashBackground)) << c.mode;
    until(game, 1.18);
    EXPECT_TRUE(same(game.world.camera().background, game::kFlashBackground)) << c.mode;
    until(game, 1.2);
    EXPECT_TRUE(same(game.world.camera().background, c.colour)) << c.mode;
    // Well after the flash, nothing else may have changed the colour.
    until(game, 6);
    EXPECT_TRUE(same(game.world.camera().background, c.colour)) << c.mode;
  }
}

TEST(Background, FlashesRedForATenthOfASecondAtDefeatsCrashesBlastsAndOpenings) {
  const std::vector<std::string> blastBoard = {"0 0 0 0 0 0 0 0 0", "0 0 1 1 3 43 1 13 0",
                                               "0 0 0 0 2 0 0 0 0"};
  // A walker struck east flies into the wall behind it.
  const std::vector<std::string> crashBoard = {"0 0 0 0 0 0 0 0 0", "0 0 1 1 3 13 0 0 0",
                                               "0 0 0 0 2 0 0 0 0"};
  struct Case {
    const char* event;
    std::shared_ptr<const rt::Assets> assets;
    std::map<std::string, int> settings;
    const char* swipes;
    int effect;  // the effect that sounds with the flash
  };
  const Case cases[] = {
      {"defeat", scenario::shippedAssets(), {{"CurrentLevel", 1}}, "NS", 1},
      {"defeat in hard mode",
       scenario::shippedAssets(),
       {{"CurrentLevel", 1}, {"Challenge", 1}, {"challengeselected", 1}, {"CurrentLevelb", 1}},
       "NS",
       1},
      {"chest", scenario::shippedAssets(), {{"CurrentLevel", 15}}, "EE", 3},
      {"crash", scenario::assetsWithLevels(scenario::levelText(1, 9, crashBoard)), {}, "E", 14},
      {"blast", scenario::assetsWithLevels(scenario::levelText(1, 9, blastBoard)), {}, "E", 14},
  };
  // Each case plays its swipes while recording the colour and the effects of every frame, then
  // finds the first red frame and checks what sounded in it and how long the red lasts.
  for (const Case& c : cases) {
    scenario::Game game(c.assets, c.settings);
    game.untilLive();
    // The presence of the key picks the expected colour, whatever its value.
    const rt::Color mode =
        c.settings.count("challengeselected") ? game::kHardBackground : game::kNormalBackground;
    // The background must have settled first, or a red left from the start would be found as the
    // event's flash.
    ASSERT_TRUE(same(game.world.camera().background, mode)) << c.event;
    // Throws away the effects of the start, so that the first recorded entry holds those of the
    // first recorded frame alone.
    game.takeSounds();
    // Frame by frame: the background and the effects of each frame.
    std::vector<rt::Color> colours;
    std::vector<std::vector<int>> sounds;
    // Runs one frame and adds one entry to each list, so an index means the same frame in both.
    // Offsets are from the centre of a 1080 by 1920 screen, with dy before dx. A stationary frame
    // without an offset sends no touch at all, while a press needs one even at offset 0.
    auto frame = [&](rt::TouchPhase phase, float dy, float dx) {
      rt::FrameInput in;
      if (dx != 0 || dy != 0 || phase == rt::TouchPhase::Began)
        in.touches.push_back({0, phase, {540 + dx, 960 + dy}});
      game.frames(1, in);
      colours.push_back(game.world.camera().background);
      sounds.push_back(game.takeSounds());
    };
    for (char d : std::string(c.swipes)) {
      // East is positive x and north is positive y; 'E' gives dx 200 and dy 0.
      const float dx = d == 'E'   ? 200
                       : d == 'W' ? -200
                                  : 0,
                  dy = d == 'N'   ? 200
                       : d == 'S' ? -200
                                  : 0;
      // A swipe takes three frames: press at the centre, drag, and lift at the dragged place. The
      // 42 idle frames after it bring each move to 45 frames, 0.75 s at 60 frames a second, before
      // the next swipe.
      frame(rt::TouchPhase::Began, 0, 0);
      frame(rt::TouchPhase::Moved, dy, dx);
      frame(rt::TouchPhase::Ended, dy, dx);
      for (int i = 0; i < 42; ++i) frame(rt::TouchPhase::Stationary, 0, 0);
    }
    // Another 1.5 s, for events that come some time after the last move.
    for (int i = 0; i < 90; ++i) frame(rt::TouchPhase::Stationary, 0, 0);
    auto flash = std::find_if(colours.begin(), colours.end(),
                              [](rt::Color k) { return same(k, game::kFlashBackground); });
    ASSERT_NE(flash, colours.end()) << c.event << ": no flash";
    const std::size_t at = flash - colours.begin();
    EXPECT_NE(std::find(sounds[at].begin(), sounds[at].end(), c.effect), sounds[at].end())
        << c.event << ": the flash comes with effect " << c.effect;
    // A tenth of a second is 6 frames, so the red covers frames at to at + 5, and frame at + 6 is
    // the first in the mode's colour again.
    for (std::size_t k = at; k < at + 6; ++k)
      EXPECT_TRUE(same(colours[k], game::kFlashBackground)) << c.event << ", frame +" << k - at;
    EXPECT_TRUE(same(colours[at + 6], mode)) << c.event << ": back to the mode's colour";
  }
}

TEST(Background, AFlashDuringAFlashEndsWithTheFirst) {
  scenario::Game game;
  // Past the start's own flash, which ends at 1.2 s.
  until(game, 2);
  game::GameScript& g = game.g();
  // The first flash is due to end 6 frames from here. The second starts after 3 of them and must
  // not put that end off.
  g.colorred(game.world);
  game.frames(3);  // 0.05 s
  g.colorred(game.world);
  game.frames(2);
  EXPECT_TRUE(same(game.world.camera().background, game::kFlashBackground));
  game.frames(1);  // 0.1 s after the first
  EXPECT_TRUE(same(game.world.camera().background, game::kNormalBackground));
  // The second flash's return falls due at frame 3 + 6 = 9, and these four bring the count to 10,
  // so it has passed by the check below.
  game.frames(4);  // the second's return changes nothing
  EXPECT_TRUE(same(game.world.camera().background, game::kNormalBackground));
}

}  // namespace
