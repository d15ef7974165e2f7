// The level menu: opening and closing, the tabs, choosing a level by button, touch and keyboard,
// the current level's label, the mode selector and each mode's look, the shelf, keeping the
// selected button in view, and the link buttons.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "board/colorbg.h"
#include "board/game_data.h"
#include "progress/links.h"
#include "progress/menu_components.h"
#include "progress_fixture.h"

using namespace progress_test;

namespace {

bool has(const std::vector<int>& sounds, int effect) {
  return std::find(sounds.begin(), sounds.end(), effect) != sounds.end();
}

// canvasRect gives the lower left corner and the size. Half the size added to the corner is the
// middle, in the same coordinates the touches use, with y growing upwards.
rt::Vec2 centreOf(const Game& game, rt::ObjectId id) {
  float x, y, w, h;
  game.world.canvasRect(id, x, y, w, h);
  return {x + w / 2, y + h / 2};
}

// Began and Ended go in two separate frames at the same point, so the finger has no travel that
// could make it a drag.
void tap(Game& game, rt::Vec2 p) {
  game.touch(rt::TouchPhase::Began, p.x, p.y);
  game.touch(rt::TouchPhase::Ended, p.x, p.y);
}

// The store is written before the scene loads, so the game starts on it. Escape comes after
// untilLive, once the level has started, and the menu is therefore open over a level in play.
Game menuOpen(const std::map<std::string, int>& store = {}) {
  Game game(scenario::shippedAssets(), store);
  game.untilLive();
  game.key(rt::Key::Escape);
  return game;
}

// The same toggle runs twice in each case: the first time it must open the menu with sound 5, the
// second time close it with sound 6.
TEST(Menu, OpensAndClosesWithTheirSoundsAndRefusesMoves) {
  struct Case {
    const char* name;
    std::function<void(Game&)> toggle;
  };
  const Case cases[] = {
      {"escape", [](Game& g) { g.key(rt::Key::Escape); }},
      {"levels button", [](Game& g) { press(g, "LevelsButton"); }},
      {"levels button by touch", [](Game& g) { tap(g, centreOf(g, g.g().views.LevelsButton)); }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Game game;
    game.untilLive();
    // Discards the sounds of the start, so that the next check hears just the toggle.
    game.takeSounds();
    c.toggle(game);
    EXPECT_TRUE(has(game.takeSounds(), 5));
    EXPECT_TRUE(shown(game, game.g().views.MenuView));
    EXPECT_TRUE(shown(game, game.g().views.ScrollView));
    EXPECT_FALSE(shown(game, game.g().views.Credits));
    EXPECT_TRUE(game.g().menushowing);
    // With an empty store level 1 is being played, so its button is the one selected.
    EXPECT_EQ(game.world.selected(), levelButton(game, 1));
    game.swipe('N');
    // Level 1 starts with two moves. The swipe north under the menu leaves both; the same swipe
    // after closing takes one, which shows that the menu alone was refusing it.
    EXPECT_EQ(game.g().movesRemaining, 2);  // refused under the menu

    c.toggle(game);
    EXPECT_TRUE(has(game.takeSounds(), 6));
    EXPECT_FALSE(shown(game, game.g().views.MenuView));
    EXPECT_FALSE(game.g().menushowing);
    game.swipe('N');
    EXPECT_EQ(game.g().movesRemaining, 1);
  }
}

// The three tabs stand in equal slots (Levels, Credits, Options), the chosen one 10 units higher.
TEST(Menu, TheTabsSwapTheListForTheCreditsAndHideTheSelector) {
  // The hard mode must be unlocked here: without it the selector is hidden on the levels tab too,
  // and its hiding on the credits tab would prove nothing.
  Game game = menuOpen({{"Challenge", 1}});
  EXPECT_TRUE(shown(game, game.g().views.challengemenu));
  game.takeSounds();
  press(game, "MenuButton2");
  EXPECT_TRUE(has(game.takeSounds(), 5));
  EXPECT_TRUE(shown(game, game.g().views.Credits));
  EXPECT_FALSE(shown(game, game.g().views.ScrollView));
  EXPECT_FALSE(shown(game, game.g().views.challengemenu));
  EXPECT_EQ(colour(game, game.g().views.MenuButton2), game::kTabSelected);
  EXPECT_EQ(colour(game, game.g().views.MenuButton1), game::kTabUnselected);
  EXPECT_EQ(game.world.get(game.g().views.MenuButton2)->position, (rt::Vec3{50, -40, 0}));
  EXPECT_EQ(game.world.get(game.g().views.MenuButton1)->position, (rt::Vec3{-210, -50, 0}));

  press(game, "MenuButton1");
  EXPECT_TRUE(shown(game, game.g().views.ScrollView));
  EXPECT_FALSE(shown(game, game.g().views.Credits));
  EXPECT_TRUE(shown(game, game.g().views.challengemenu));
  EXPECT_EQ(colour(game, game.g().views.MenuButton1), game::kTabSelected);
  EXPECT_EQ(game.world.get(game.g().views.MenuButton1)->position, (rt::Vec3{-210, -40, 0}));
  EXPECT_EQ(game.world.get(game.g().views.MenuButton2)->position, (rt::Vec3{50, -50, 0}));
}

// Level 1 included: its button has no lock, but its number is current like any other's.
TEST(Menu, TheCurrentLevelsLabelStandsOut) {
  // With 40 completed, buttons 1 to 41 are open and the rest locked, so the loop also checks that
  // a locked button's number has the ordinary colour.
  for (int current : {37, 1}) {
    Game game = menuOpen({{"CurrentLevel", current}, {"LevelNumber", 40}});
    for (int level = 1; level <= 120; ++level) {
      rt::ObjectId label = game::child(game.world, levelButton(game, level), "Level");
      EXPECT_EQ(colour(game, label), level == current ? game::kLabelCurrent : game::kLabelOther)
          << "level " << level << " with " << current << " current";
      EXPECT_EQ(game.world.component<rt::Label>(label)->text, std::to_string(level));
    }
  }
}

// Five completed levels open buttons 1 to 6, so level 3 may be chosen. LevelNumber changes at once
// and the menu closes, while the build itself is queued as LevelSet about a second later.
TEST(Menu, ALevelButtonBuildsItsLevelBehindTheClosingMenu) {
  struct Case {
    const char* name;
    std::function<void(Game&, rt::ObjectId)> choose;
  };
  // ASSERT_TRUE returns from the function it stands in, which must return void. Here that is the
  // lambda, so after a failed press the checks in the loop still run.
  const Case cases[] = {{"pressed", [](Game& g, rt::ObjectId b) { ASSERT_TRUE(g.world.press(b)); }},
                        {"touched", [](Game& g, rt::ObjectId b) { tap(g, centreOf(g, b)); }},
                        {"keyboard", [](Game& g, rt::ObjectId) {
                           g.key(rt::Key::Right);  // from level 1 to level 2
                           g.key(rt::Key::Right);
                           g.key(rt::Key::Enter);
                         }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Game game = menuOpen({{"LevelNumber", 5}});
    game.takeSounds();
    c.choose(game, levelButton(game, 3));
    EXPECT_TRUE(has(game.takeSounds(), 5));
    EXPECT_FALSE(shown(game, game.g().views.MenuView));
    EXPECT_FALSE(game.g().menushowing);
    EXPECT_EQ(game.g().LevelNumber, 3);
    // A touch or a key makes its choice inside a frame, so up to one frame of 1/60 s may already
    // be gone from the second; the tiny extra absorbs rounding.
    EXPECT_NEAR(dueIn(game, game::GameScript::Op::LevelSet), 1, 1.0 / 60 + 1e-9);
  }
}

// Five completed levels open buttons up to 6, so 7 is the first locked one. Both a direct press
// and a tap on it must leave the menu open and queue no build.
TEST(Menu, ALockedButtonDoesNothing) {
  Game game = menuOpen({{"LevelNumber", 5}});
  EXPECT_FALSE(game.world.press(levelButton(game, 7)));
  tap(game, centreOf(game, levelButton(game, 7)));
  EXPECT_TRUE(shown(game, game.g().views.MenuView));
  EXPECT_EQ(pending(game, game::GameScript::Op::LevelSet), 0);
}

// A button scrolled out of the list's window is still under the finger's point on the screen;
// it must not be pressed there, and a drag across a button scrolls rather than presses.
TEST(Menu, OnlyTheVisiblePartOfTheListTakesTouchesAndADragScrolls) {
  // With 119 completed every button is open, so a tap that does nothing here can't be put down to
  // a lock.
  Game game = menuOpen({{"LevelNumber", 119}});
  auto* sv = game.world.component<rt::ScrollView>(game.g().views.ScrollView);
  // Halfway down, there are rows hidden above the window as well as below it.
  sv->normalizedPosition = 0.5f;
  game.frames(1);
  float x, y, w, h;
  game.world.canvasRect(game.g().views.ScrollView, x, y, w, h);
  int outside = 0;
  for (int level = 1; level <= 120; ++level) {
    rt::Vec2 p = centreOf(game, levelButton(game, level));
    // Above the list, under the tabs and the title (below it lie the on-screen buttons).
    if (p.y <= y + h || p.y > game.world.screen().height) continue;
    // Counted so that the test can't pass without having tapped a single hidden button.
    ++outside;
    tap(game, p);
    EXPECT_EQ(pending(game, game::GameScript::Op::LevelSet), 0) << "level " << level;
  }
  EXPECT_GT(outside, 0);
  press(game, "MenuButton1");  // one of those taps may have fallen on the credits tab

  // Five buttons stand in a row, so 61 begins row 13 of 24, near the middle of the list. The check
  // below makes sure its centre is inside the window; otherwise the drag would queue nothing
  // merely because the button was out of view.
  rt::Vec2 p = centreOf(game, levelButton(game, 61));
  ASSERT_TRUE(p.y > y && p.y < y + h);
  // The finger travels 150 up and returns to where it began, so the release falls on the same
  // button as the touch. What must stop the press is the travel in between, not the place of the
  // release.
  game.touch(rt::TouchPhase::Began, p.x, p.y);
  game.touch(rt::TouchPhase::Moved, p.x, p.y + 150);
  game.touch(rt::TouchPhase::Moved, p.x, p.y);
  game.touch(rt::TouchPhase::Ended, p.x, p.y);
  EXPECT_EQ(pending(game, game::GameScript::Op::LevelSet), 0);
  tap(game, p);  // a plain tap still chooses it
  EXPECT_EQ(game.g().LevelNumber, 61);
}

TEST(Menu, TheSelectedButtonIsKeptInViewOnlyWhenItLeavesIt) {
  Game game = menuOpen({{"LevelNumber", 119}});
  auto* sv = game.world.component<rt::ScrollView>(game.g().views.ScrollView);
  // 1 is the top of the list and 0 its bottom.
  ASSERT_EQ(sv->normalizedPosition, 1);
  // Down the first column with the arrow keys: rows 1 to 5 lie wholly in the window.
  for (int row = 1; row < 5; ++row) {
    game.key(rt::Key::Down);
    // One row down adds five to the level: 6, 11, 16, then 21.
    EXPECT_EQ(game.world.selected(), levelButton(game, 1 + 5 * row));
    EXPECT_EQ(sv->normalizedPosition, 1) << "row " << row;
  }
  // Row 6 reaches below the window: the list moves just enough to show it and a margin.
  game.key(rt::Key::Down);
  ASSERT_EQ(game.world.selected(), levelButton(game, 26));
  EXPECT_LT(sv->normalizedPosition, 1);
  game.frames(1);
  float x, y, w, h, bx, by, bw, bh;
  game.world.canvasRect(game.g().views.ScrollView, x, y, w, h);
  game.world.canvasRect(levelButton(game, 26), bx, by, bw, bh);
  // The gap between the button's lower edge and the window's lower edge must be SCROLL_MARGIN
  // times the button's height, within half a unit.
  EXPECT_NEAR(by - y, bh * game::ButtonSelectionController::SCROLL_MARGIN, 0.5);
  // The last button brings the bottom of the list; the first goes back to the top.
  game.world.setSelected(levelButton(game, 120));
  // No frame runs between the selection and this check: selecting a button must move the list at
  // once.
  EXPECT_FLOAT_EQ(sv->normalizedPosition, 0);
  game.world.setSelected(levelButton(game, 1));
  EXPECT_FLOAT_EQ(sv->normalizedPosition, 1);
}

TEST(Modes, SwitchingToHardModeBuildsItsLevelBehindTheMenuInItsColours) {
  // The two modes get different data so that a mix-up shows. Normal mode is on level 6 and owns
  // treasure 1; hard mode has no current level, so it starts on 1, owns treasure 2, and has three
  // completed levels, which open buttons 1 to 4.
  Game game = menuOpen({{"Challenge", 1},
                        {"CurrentLevel", 6},
                        {"Treasure1", 1},
                        {"Treasureb2", 1},
                        {"LevelNumberb", 3}});
  game.takeSounds();
  press(game, "challengebutton2");
  EXPECT_TRUE(game.g().challenge);
  EXPECT_EQ(setting(game, "challengeselected"), 1);
  EXPECT_EQ(game.sprite(game.player()), "wallsprites/49");
  EXPECT_EQ(game.g().LevelNumber, 1);
  EXPECT_TRUE(shown(game, game.g().views.MenuView));  // stays open
  EXPECT_EQ(colour(game, game.g().views.challengebutton2), game::kTabSelected);
  EXPECT_EQ(colour(game, game.g().views.challengebutton1), game::kTabUnselected);
  for (rt::Color c : {colour(game, game.g().views.BGLayer), colour(game, game.g().views.winview),
                      game.world.camera().background})
    EXPECT_EQ(c, game::kHardBackground);
  EXPECT_TRUE(buttonOpen(game, levelButton(game, 4)));
  EXPECT_FALSE(buttonOpen(game, levelButton(game, 5)));
  for (int n = 1; n <= 10; ++n) {
    EXPECT_EQ(game.sprite(game.g().views.Treasures[n]),
              "TreasuresImages/" + std::to_string(n + 10));
    // An owned treasure is drawn in its own colours; a missing one is black at alpha 100 of 255, a
    // dim silhouette.
    const rt::Color owned{1, 1, 1, 1}, dark{0, 0, 0, 100 / 255.0f};
    EXPECT_EQ(colour(game, game.g().views.Treasures[n]), n == 2 ? owned : dark) << n;
  }
  EXPECT_TRUE(game.takeSounds().empty());
  EXPECT_NEAR(dueIn(game, game::GameScript::Op::LevelSet), 1, 1e-9);
  game.wait(1);
  EXPECT_EQ(setting(game, "CurrentLevelb"), 1);

  press(game, "challengebutton1");
  EXPECT_FALSE(game.g().challenge);
  EXPECT_EQ(setting(game, "challengeselected"), 0);
  // The normal level comes back from its own key, untouched by the visit to hard mode.
  EXPECT_EQ(game.g().LevelNumber, 6);
  EXPECT_EQ(game.sprite(game.player()), "wallsprites/16");
  EXPECT_EQ(game.world.camera().background, game::kNormalBackground);
  for (int n = 1; n <= 10; ++n) {
    EXPECT_EQ(game.sprite(game.g().views.Treasures[n]), "TreasuresImages/" + std::to_string(n));
    // Red alone tells the two looks apart: 1 when owned, 0 when dark.
    EXPECT_EQ(colour(game, game.g().views.Treasures[n]).r, n == 1 ? 1 : 0) << n;
  }
}

TEST(Modes, TheSavedChoiceIsAppliedAtStart) {
  Game game(scenario::shippedAssets(), {{"challengeselected", 1}, {"CurrentLevelb", 5}});
  // A single frame, not untilLive: the mode's look must be there before the level goes live.
  game.frames(1);
  EXPECT_TRUE(game.g().challenge);
  EXPECT_EQ(game.g().LevelNumber, 5);
  EXPECT_EQ(game.sprite(game.player()), "wallsprites/49");
  EXPECT_EQ(colour(game, game.g().views.BGLayer), game::kHardBackground);
  EXPECT_EQ(colour(game, game.g().views.challengebutton2), game::kTabSelected);

  Game normal;
  normal.frames(1);
  EXPECT_EQ(normal.sprite(normal.player()), "wallsprites/16");
  EXPECT_EQ(colour(normal, normal.g().views.BGLayer), game::kNormalBackground);
  EXPECT_EQ(colour(normal, normal.g().views.winview), game::kNormalBackground);
  EXPECT_EQ(colour(normal, normal.g().views.challengebutton1), game::kTabSelected);
}

// ---- the link buttons

std::shared_ptr<const rt::Assets> assetsWithLink(const std::string& name, const std::string& url) {
  auto a = std::make_shared<rt::Assets>(*scenario::shippedAssets());
  auto data = std::make_shared<game::GameData>(dynamic_cast<const game::GameData&>(*a->extension));
  data->links[name] = url;
  a->extension = data;
  return a;
}

TEST(Links, EachButtonOpensItsPage) {
  const std::pair<const char*, const char*> buttons[] = {{"MoreAppsButton", "MoreApps"},
                                                         {"ReviewAppButton", "ReviewApp"},
                                                         {"FacebookVantorButton", "FacebookVantor"},
                                                         {"TwitterVantorButton", "TwitterVantor"},
                                                         {"WebsiteVantorButton", "WebsiteVantor"},
                                                         {"TwitterPelwinButton", "TwitterPelwin"}};
  Game game = menuOpen();
  press(game, "MenuButton2");
  // The expected addresses come from the loaded game data, so a changed address in the shipped
  // links needs no change here.
  const auto& links = game::gameData(game.world).links;
  std::set<std::string> seen;
  for (auto [button, link] : buttons) {
    game.takeSounds();
    press(game, button);
    EXPECT_TRUE(has(game.takeSounds(), 5)) << button;
    std::vector<std::string> urls = game.world.takeUrlRequests();
    ASSERT_EQ(urls.size(), 1u) << button;
    EXPECT_EQ(urls[0], links.at(link));
    EXPECT_EQ(urls[0].rfind("https://", 0), 0u);
    // A set drops duplicates: two buttons leading to the same address would leave fewer than six.
    seen.insert(urls[0]);
  }
  EXPECT_EQ(seen.size(), 6u);  // six different pages
  EXPECT_TRUE(game.world.takeLog().empty());
}

TEST(Links, AnythingButHttpsIsRefusedWithALogLine) {
  for (const char* url : {"http://example.org/", "file:///etc/passwd", "https://", "https:///x",
                          "javascript:alert(1)", "https://example.org/a b", "HTTPS://x.org",
                          "https://example.org/\n", ""}) {
    SCOPED_TRACE(url);
    // The address goes straight into the game data, past parseLinks, so what is tested is the
    // check made when the button is pressed.
    Game game(assetsWithLink("WebsiteVantor", url));
    game.untilLive();
    game.key(rt::Key::Escape);
    press(game, "MenuButton2");
    press(game, "WebsiteVantorButton");
    EXPECT_TRUE(game.world.takeUrlRequests().empty());
    std::vector<std::string> log = game.world.takeLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("WebsiteVantor"), std::string::npos) << log[0];
  }
}

TEST(Links, TheLinksFileIsChecked) {
  // The map is carried through the cases. A failed parse must leave its one entry alone; the good
  // file, which has to come last, replaces the contents, so the final count is 6 and not 7.
  std::map<std::string, std::string> out = {{"kept", "x"}};
  std::string error;
  // Five of the six links. Each case adds what it needs: nothing for a missing address, a number
  // for a wrong type, or a seventh name for an unknown button.
  const std::string all =
      R"("MoreApps": "https://a.org", "ReviewApp": "https://b.org", "FacebookVantor": "https://c.org",
         "TwitterVantor": "https://d.org", "WebsiteVantor": "https://e.org")";
  struct Case {
    std::string text;
    const char* message;  // part of the error, or empty when the file is good
  };
  const Case cases[] = {
      {"{" + all + "}", "TwitterPelwin: no address given"},
      {"{" + all + R"(, "TwitterPelwin": 7})", "TwitterPelwin: the address must be a string"},
      {"{" + all + R"(, "TwitterPelwin": "https://f.org", "Myspace": "https://g.org"})",
       "Myspace: not a link button"},
      {"[1, 2]", "expected {"},
      {"{" + all, "links.json: "},
      {"{" + all + R"(, "TwitterPelwin": "https://f.org"})", ""},
  };
  for (const Case& c : cases) {
    error.clear();
    bool ok = game::parseLinks(c.text, "links.json", out, error);
    EXPECT_EQ(ok, std::string(c.message).empty()) << c.text;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    if (!ok) {
      EXPECT_EQ(out.size(), 1u);  // nothing changed on failure
    }
  }
  EXPECT_EQ(out.size(), 6u);
}

}  // namespace

namespace {

// The menu opens on the level being played: selected, and the list scrolled to show it.
TEST(Menu, OpensScrolledToTheLevelBeingPlayed) {
  // The first row, two rows between and the last: 23 stands in row 5, 60 ends row 12 and 120 ends
  // row 24.
  for (int level : {1, 23, 60, 120}) {
    SCOPED_TRACE(level);
    Game game = menuOpen({{"CurrentLevel", level}, {"LevelNumber", 119}});
    ASSERT_EQ(game.g().LevelNumber, level);
    game.frames(1);
    EXPECT_EQ(game.world.selected(), levelButton(game, level));
    float x, y, w, h, bx, by, bw, bh;
    game.world.canvasRect(game.g().views.ScrollView, x, y, w, h);
    game.world.canvasRect(levelButton(game, level), bx, by, bw, bh);
    // The whole height of the button must lie within the window; half a unit is allowed for
    // rounding.
    EXPECT_GE(by, y - 0.5f);
    EXPECT_LE(by + bh, y + h + 0.5f);
  }
}

}  // namespace

namespace {

// WCAG's relative luminance and contrast ratio.
double luminance(rt::Color c) {
  // Undoes the sRGB curve of one channel: a straight line near black, a power above it. 0 stays 0
  // and 1 stays 1.
  auto f = [](float v) { return v <= 0.03928f ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * f(c.r) + 0.7152 * f(c.g) + 0.0722 * f(c.b);
}
// The lighter colour goes on top, so the order of the arguments doesn't matter. White and black
// give 1.05 / 0.05 = 21, two equal colours give 1.
double contrast(rt::Color a, rt::Color b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Every number readable on its button, plain or skipped, the current level's too: at least
// 4.5:1 against the button's colour (its face is a little darker still).
TEST(Menu, LevelNumbersStandOutFromTheirButtons) {
  Game game = menuOpen({{"CurrentLevel", 9}, {"LevelNumber", 40}, {"LevelNumberSkip3", 1}});
  game.frames(1);
  // A skip mark's number is one below its level, so LevelNumberSkip3 colours button 4. Level 9 is
  // the current one, and 1, 2 and 30 are plain.
  for (int level : {1, 2, 4, 9, 30}) {
    const rt::ObjectId button = levelButton(game, level);
    const rt::ObjectId label = game::child(game.world, button, "Level");
    const double c = contrast(game.world.get(label)->color, game.world.get(button)->color);
    EXPECT_GE(c, 4.5) << "level " << level;
  }
}

}  // namespace
