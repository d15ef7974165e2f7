// The level flow through the real game: a win and what follows it, retry and refresh, skip and
// next on the game-over view, the treasure view, the verses and the final win view.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <sstream>

#include "progress_fixture.h"

using namespace progress_test;
using scenario::assetsWithLevels;

namespace {

// Looks for one effect number anywhere in a batch from takeSounds, so other sounds played in the
// same frames do not disturb a check.
bool has(const std::vector<int>& sounds, int effect) {
  return std::find(sounds.begin(), sounds.end(), effect) != sounds.end();
}

// Plays swipes on the current board until the win is recorded.
void winByPlaying(Game& game, const std::string& swipes) {
  game.untilLive();
  // Read before the first swipe, because the wait below is for a rise and not for a fixed count.
  // After a skip the store already holds one win, and the win played next has to make it two.
  int wins = setting(game, "win");
  for (std::size_t i = 0; i < swipes.size(); ++i) {
    // The pause stands only between swipes. None follows the last one, so the wait below catches
    // the frame in which the win is recorded.
    if (i > 0) game.wait(0.5);
    game.swipe(swipes[i]);
  }
  // runUntil tests the condition before each further frame, so it returns without running past the
  // win. Callers rely on that when they compare the delays of pending calls exactly.
  ASSERT_TRUE(runUntil(
      game, [&] { return setting(game, "win") > wins; }, 2));
}

// Follows a plain win from the frame that records it to the frame that builds the next level.
// Level 1 has its exit two cells up and exactly two moves, so two swipes north win it with none
// left.
TEST(LevelFlow, WinningLevelOneRecordsItAndBuildsLevelTwoTwoSecondsLater) {
  Game game(assetsWithLevels(corridor(1, 2, 2) + corridor(2, 3, 5)));
  game.untilLive();
  game.swipe('N');
  game.wait(0.5);
  game.swipe('N');
  // Drops the sounds of the swipes, so the batch taken after the win holds only what played from
  // here on.
  game.takeSounds();
  ASSERT_TRUE(runUntil(
      game, [&] { return setting(game, "win") == 1; }, 2));
  // The frame WinGame ran in.
  EXPECT_TRUE(has(game.takeSounds(), 10));
  EXPECT_EQ(setting(game, "losestreak"), 0);
  // The setting and the field of the same name differ: the setting keeps the highest level
  // completed, 1, while the field already names the level to build next, 2. CurrentLevel follows
  // only when LevelSet runs.
  EXPECT_EQ(setting(game, "LevelNumber"), 1);
  EXPECT_TRUE(game.g().winbool);
  EXPECT_EQ(game.g().LevelNumber, 2);
  EXPECT_DOUBLE_EQ(dueIn(game, game::GameScript::Op::ClearLevel), 1);
  EXPECT_DOUBLE_EQ(dueIn(game, game::GameScript::Op::LevelSet), 2);
  EXPECT_EQ(pending(game, game::GameScript::Op::ShowStory), 0);

  // Stops one frame short of the two seconds, at 60 frames a second, to show that level 2 is not
  // built early. The single frame after it must do the whole change.
  game.wait(2 - 1.0 / 60);
  EXPECT_EQ(setting(game, "CurrentLevel"), 1);
  EXPECT_FLOAT_EQ(game.world.get(game.player())->color.a, 0);  // faded out, board shrunk
  game.frames(1);
  EXPECT_EQ(setting(game, "CurrentLevel"), 2);
  // Each build of a level adds a try: one for level 1 at the start and one for level 2 now.
  EXPECT_EQ(setting(game, "tries"), 2);
  EXPECT_EQ(game.label("LevelText"), "2");
  EXPECT_EQ(game.g().movesRemaining, 5);
}

// Level 3 is played with 50 stored as the highest completed. The win must not lower the setting to
// 3, yet the field still moves on from 3 to 4.
TEST(LevelFlow, ReplayingAnEarlierLevelKeepsTheHighestCompleted) {
  Game game(assetsWithLevels(corridor(3, 2, 2)), {{"CurrentLevel", 3}, {"LevelNumber", 50}});
  winByPlaying(game, "NN");
  EXPECT_EQ(setting(game, "LevelNumber"), 50);
  EXPECT_EQ(game.g().LevelNumber, 4);
}

TEST(LevelFlow, TheWinSoundTellsAHardWinWithMovesToSpare) {
  struct Case {
    bool hard;
    int moves;  // the corridor takes two
    int effect;
  };
  // Only hard mode with a move left over gives effect 17: three moves less the two used leaves
  // one. Hard mode with none left, and normal mode with or without spare moves, give effect 10.
  for (Case c : {Case{false, 2, 10}, {false, 4, 10}, {true, 2, 10}, {true, 3, 17}}) {
    std::map<std::string, int> store = {{"challengeselected", c.hard ? 1 : 0}};
    Game game(assetsWithLevels(corridor(1, 2, c.moves)), store);
    game.untilLive();
    game.swipe('N');
    game.wait(0.5);
    game.swipe('N');
    game.takeSounds();
    ASSERT_TRUE(runUntil(
        game, [&] { return setting(game, "win") == 1; }, 2));
    std::vector<int> sounds = game.takeSounds();
    EXPECT_TRUE(has(sounds, c.effect)) << c.hard << " " << c.moves;
    // The two effects exclude each other, so a win that played both would fail here.
    EXPECT_FALSE(has(sounds, c.effect == 10 ? 17 : 10)) << c.hard << " " << c.moves;
  }
}

// Out of moves on a corridor of three with two moves: the game-over view opens.
void loseByRunningOut(Game& game) {
  game.untilLive();
  game.swipe('N');
  game.wait(0.5);
  game.swipe('N');
  // Both moves are spent one cell short of the exit. The view does not have to open at once, so up
  // to three seconds are allowed.
  ASSERT_TRUE(runUntil(
      game, [&] { return shown(game, game.g().views.GameOverMenu); }, 3));
}

TEST(LevelFlow, RetryAndRefreshRebuildTheSameLevelAfterOneSecond) {
  struct Case {
    const char* name;
    std::function<void(Game&)> act;
  };
  // Each act starts from a fresh game and ends right after the one action under test, because the
  // loop below checks the sounds, the views and the pending rebuild from that moment.
  const Case cases[] = {{"retry button",
                         [](Game& g) {
                           loseByRunningOut(g);
                           press(g, "gameoverbutton");
                         }},
                        {"enter on the selected retry button",
                         [](Game& g) {
                           loseByRunningOut(g);
                           g.key(rt::Key::Enter);
                         }},
                        {"escape on the game-over view",
                         [](Game& g) {
                           loseByRunningOut(g);
                           g.key(rt::Key::Escape);
                         }},
                        {"refresh button mid-level",
                         [](Game& g) {
                           g.untilLive();
                           g.swipe('N');
                           g.wait(0.5);
                           press(g, "RefreshButton");
                         }},
                        {"key R after a defeat", [](Game& g) {
                           loseByRunningOut(g);
                           g.key(rt::Key::R);
                         }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Game game(assetsWithLevels(corridor(4, 3, 2)), {{"CurrentLevel", 4}});
    c.act(game);
    EXPECT_TRUE(has(game.takeSounds(), 5));
    EXPECT_FALSE(shown(game, game.g().views.GameOverMenu));
    EXPECT_FALSE(shown(game, game.g().views.BGLayer));
    // The case names choose this branch. Renaming a case so that it loses "refresh" or "key R"
    // would silently drop the check for it.
    if (std::string(c.name).find("refresh") != std::string::npos ||
        std::string(c.name).find("key R") != std::string::npos) {
      EXPECT_FALSE(game.g().levelstart);  // a refresh closes the board at once
    }
    EXPECT_EQ(game.g().LevelNumber, 4);
    // One frame of slack, as an action may already have used a frame of the second; the 1e-9
    // covers rounding.
    EXPECT_NEAR(dueIn(game, game::GameScript::Op::LevelSet), 1, 1.0 / 60 + 1e-9);
    int tries = setting(game, "tries");
    ASSERT_TRUE(runUntil(
        game, [&] { return setting(game, "tries") == tries + 1; }, 1.1));
    EXPECT_EQ(game.g().LevelNumber, 4);
    // The full allowance is back, also in the mid-level case, where one of the two moves had been
    // spent before the refresh.
    EXPECT_EQ(game.g().movesRemaining, 2);
    game.untilLive();
    EXPECT_FLOAT_EQ(game.world.get(game.player())->rotation, 0);
    EXPECT_EQ(setting(game, "win"), 0);
  }
}

// Level 8 lies just past the highest completed level, 7, so the lost game offers skipbutton. The
// next test loses on a level completed long ago and finds nextbutton instead.
TEST(LevelFlow, SkipMarksTheLevelAndWinsIt) {
  Game game(assetsWithLevels(corridor(8, 3, 2) + corridor(9, 2, 2)),
            {{"CurrentLevel", 8}, {"LevelNumber", 7}, {"losestreak", 2}});
  loseByRunningOut(game);
  ASSERT_TRUE(shown(game, game.g().views.skipbutton));
  game.takeSounds();
  press(game, "skipbutton");
  EXPECT_TRUE(has(game.takeSounds(), 5));
  // The key counts from zero: level 8 is marked under LevelNumberSkip7, as level 3 would be under
  // LevelNumberSkip2.
  EXPECT_EQ(setting(game, "LevelNumberSkip7"), 1);
  // A skip is booked like a win: the count rises, the losing streak ends, the highest completed
  // level goes from 7 to 8 and the next level is due after the same two seconds.
  EXPECT_EQ(setting(game, "win"), 1);
  EXPECT_EQ(setting(game, "losestreak"), 0);
  EXPECT_EQ(setting(game, "LevelNumber"), 8);
  EXPECT_FALSE(shown(game, game.g().views.GameOverMenu));
  EXPECT_DOUBLE_EQ(dueIn(game, game::GameScript::Op::LevelSet), 2);
  game.wait(2);
  EXPECT_EQ(setting(game, "CurrentLevel"), 9);

  game.key(rt::Key::Escape);  // the menu: 8 marked, 9 open
  EXPECT_EQ(colour(game, levelButton(game, 8)), game::kLevelSkipped);
  EXPECT_TRUE(buttonOpen(game, levelButton(game, 9)));
  EXPECT_FALSE(buttonOpen(game, levelButton(game, 10)));

  // Won at the exit later, level 8 loses its mark.
  press(game, game::levelButtonName(8));
  game.world.settings().set("losestreak", 0);
  game.wait(1);
  game.untilLive();
  EXPECT_EQ(game.g().LevelNumber, 8);
  // Level 8 allows two moves but its exit is three cells away, so it cannot be won as built.
  // Raising the count lets three swipes reach the exit and clear the mark.
  game.g().movesRemaining = 5;
  winByPlaying(game, "NNN");
  EXPECT_EQ(setting(game, "LevelNumberSkip7"), 0);
}

// With 50 levels completed, passing level 3 still adds a win and leads to level 4, but it leaves
// no skip mark and does not touch the highest completed level.
TEST(LevelFlow, NextPassesACompletedLevelWithoutAMark) {
  Game game(assetsWithLevels(corridor(3, 3, 2) + corridor(4, 2, 2)),
            {{"CurrentLevel", 3}, {"LevelNumber", 50}});
  loseByRunningOut(game);
  ASSERT_TRUE(shown(game, game.g().views.nextbutton));
  press(game, "nextbutton");
  EXPECT_EQ(setting(game, "LevelNumberSkip2"), 0);
  EXPECT_EQ(setting(game, "win"), 1);
  EXPECT_EQ(setting(game, "LevelNumber"), 50);
  game.wait(2);
  EXPECT_EQ(setting(game, "CurrentLevel"), 4);
}

// Level 15 with treasure 1's chest beside the start and the exit two steps up.
std::string chestLevel(int number, int code) {
  // The chest's code goes in the cell left of the start. The callers pass 31 for treasure 1 and 33
  // for treasure 3. Six moves leave room for opening the chest and the two steps to the exit.
  return scenario::levelText(number, 6,
                             {"0 0 0 0 0 0 0 0 0", "0 0 0 0 2 0 0 0 0", "0 0 0 0 1 0 0 0 0",
                              "0 0 0 " + std::to_string(code) + " 3 0 0 0 0"});
}

// Walks the whole chain on level 15: the chest opens the treasure view, the win stores the
// treasure, the verse comes up in place of the next level, and closing the verse queues level 16.
// At the end it goes back to level 15 to see the chest gone.
TEST(Treasures, TheChestShowsItsTreasureAndTheWinStoresIt) {
  Game game(assetsWithLevels(chestLevel(15, 31) + corridor(16, 2, 2)), {{"CurrentLevel", 15}});
  game.untilLive();
  ASSERT_EQ(game.tagged("Chest").size(), 1u);
  game.swipe('W');  // opens the chest
  ASSERT_TRUE(runUntil(
      game, [&] { return shown(game, game.g().views.Treasure); }, 2));
  EXPECT_TRUE(shown(game, game.g().views.BGLayer));
  EXPECT_TRUE(game.g().menushowing);
  EXPECT_EQ(game.world.selected(), game.g().views.treasurebutton);
  // The view locks the board's buttons while it is open, and closing it must unlock them again,
  // which is checked after Enter below.
  EXPECT_FALSE(buttonOpen(game, game.g().views.RefreshButton));
  EXPECT_FALSE(buttonOpen(game, game.g().views.LevelsButton));
  EXPECT_LT(colour(game, game.g().views.Treasure).a, 1);  // fading in
  game.wait(0.2);
  EXPECT_FLOAT_EQ(colour(game, game.g().views.Treasure).a, 1);
  EXPECT_EQ(game.label("TreasureText1"), "Toaster Pastry");
  EXPECT_EQ(game.label("TreasureText2"), "Toaster Pastry");
  EXPECT_EQ(game.sprite(game.g().views.Treasures[0]), "wallsprites/33");
  EXPECT_EQ(setting(game, "Treasure1"), 0);  // owned only once the level is won

  game.key(rt::Key::Enter);  // the selected button
  EXPECT_FALSE(shown(game, game.g().views.Treasure));
  EXPECT_FALSE(shown(game, game.g().views.BGLayer));
  EXPECT_FALSE(game.g().menushowing);
  EXPECT_TRUE(buttonOpen(game, game.g().views.RefreshButton));

  // Two swipes north still reach the exit, so opening the chest has left the player in the start
  // column.
  winByPlaying(game, "NN");
  EXPECT_EQ(setting(game, "Treasure1"), 1);
  // After a win that leads to a verse no build is queued, only the story. The level number also
  // stays at 15 until the verse appears and then becomes 16.
  EXPECT_EQ(pending(game, game::GameScript::Op::LevelSet), 0);
  EXPECT_DOUBLE_EQ(dueIn(game, game::GameScript::Op::ShowStory), 0.75);
  EXPECT_EQ(game.g().LevelNumber, 15);
  EXPECT_FALSE(buttonOpen(game, game.g().views.LevelsButton));

  game.wait(0.75);
  EXPECT_TRUE(shown(game, game.g().views.StoryView));
  EXPECT_TRUE(shown(game, game.g().views.StoryViewTop));
  EXPECT_EQ(game.label("StoryTitle"), "Verse I");
  EXPECT_EQ(game.label("StoryText2"), "Verse I");
  EXPECT_EQ(game.label("StoryText"), game::verseAfter(15)->text);
  EXPECT_EQ(game.sprite(game.g().views.StoryImage), "wallsprites/51");
  EXPECT_EQ(game.g().LevelNumber, 16);
  EXPECT_FALSE(game.g().levelstart);
  EXPECT_EQ(game.world.selected(), game.g().views.NextButton2);

  game.takeSounds();
  press(game, "NextButton2");
  EXPECT_TRUE(has(game.takeSounds(), 5));
  EXPECT_FALSE(shown(game, game.g().views.StoryView));
  EXPECT_FALSE(shown(game, game.g().views.StoryViewTop));
  EXPECT_FALSE(shown(game, game.g().views.BGLayer));
  EXPECT_TRUE(buttonOpen(game, game.g().views.LevelsButton));
  // Closing a verse clears and builds sooner than a plain win does: after 0.5 and 1.5 seconds
  // instead of 1 and 2.
  EXPECT_DOUBLE_EQ(dueIn(game, game::GameScript::Op::ClearLevel), 0.5);
  EXPECT_DOUBLE_EQ(dueIn(game, game::GameScript::Op::LevelSet), 1.5);
  game.wait(1.5);
  EXPECT_EQ(setting(game, "CurrentLevel"), 16);

  // Owned now: level 15 is built with plain floor where the chest stood.
  game.key(rt::Key::Escape);
  press(game, game::levelButtonName(15));
  game.wait(1);
  EXPECT_EQ(game.g().LevelNumber, 15);
  EXPECT_TRUE(game.tagged("Chest").empty());
}

TEST(Treasures, HardModeHasItsOwnTreasuresAndNoVerses) {
  // Treasure3 is already owned in normal mode, yet the chest must still be there, because hard
  // mode keeps its own keys with a "b", here Treasureb3 and CurrentLevelb.
  Game game(assetsWithLevels(chestLevel(45, 33) + corridor(46, 2, 2)),
            {{"challengeselected", 1}, {"CurrentLevelb", 45}, {"Treasure3", 1}});
  game.untilLive();
  ASSERT_EQ(game.tagged("Chest").size(), 1u);
  EXPECT_EQ(game.label("TreasureText1"), "Gold Controller");
  EXPECT_EQ(game.sprite(game.g().views.Treasures[0]), "TreasuresImages/13");
  game.swipe('W');
  ASSERT_TRUE(runUntil(
      game, [&] { return shown(game, game.g().views.Treasure); }, 2));
  press(game, "treasurebutton");
  winByPlaying(game, "NN");
  EXPECT_EQ(setting(game, "Treasureb3"), 1);
  // Level 45 is a multiple of 15 and would bring a verse in normal mode. In hard mode the next
  // level is queued directly, with the usual two seconds.
  EXPECT_EQ(pending(game, game::GameScript::Op::ShowStory), 0);
  EXPECT_DOUBLE_EQ(dueIn(game, game::GameScript::Op::LevelSet), 2);
}

TEST(Story, EveryFifteenthLevelOfNormalModeHasItsVerse) {
  const char* titles[] = {"Verse I", "Verse II", "Verse III", "Verse IV",
                          "Verse V", "Verse VI", "Verse VII", "Verse VIII"};
  // Runs over levels 15, 30 and so on to 120. Pictures go from 51 to 58, and three line breaks
  // make four lines in each verse.
  for (int n = 1; n <= 8; ++n) {
    const game::Verse* v = game::verseAfter(15 * n);
    ASSERT_TRUE(v);
    EXPECT_STREQ(v->title, titles[n - 1]);
    EXPECT_EQ(v->picture, 50 + n);
    EXPECT_EQ(std::count(v->text, v->text + std::strlen(v->text), '\n'), 3) << v->title;
  }
  // 14 is no multiple of 15, and 135 is one but lies past the eighth verse; both must give null.
  EXPECT_FALSE(game::verseAfter(14));
  EXPECT_FALSE(game::verseAfter(135));

  Game game(assetsWithLevels(corridor(30, 2, 2) + corridor(31, 2, 2)), {{"CurrentLevel", 30}});
  winByPlaying(game, "NN");
  game.wait(0.75);
  EXPECT_EQ(game.label("StoryTitle"), "Verse II");
  EXPECT_EQ(game.sprite(game.g().views.StoryImage), "wallsprites/52");
  game.key(rt::Key::Escape);  // closes the verse
  EXPECT_FALSE(shown(game, game.g().views.StoryView));
  game.wait(1.5);
  EXPECT_EQ(setting(game, "CurrentLevel"), 31);
}

// Each line of a verse stays one line on the story view: a line broken in two would push the
// verse out of its panel.
TEST(Story, EveryVerseLineFitsTheStoryView) {
  Game game;
  const rt::Font& font = game.world.assets().font;
  const rt::SceneObject* text = game.world.get(game.g().views.StoryText);
  const float size = game.world.component<rt::Label>(game.g().views.StoryText)->size;
  // The font is scaled by a whole number, at least 1. For example, a size of 30 with a font height
  // of 12 gives 2.5, which rounds to 3.
  const float pixel = std::max(1.0f, std::round(size / font.height));  // at canvas scale 1
  for (int n = 1; n <= 8; ++n) {
    std::istringstream lines(game::verseAfter(15 * n)->text);
    for (std::string line; std::getline(lines, line);) {
      float width = 0;
      // Reading the bytes as unsigned char keeps values above 127 from turning negative where char
      // is signed, which would look up the wrong glyph.
      for (unsigned char ch : line) width += font.glyphs.at(ch).advance;
      EXPECT_LE(width * pixel, text->rect.size.x) << line;
    }
  }
}

// The last level of normal mode goes through the verse, then the win view, and only its button
// switches to hard mode. Level 1 is in the assets because hard mode starts there afterwards.
TEST(FinalWin, NormalModeEndsWithTheLastVerseThenTheWinViewThenHardMode) {
  Game game(assetsWithLevels(corridor(120, 2, 3) + corridor(1, 2, 2)), {{"CurrentLevel", 120}});
  game.untilLive();
  game.swipe('N');
  game.wait(0.5);
  game.swipe('N');
  game.takeSounds();
  ASSERT_TRUE(runUntil(
      game, [&] { return setting(game, "win") == 1; }, 2));
  // Normal mode gives effect 10 on an ordinary level even with moves to spare, so here 17 belongs
  // to the last level.
  EXPECT_TRUE(has(game.takeSounds(), 17));
  // The corridor has no chest, so the win itself grants the eighth treasure. Challenge stays 0
  // until the win view opens.
  EXPECT_EQ(setting(game, "Treasure8"), 1);
  EXPECT_EQ(setting(game, "Challenge"), 0);
  game.wait(0.75);
  EXPECT_EQ(game.label("StoryTitle"), "Verse VIII");
  EXPECT_EQ(game.g().LevelNumber, 121);

  game.takeSounds();
  press(game, "NextButton2");
  EXPECT_TRUE(has(game.takeSounds(), 7));
  EXPECT_FALSE(shown(game, game.g().views.StoryView));
  // The top part stays up when the verse closes, since the win view puts its own heading into the
  // same StoryTitle and StoryText2 labels.
  EXPECT_TRUE(shown(game, game.g().views.StoryViewTop));
  EXPECT_TRUE(shown(game, game.g().views.BGLayer));
  EXPECT_DOUBLE_EQ(dueIn(game, game::GameScript::Op::Showwin), 0.2);
  EXPECT_EQ(pending(game, game::GameScript::Op::LevelSet), 0);
  game.wait(0.2);
  ASSERT_TRUE(shown(game, game.g().views.winview));
  EXPECT_EQ(game.label("StoryTitle"), "Hooray!");
  EXPECT_EQ(game.label("StoryText2"), "Hooray!");
  EXPECT_EQ(game.label("WinText1"), "You did it!");
  EXPECT_EQ(game.label("WinText2"), "You did it!");
  EXPECT_EQ(
      game.label("WinText3"),
      "\u2022 hard mode unlocked \u2022\nmatch the devs\nand Beat the levels\nin fewer steps");
  // Two swipes, one build of the level and one win, all counted from an empty store.
  EXPECT_EQ(game.label("Stats"), "Moves: 2 / Tries: 1 / Wins: 1");
  EXPECT_EQ(setting(game, "Challenge"), 1);
  EXPECT_TRUE(game.g().menushowing);
  EXPECT_EQ(game.world.selected(), game.g().views.winbutton);
  EXPECT_FALSE(buttonOpen(game, game.g().views.RefreshButton));

  game.takeSounds();
  game.key(rt::Key::Enter);  // presses the selected OK
  EXPECT_TRUE(has(game.takeSounds(), 7));
  EXPECT_FALSE(shown(game, game.g().views.winview));
  EXPECT_FALSE(shown(game, game.g().views.StoryViewTop));
  EXPECT_FALSE(game.g().menushowing);
  EXPECT_TRUE(buttonOpen(game, game.g().views.RefreshButton));
  // Both modes go back to level 1, and the selected mode flips to hard, which also changes the
  // player's sprite.
  EXPECT_EQ(setting(game, "CurrentLevel"), 1);
  EXPECT_EQ(setting(game, "CurrentLevelb"), 1);
  EXPECT_EQ(setting(game, "challengeselected"), 1);
  EXPECT_TRUE(game.g().challenge);
  EXPECT_EQ(game.sprite(game.player()), "wallsprites/49");
  EXPECT_NEAR(dueIn(game, game::GameScript::Op::LevelSet), 1, 1.0 / 60 + 1e-9);
  game.wait(1);
  EXPECT_EQ(game.label("LevelText"), "1");
  EXPECT_EQ(setting(game, "tries"), 2);
  game.key(rt::Key::Escape);
  EXPECT_TRUE(shown(game, game.g().views.challengemenu));
}

TEST(FinalWin, HardModeEndsAtOnceAndNormalModeFollows) {
  // CurrentLevel starts at 77 so that its return to 1 at the end can be seen. Challenge is not
  // stored, so the 1 checked below must come from the game.
  Game game(assetsWithLevels(corridor(120, 2, 3) + corridor(1, 2, 2)),
            {{"challengeselected", 1}, {"CurrentLevelb", 120}, {"CurrentLevel", 77}});
  winByPlaying(game, "NN");
  // The same frame: no verse in hard mode.
  EXPECT_TRUE(shown(game, game.g().views.winview));
  // winByPlaying stops in the frame of the win, so the win view must open in that same frame, with
  // no story waiting.
  EXPECT_EQ(pending(game, game::GameScript::Op::ShowStory), 0);
  EXPECT_EQ(game.label("WinText1"), "hot dog!");
  EXPECT_EQ(game.label("WinText3"),
            "Thanks for playing! We hope you enjoyed this tiny dungeon puzzler. Cheers to you!");
  EXPECT_EQ(setting(game, "Treasureb8"), 1);
  EXPECT_EQ(setting(game, "Challenge"), 1);
  // In hard mode the same button leads the other way: normal mode is selected, the player's sprite
  // changes to that mode's, and level 1 is built a second later.
  press(game, "winbutton");
  EXPECT_EQ(setting(game, "challengeselected"), 0);
  EXPECT_FALSE(game.g().challenge);
  EXPECT_EQ(game.sprite(game.player()), "wallsprites/16");
  game.wait(1);
  EXPECT_EQ(game.g().LevelNumber, 1);
  EXPECT_EQ(setting(game, "CurrentLevel"), 1);
}

}  // namespace
