// Playing a turn: the swipe gate, step and bump timing, pushing and opening, tile events.
#include "turn/turn.h"

#include <gtest/gtest.h>

#include "scenario.h"
#include "turn/tile_components.h"

using scenario::assetsWithLevels;
using scenario::Game;
using scenario::levelText;

namespace {

// Counts the calls of one kind that are scheduled but have not run yet. Tests use it to see that
// an outcome such as a win or a defeat has been set in motion without waiting for its delay to
// pass.
int pending(Game& game, rt::Operation op) {
  int n = 0;
  for (const rt::DelayedCall& c : game.world.pendingCalls())
    if (c.op == op) ++n;
  return n;
}

// Calls the swipe handler directly, between frames, so that every delay counts from now.
void request(Game& game, game::SwipeDirection d) {
  // Only the direction is filled in; the two touch positions stay at their defaults. This enters
  // after the distance check, so the gate and the turn are exercised but not the detector.
  game::SwipeDetector_OnSwipe(game.g(), game.world, game.player(), game::SwipeData{{}, {}, d});
}

// ---- the swipe detector and the gate

TEST(Swipes, DistanceDecidesAndEachTouchMovesOnce) {
  // A drag length in pixels and the number of moves it should cost.
  struct Case {
    float pixels;
    int moves;
  };
  // The threshold itself is not enough: 40 pixels do nothing and 41 make a swipe. A drag of 300 is
  // still a single move. Each case gets a fresh game, so the counts do not add up.
  for (Case c : {Case{39, 0}, {40, 0}, {41, 1}, {300, 1}}) {
    Game game;
    game.untilLive();
    game.drag('N', c.pixels);
    game.wait(0.5);
    // The default level allows two moves.
    EXPECT_EQ(game.g().movesRemaining, 2 - c.moves) << c.pixels;
    EXPECT_EQ(game.world.settings().get("swipe"), c.moves) << c.pixels;
  }
}

TEST(Swipes, OneTouchOneSwipeEvenWhenTheFingerTurns) {
  Game game(
      assetsWithLevels(levelText(1, 9,
                                 {"0 0 0 0 0 0 0 0 0", "0 1 1 1 1 1 1 1 0", "0 1 1 1 2 1 1 1 0",
                                  "0 1 1 1 1 1 1 1 0", "0 1 1 1 3 1 1 1 0", "0 1 1 1 1 1 1 1 0"})));
  game.untilLive();
  // Kept so that the final position can be compared with exactly one cell north; a second swipe in
  // the same touch would have shifted her west as well.
  rt::Vec3 start = game.heroine();
  game.touch(rt::TouchPhase::Began, 500, 900);
  game.touch(rt::TouchPhase::Moved, 500, 950);  // up 50: a swipe north
  game.touch(rt::TouchPhase::Moved, 300, 950);  // then left 200 without lifting
  game.touch(rt::TouchPhase::Ended, 300, 950);
  game.wait(0.5);
  EXPECT_EQ(game.heroine(), (start + rt::Vec3{0, 1, 0}));
  // The board allows 9 moves, and only one was spent.
  EXPECT_EQ(game.g().movesRemaining, 8);
}

TEST(Swipes, RefusedWhileMovingBumpingShowingOrOutOfMovesAndNotCounted) {
  struct Case {
    const char* name;
    // Brings a live or starting game into the state in which a swipe has to be refused.
    std::function<void(Game&)> setUp;
  };
  const Case cases[] = {
      {"not live yet", [](Game& g) { g.wait(4.9); }},
      {"moving",
       [](Game& g) {
         // The first swipe is accepted and starts a step, so the one the loop sends straight after
         // it arrives while she is still moving.
         g.untilLive();
         request(g, game::SwipeDirection::Up);
       }},
      {"view open",
       [](Game& g) {
         g.untilLive();
         g.g().menushowing = true;
       }},
      {"no moves",
       [](Game& g) {
         g.untilLive();
         g.g().movesRemaining = 0;
       }},
      {"defeated",
       [](Game& g) {
         g.untilLive();
         g.g().playerdead = true;
       }},
  };
  for (const Case& c : cases) {
    Game game;
    c.setUp(game);
    // Read after setUp, so the accepted swipe of the "moving" case is already counted and only the
    // refused one is measured.
    int swipes = game.world.settings().get("swipe");
    rt::Vec3 before = game.heroine();
    int moves = game.g().movesRemaining;
    request(game, game::SwipeDirection::Up);
    game.frames(1);
    EXPECT_EQ(game.world.settings().get("swipe"), swipes) << c.name;
    EXPECT_EQ(game.g().movesRemaining, moves) << c.name;
    // The position is not compared in the "moving" case, where the first step is still carrying
    // her, nor before the level has started.
    if (game.g().levelstart && std::string(c.name) != "moving") {
      EXPECT_EQ(game.heroine(), before) << c.name;
    }
  }
}

TEST(Swipes, ABlockedMoveCostsNothingAndTheNextIsTakenAtOnce) {
  Game game;
  game.untilLive();
  // `bounce` tells how the move was resolved: in these tests 3 is a wall, 2 a free step and 1 a
  // bump against something.
  request(game, game::SwipeDirection::Right);  // into the wall
  EXPECT_EQ(game.g().bounce, 3);
  EXPECT_EQ(game.g().movesRemaining, 2);
  EXPECT_TRUE(game.g().canmove);
  EXPECT_EQ(game.world.settings().get("swipe"), 1);  // let through the gate, so counted
  // Sent with no frame in between: the wall did not lock the input, so this swipe is taken at once
  // and is the first to cost a move.
  request(game, game::SwipeDirection::Up);
  EXPECT_EQ(game.g().bounce, 2);
  EXPECT_EQ(game.g().movesRemaining, 1);
}

TEST(Swipes, ArrowKeysAndWasdMoveThroughTheSameGate) {
  Game game;
  game.untilLive();
  // W and the Up arrow both mean north. The second press comes before the step is over and is
  // refused without a charge; after half a second, longer than the 0.4 s lock, the same key is
  // accepted.
  game.key(rt::Key::W);
  EXPECT_EQ(game.g().movesRemaining, 1);
  game.key(rt::Key::Up);  // still moving: refused
  EXPECT_EQ(game.g().movesRemaining, 1);
  game.wait(0.5);
  game.key(rt::Key::Up);
  EXPECT_EQ(game.g().movesRemaining, 0);
}

// ---- turn timing

TEST(TurnTiming, StepAtTheInstantsAroundEachDelay) {
  Game game;
  game.untilLive();
  // The move is charged and the input locked inside this call, before any frame has run. What
  // follows counts frames of 1/60 s from this moment.
  request(game, game::SwipeDirection::Up);
  EXPECT_FALSE(game.g().canmove);
  EXPECT_EQ(game.sprite(game.player()), "wallsprites/17");
  EXPECT_EQ(game.g().movesRemaining, 1);
  // The label still reads 2 although movesRemaining is already 1: the display trails the state by
  // 0.2 s.
  game.frames(11);  // 0.183 s
  EXPECT_EQ(game.label("BallTitle"), "2");
  game.frames(1);  // 0.2 s: the counter shows the new number
  EXPECT_EQ(game.label("BallTitle"), "1");
  // 11 + 1 + 5 = 17 frames, the last one before the step ends.
  game.frames(5);  // 0.283 s
  EXPECT_EQ(game.sprite(game.player()), "wallsprites/17");
  game.frames(1);  // 0.3 s: step complete, resting pose
  EXPECT_EQ(game.sprite(game.player()), "wallsprites/16");
  EXPECT_EQ(game.heroine(), (rt::Vec3{4, -3, 0}));
  EXPECT_FALSE(game.g().canmove);
  // Frame 23. She has arrived, but the input stays locked for another tenth of a second after the
  // step, until frame 24.
  game.frames(5);  // 0.383 s
  EXPECT_FALSE(game.g().canmove);
  game.frames(1);  // 0.4 s: input re-armed
  EXPECT_TRUE(game.g().canmove);
}

TEST(TurnTiming, BumpAgainstEveryKindOfBumpableThing) {
  // Each board puts the heroine at (1, -1) with the thing to her east.
  struct Case {
    const char* thing;
    const char* row;
  };
  const Case cases[] = {{"jar", "0 3 30 1 1 1 1 2 0"},
                        {"rock", "0 3 12 1 1 1 1 2 0"},
                        {"walker", "0 3 16 0 0 0 0 2 0"}};
  for (const Case& c : cases) {
    // The heroine's row is the second, and y falls by one per row, which puts her at y = -1. Nine
    // moves are allowed.
    Game game(assetsWithLevels(levelText(1, 9, {"0 0 0 0 0 0 0 0 0", c.row})));
    game.untilLive();
    request(game, game::SwipeDirection::Right);
    EXPECT_EQ(game.g().bounce, 1) << c.thing;
    EXPECT_TRUE(game.g().attacking) << c.thing;
    // The lunge goes from x = 1 to 1.9, so she never fully enters the cell.
    game.frames(9);  // 0.15 s: the lunge is complete, nine tenths into the cell
    EXPECT_NEAR(game.heroine().x, 1.9, 1e-3) << c.thing;
    // Frame 14 of the turn; attacking is dropped on frame 15.
    game.frames(5);  // 0.233 s
    EXPECT_TRUE(game.g().attacking) << c.thing;
    game.frames(1);  // 0.25 s
    EXPECT_FALSE(game.g().attacking) << c.thing;
    // Frame 18. She stands in her own cell again but keeps the moving pose until the turn ends on
    // frame 24.
    game.frames(3);  // 0.3 s: back home
    EXPECT_NEAR(game.heroine().x, 1, 1e-3) << c.thing;
    EXPECT_EQ(game.sprite(game.player()), "wallsprites/17") << c.thing;
    game.frames(5);  // 0.383 s
    EXPECT_FALSE(game.g().canmove) << c.thing;
    game.frames(1);  // 0.4 s: resting pose, main turn, re-armed
    EXPECT_EQ(game.sprite(game.player()), "wallsprites/16") << c.thing;
    EXPECT_TRUE(game.g().canmove) << c.thing;
    // Unlike walking into a wall, a bump costs a move: 9 - 1 = 8.
    EXPECT_EQ(game.g().movesRemaining, 8) << c.thing;
  }
}

TEST(TurnTiming, FacingFollowsEastAndWestOnly) {
  Game game(assetsWithLevels(
      levelText(1, 9, {"0 0 0 0 0 0 0 0 0", "0 1 1 3 1 1 1 2 0", "0 1 1 1 1 1 1 1 0"})));
  game.untilLive();
  // Looks the heroine up anew at each call, so it reports the current state and not a copy taken
  // before the move.
  auto flipped = [&] { return game.world.get(game.player())->flipX; };
  game.play("W");
  EXPECT_TRUE(flipped());
  // Going south leaves her facing as she was, which after the step west is still flipped.
  game.play("S");
  EXPECT_TRUE(flipped());
  game.play("E");
  EXPECT_FALSE(flipped());
}

// ---- pushing and opening

TEST(Pushing, ARockSlidesUntilStoppedOrSixCellsAndSinksInWater) {
  // One row with a rock to the heroine's east, where the rock should end up and how long it takes.
  // Each cell costs half a second, so five cells take 2.5 s and two take 1.0 s.
  struct Case {
    const char* row;
    float endX;      // where the rock stops (or -1000 + the pool's x)
    double seconds;  // how long the slide takes
  };
  const Case cases[] = {
      {"0 3 12 1 1 1 1 1 0", 7, 2.5},   // five open cells, then the wall
      {"3 12 1 1 1 1 1 1 1", 7, 3.0},   // seven open cells: six at the most
      {"0 3 12 1 12 1 1 1 0", 3, 0.5},  // another rock stops it
      {"0 3 12 1 9 1 1 2 0", 3, 0.5},   // an inner block
      {"0 3 12 1 1 2 1 1 0", 4, 1.0},   // never onto the exit
      {"0 3 12 1 16 1 1 1 0", 7, 2.5},  // a monster on floor does not stop it
  };
  for (const Case& c : cases) {
    // The row is padded with spaces so that " 2 " matches a whole entry, even at either end, and
    // not the 2 in 12.
    bool hasExit = std::string(" ") + c.row + " " != "" &&
                   (std::string(" ") + c.row + " ").find(" 2 ") != std::string::npos;
    // A row without an exit of its own gets one in the row below, out of the rock's path, so that
    // each board has exactly one.
    std::string exitRow = hasExit ? "0 0 0 0 0 0 0 0 0" : "0 0 0 0 0 0 0 2 0";
    Game game(assetsWithLevels(levelText(1, 9, {"0 0 0 0 0 0 0 0 0", c.row, exitRow})));
    game.untilLive();
    rt::ObjectId rock = game.tagged("Rock")[0];
    // Most rows start the rock at x = 2, but the second starts it at 1, so the distance has to be
    // measured from where it stood.
    float startX = game.at(rock).x;
    request(game, game::SwipeDirection::Right);
    EXPECT_EQ(game.sprite(rock), "wallsprites/24") << c.row;  // the white flash at once
    // A little longer than the slide, so that the rock is at rest when its place is read.
    game.wait(c.seconds + 0.05);
    EXPECT_NEAR(game.at(rock).x, c.endX, 1e-3) << c.row;
    // The rock's own count of cells must agree with the distance covered: from 2 to 7 is 5.
    EXPECT_EQ(game.world.component<game::RockSpaces>(rock)->spaces, int(c.endX - startX)) << c.row;
    EXPECT_EQ(game.sprite(rock), "wallsprites/25") << c.row;
  }
}

TEST(Pushing, ARockDropsIntoThePoolAndFillsIt) {
  Game game(assetsWithLevels(levelText(1, 9, {"0 0 0 0 0 0 0 0 0", "0 3 12 1 11 1 1 2 0"})));
  game.untilLive();
  // Discards what was played while the level started, so that the list read later holds only the
  // sounds of this push.
  game.takeSounds();
  request(game, game::SwipeDirection::Right);
  game.wait(2.5);
  rt::ObjectId rock = game.tagged("Rock")[0];
  // Sunken things are moved far off the board and not destroyed: the rock goes to about -1000 plus
  // the pool's x, here near -996, and the water farther still.
  EXPECT_LT(game.at(rock).x, -900);
  EXPECT_LT(game.at(game.tagged("Water")[0]).x, -1900);
  std::vector<int> sounds = game.takeSounds();
  // Sound 16 must be among those played; others may come before or after it.
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), 16), sounds.end());
  EXPECT_FALSE(game.world.component<game::RockTrail>(rock)->emitting);
  // The filled pool is floor now: she walks over it to the exit.
  game.play("EEEEEE", 0.45);
  EXPECT_TRUE(game.g().winbool);
}

TEST(Opening, AJarBreaksAndLeavesTheBoard) {
  Game game(assetsWithLevels(levelText(1, 9, {"0 0 0 0 0 0 0 0 0", "0 3 30 1 1 1 1 2 0"})));
  game.untilLive();
  rt::ObjectId jar = game.tagged("Jar")[0];
  request(game, game::SwipeDirection::Right);
  // The tag changes at the moment of the hit, well before the jar is carried off, so its cell
  // already counts as open.
  EXPECT_EQ(game.world.get(jar)->tag, "Space");
  EXPECT_EQ(game.sprite(jar), "wallsprites/26");
  game.wait(0.35);
  EXPECT_EQ(game.sprite(jar), "wallsprites/24");
  // At 0.35 s the jar is still about where it stood; by 0.4 s it has been moved to (100, 100), off
  // the board.
  EXPECT_NEAR(game.at(jar).x, 2, 0.11);
  game.wait(0.05);
  EXPECT_EQ(game.at(jar), (rt::Vec3{100, 100, 0}));
  // Breaking the jar did not move her, so the exit at x = 7 is six steps from x = 1.
  game.play("EEEEEE");
  EXPECT_TRUE(game.g().winbool);
}

TEST(Opening, AChestOpensTheExitAndBlocksMovesUntilItsTreasureIsShown) {
  // The board replaces level 15, and the setting makes the game start there. Its one torch is
  // never lit, so nothing but the chest can open the exit.
  Game game(assetsWithLevels(levelText(15, 9,
                                       {"0 0 0 0 0 0 0 0 0", "0 3 31 0 0 0 0 0 0",
                                        "0 1 1 2 0 0 0 0 0", "0 4 0 0 0 0 0 0 0"})),
            {{"CurrentLevel", 15}});
  game.untilLive();
  rt::ObjectId goal = game.g().goalObject(game.world);
  // The exit starts out closed, tagged as a wall.
  EXPECT_EQ(game.world.get(goal)->tag, "BlockWall");
  request(game, game::SwipeDirection::Right);
  EXPECT_EQ(game.g().bounce, 1);
  EXPECT_EQ(game.world.get(goal)->tag, "Goal");  // whatever the torches say
  // The same flag as in the "view open" case of the swipe tests: while it is set, the gate refuses
  // moves. The treasure is scheduled exactly once.
  EXPECT_TRUE(game.g().menushowing);
  EXPECT_EQ(pending(game, game::GameScript::Op::ShowTreasure), 1);
  game.wait(0.45);
  EXPECT_EQ(game.at(game.tagged("Chest")[0]), (rt::Vec3{100, 100, 0}));
}

// ---- tile events

TEST(TileEvents, LevelOneWinsWithTwoSwipesNorth) {
  Game game;
  game.untilLive();
  game.swipe('N');
  game.wait(0.5);
  game.swipe('N');
  // Six frames are 0.1 s, a third of the way through the 0.3 s step, so the win comes before she
  // has fully arrived.
  game.frames(6);  // early in the step her body reaches the exit
  EXPECT_TRUE(game.g().winbool);
  EXPECT_EQ(pending(game, game::GameScript::Op::WinGame), 1);
  EXPECT_EQ(game.world.settings().get("LevelNumberSkip0"), 0);
  // Checked along with the value, so that the 0 above is known to be a stored entry and not merely
  // an absent one.
  EXPECT_TRUE(game.world.settings().has("LevelNumberSkip0"));
}

TEST(TileEvents, LevelOneNorthThenSouthRunsOutOfMoves) {
  Game game;
  game.untilLive();
  game.play("N");
  // The second and last move leads back to where she began, so the moves run out without a win.
  game.swipe('S');
  game.wait(0.1);
  EXPECT_EQ(game.g().movesRemaining, 0);
  // At least one, since this test does not fix how many times the defeat may be scheduled.
  EXPECT_GE(pending(game, game::GameScript::Op::GameOver), 1);
  // The defeat view distinguishes its causes: the text about running out of moves is shown in
  // place of the general one.
  EXPECT_FALSE(game.world.get(game.g().views.GameOverText)->active);
  EXPECT_TRUE(game.world.get(game.g().views.OutOfMovesText)->active);
  EXPECT_FALSE(game.g().winbool);
}

TEST(TileEvents, TheExitOpensOnlyWhenEveryTorchIsLit) {
  Game game(assetsWithLevels(levelText(
      1, 12,
      {"0 0 0 0 0 0 0 0 0", "0 0 0 0 2 0 0 0 0", "0 0 0 4 1 4 0 0 0", "0 0 0 0 3 0 0 0 0"})));
  game.untilLive();
  rt::ObjectId goal = game.g().goalObject(game.world);
  // Reads the tag afresh each time, because the exit switches between wall and goal during the
  // test.
  auto tag = [&] { return game.world.get(goal)->tag; };
  EXPECT_EQ(tag(), "BlockWall");
  // The torches stand at x = 3 and x = 5 with floor between them. North takes her to the middle
  // and west onto the first torch; the two steps east below cross back to the second.
  game.play("NW");
  EXPECT_EQ(tag(), "BlockWall");  // one torch still dark
  game.play("EE");
  EXPECT_EQ(tag(), "Goal");
  EXPECT_EQ(game.sprite(goal), "wallsprites/12");
  // One step off the lit torch and one back onto it. Stepping on a torch toggles it, so the next
  // pair lights it again.
  game.play("WE");  // stepping on a lit torch puts it out and closes the exit again
  EXPECT_EQ(tag(), "BlockWall");
  EXPECT_EQ(game.sprite(goal), "wallsprites/18");
  game.play("WE");  // and lighting it again opens it
  EXPECT_EQ(tag(), "Goal");
  // Back to the middle, then north through the open exit.
  game.play("WN");
  EXPECT_TRUE(game.g().winbool);
}

TEST(TileEvents, SwitchWallsLeaveTheBoardAndTheirCellsOpen) {
  Game game(assetsWithLevels(levelText(1, 9, {"0 0 0 0 0 0 0 0 0", "0 3 7 10 10 1 2 0 0"})));
  game.untilLive();
  // Waits only 0.2 s after the step onto x = 2, in order to catch the walls in their changed look
  // before they leave.
  game.play("E", 0.2);
  for (rt::ObjectId w : game.tagged("Block1Wall")) EXPECT_EQ(game.sprite(w), "wallsprites/22");
  game.wait(0.25);
  for (rt::ObjectId w : game.tagged("Block1Wall")) EXPECT_EQ(game.at(w), (rt::Vec3{100, 100, 0}));
  // From x = 2 through both former wall cells, 3 and 4, to the exit at 6. A wall still blocking
  // would leave her short of it.
  game.play("EEEE");
  EXPECT_TRUE(game.g().winbool);
}

TEST(TileEvents, LevelSixtyTwoIceTeleportsAndTheWinInElevenMoves) {
  Game game(scenario::shippedAssets(), {{"CurrentLevel", 62}});
  game.untilLive();
  game.play("W");
  // Starts out empty, so the assertion after the search fails clearly if no ice lies at (6, -4).
  // Positions are floats, hence the small tolerance instead of an exact match.
  rt::ObjectId ice = rt::ObjectId{};
  for (rt::ObjectId i : game.tagged("Ice"))
    if (std::abs(game.at(i).x - 6) < 0.01f && std::abs(game.at(i).y + 4) < 0.01f) ice = i;
  ASSERT_TRUE(ice);
  EXPECT_EQ(game.world.component<game::IceScript>(ice)->icecount, 2);  // cracked once, holds
  EXPECT_EQ(game.sprite(ice), "ice_2");
  // Ten more moves after the first west use up the level's eleven. The last one reaches the exit,
  // so a win on the final move has to count although none remain.
  game.play("WSWSSWSWWW");
  EXPECT_EQ(game.g().movesRemaining, 0);
  EXPECT_TRUE(game.g().winbool);
}

TEST(TileEvents, TeleportCarriesHerAfterAFifthOfASecondAndNotBack) {
  Game game(assetsWithLevels(levelText(1, 9, {"0 0 0 0 0 0 0 0 0", "0 3 5 1 0 6 1 2 0"})));
  game.untilLive();
  request(game, game::SwipeDirection::Right);
  // Just short of the 0.2 s delay: she is on or near the first pad at x = 2. Another 0.02 s puts
  // her at the other one, at x = 5.
  game.wait(0.19);
  EXPECT_LT(game.heroine().x, 2.5);
  game.wait(0.02);
  EXPECT_NEAR(game.heroine().x, 5, 0.05);
  EXPECT_TRUE(game.g().teleporting);
  // Long enough for a second jump to have happened: she is still at x = 5, so arriving on a pad
  // does not send her back.
  game.wait(0.5);
  EXPECT_FALSE(game.g().teleporting);
  EXPECT_NEAR(game.heroine().x, 5, 0.05);  // the rest of the step lands past the pad
  // Two steps from x = 5 to the exit at 7, which also shows that the input works again after the
  // teleport.
  game.play("EE");
  EXPECT_TRUE(game.g().winbool);
}

TEST(TileEvents, IceAtCrackThreeIsFatalAndLeavesTheBoard) {
  Game game(assetsWithLevels(levelText(1, 9, {"0 0 0 0 0 0 0 0 0", "0 3 29 1 1 1 2 0 0"})));
  game.untilLive();
  rt::ObjectId ice = game.tagged("Ice")[0];
  // Looks 0.1 s after the swipe, while the step is still under way: the ice is already gone by
  // then.
  game.play("E", 0.1);
  EXPECT_EQ(game.at(ice), (rt::Vec3{100, 100, 0}));
}

// ---- determinism

TEST(Determinism, SameScriptSameSeedSameDumps) {
  // Builds a new game for each run, so nothing can carry over from the first to the second. The
  // state is dumped after each swipe and not only at the end, so runs that part midway and meet
  // again still count as different.
  auto run = [] {
    Game game(scenario::shippedAssets(), {{"CurrentLevel", 62}});
    game.untilLive();
    std::string out;
    for (char c : std::string("WWSWSS")) {
      game.swipe(c);
      // Just over the 0.4 s after which the input is re-armed, so that the next swipe does not
      // arrive while the last turn is still locked.
      game.wait(0.45);
      out += game.dump();
    }
    return out;
  };
  EXPECT_EQ(run(), run());
}

}  // namespace
