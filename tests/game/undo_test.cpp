// Taking moves back: after a step, a push and a fatal move the board, the monsters, the moves
// left and the game's random stream are as they were, the same swipe plays out the same again,
// saved progress stays, and it is refused while a move is under way, during a win and over views.
#include <gtest/gtest.h>

#include "enemies_board.h"

using enemies_test::Board;
using enemies_test::Cell;

namespace {

// What play is made of, as a text to compare: every board object's place, sprite and state, and
// the controller's turn fields.
std::string playState(Board& b) {
  std::string s;
  for (rt::ObjectId id : b.world.objects()) {
    const rt::SceneObject* o = b.world.get(id);
    if (o->space != rt::Space::World || o->templateName == "TouchTrail" ||
        o->name == "TouchHolder" || o->name == "Explosion")
      continue;  // the finger's marks, and puffs scattered by the cosmetic stream
    rt::Vec3 p = b.world.worldPosition(id);
    s += o->name + " " + std::to_string(std::lround(p.x * 100)) + "," +
         std::to_string(std::lround(p.y * 100)) + " " + (o->active ? "on" : "off") + " " +
         b.sprite(id) + "\n";
    if (const auto* e = b.world.component<game::EnemyScript>(id))
      s += "  monster " + std::to_string(e->direction) + " " + std::to_string(e->movecount) + " " +
           std::to_string(e->dying) + "\n";
  }
  const game::GameScript& g = b.g();
  s += "moves " + std::to_string(g.movesRemaining) + " dead " + std::to_string(g.playerdead) +
       " goal " + std::to_string(g.goalOpen) + "\n";
  return s;
}

bool shown(const Board& b, const char* name) {
  return b.world.activeInHierarchy(b.world.find(name));
}

// A walker in the far corner, a rock to her right, the exit far up.
const std::vector<std::string> kRoom = {
    "0 0 0 0 2 0 0 0 0", "0 1 1 1 1 1 1 14 0", "0 1 1 1 1 1 1 1 0", "0 1 1 1 1 1 1 1 0",
    "0 1 1 1 1 1 1 1 0", "0 1 1 3 12 1 1 1 0", "0 1 1 1 1 1 1 1 0"};

TEST(Undo, TakesBackAStepAPushAndAStrikeWithTheRandomStream) {
  const std::vector<std::string> nextToAWalker = {"0 0 0 0 2 0 0 0 0", "0 1 1 1 1 1 1 1 0",
                                                  "0 1 1 1 1 1 1 1 0", "0 1 1 3 14 1 1 1 0",
                                                  "0 1 1 1 1 1 1 1 0"};
  struct Case {
    const char* name;
    const std::vector<std::string>& rows;
    const char* before;  // played and kept
    char move;           // taken back
  };
  const Case cases[] = {{"a step", kRoom, "", 'N'},
                        {"a push", kRoom, "", 'E'},
                        {"a step after others", kRoom, "NN", 'W'},
                        {"a strike", nextToAWalker, "", 'E'}};
  for (const Case& c : cases) {
    Board b(c.rows, 20, 7);
    b.turns(c.before);
    const std::string before = playState(b);
    const rt::Random random = b.world.gameRandom();
    b.turn(c.move);
    const std::string after = playState(b);
    const rt::Random randomAfter = b.world.gameRandom();
    b.key(rt::Key::Z);
    b.frames(1);
    EXPECT_EQ(playState(b), before) << c.name;
    EXPECT_TRUE(b.world.gameRandom() == random) << c.name;
    // The same swipe again: the same outcome.
    b.turn(c.move);
    EXPECT_EQ(playState(b), after) << c.name;
    EXPECT_TRUE(b.world.gameRandom() == randomAfter) << c.name;
  }
}

TEST(Undo, GoesBackAnyNumberOfMovesAndNoFurtherThanTheBoardsStart) {
  Board b({"0 0 0 0 2 0 0 0 0", "0 1 1 1 1 1 1 1 0", "0 1 1 1 1 1 1 1 0", "0 1 1 1 1 1 1 1 0",
           "0 1 1 1 1 1 1 1 0", "0 1 1 3 1 1 1 1 0", "0 1 1 1 1 1 1 1 0"},
          20, 3);
  const std::string start = playState(b);
  b.turns("NNEW");
  EXPECT_EQ(b.world.snapshotCount(), 4u);
  b.turns("SSSS");  // the last meets the wall: nothing to take back
  EXPECT_EQ(b.world.snapshotCount(), 7u);
  b.key(rt::Key::Z);
  b.wait(0.2);
  b.key(rt::Key::Z);
  b.wait(0.2);
  for (int i = 0; i < 6; ++i) {
    b.key(i % 2 ? rt::Key::Backspace : rt::Key::Z);
    b.wait(0.2);
  }
  EXPECT_EQ(playState(b), start);
  // A restart starts a new history.
  b.turns("N");
  b.key(rt::Key::R);
  b.wait(2);
  b.untilLive();
  EXPECT_EQ(b.world.snapshotCount(), 0u);
}

TEST(Undo, TheButtonTakesBackAndSheMovesAgainWithinAFifthOfASecond) {
  Board b(kRoom, 20, 3);
  const Cell start = b.her();
  b.turn('N');
  ASSERT_TRUE(b.world.press(b.world.find("UndoButton")));
  b.frames(1);
  EXPECT_EQ(b.her(), start);
  EXPECT_EQ(b.g().movesRemaining, 20);
  b.wait(0.2);
  b.turn('W');
  EXPECT_EQ(b.her(), (Cell{start.x - 1, start.y}));
  EXPECT_EQ(b.g().movesRemaining, 19);
}

TEST(Undo, FromTheGameOverViewItGoesBackBeforeTheFatalMoveAndTheDefeatStaysCounted) {
  // Jars on both sides let her spend turns where she stands; the ghost above gets her on the
  // second.
  Board b({"0 0 0 0 0 0 0 0 0", "0 0 0 0 0 0 0 0 0", "0 0 0 0 41 0 0 0 0", "0 0 0 30 3 30 0 0 2"},
          20, 1);
  b.turn('W');
  const std::string before = playState(b);
  b.turn('E');
  b.wait(2);
  ASSERT_TRUE(shown(b, "GameOverMenu"));
  EXPECT_EQ(b.world.settings().get("losestreak"), 1);
  const int tries = b.world.settings().get("tries");
  b.key(rt::Key::Z);
  b.frames(1);
  EXPECT_FALSE(shown(b, "GameOverMenu"));
  EXPECT_FALSE(b.g().playerdead);
  EXPECT_EQ(playState(b), before);
  EXPECT_EQ(b.world.settings().get("losestreak"), 1) << "the defeat stays counted";
  EXPECT_EQ(b.world.settings().get("tries"), tries) << "no new attempt";
  // She plays on from there: the same move is fatal again.
  b.turn('E');
  b.wait(2);
  EXPECT_TRUE(shown(b, "GameOverMenu"));
  EXPECT_EQ(b.world.settings().get("losestreak"), 2);
}

TEST(Undo, RefusedWhileAMoveIsUnderWayDuringAWinAndOverTheMenu) {
  {
    Board b(kRoom, 20, 3);
    b.swipe('N');
    b.key(rt::Key::Z);  // she is still on her way
    b.wait(0.6);
    EXPECT_EQ(b.g().movesRemaining, 19);
    EXPECT_EQ(b.world.snapshotCount(), 1u);
  }
  {
    Board b(kRoom, 20, 3);
    b.key(rt::Key::Escape);  // the menu
    b.wait(0.5);
    b.key(rt::Key::Z);
    b.frames(1);
    EXPECT_TRUE(b.g().menushowing);
  }
  {
    // One step onto the exit.
    Board b({"0 0 0 0 0 0 0 0 0", "0 1 1 2 1 1 1 1 0", "0 1 1 3 1 1 1 1 0"}, 5, 3);
    b.turn('N');
    ASSERT_TRUE(b.g().winbool);
    b.key(rt::Key::Z);
    b.frames(1);
    EXPECT_TRUE(b.g().winbool);
    EXPECT_EQ(b.g().movesRemaining, 4);
    b.wait(3);
    EXPECT_EQ(b.world.settings().get("LevelNumber"), 1) << "the win is recorded";
  }
}

TEST(Undo, KeepsSavedProgressTheSoundAndTheMuteButton) {
  Board b(kRoom, 20, 3);
  b.turn('N');
  b.world.settings().set("swipe", 41);
  ASSERT_TRUE(b.world.press(b.g().views.MuteButton));
  b.frames(1);
  b.key(rt::Key::Z);
  b.frames(1);
  EXPECT_EQ(b.g().movesRemaining, 20);
  EXPECT_EQ(b.world.settings().get("swipe"), 41);
  EXPECT_TRUE(b.g().mutebool);
  EXPECT_TRUE(b.world.source(rt::Channel::Music).mute);
  EXPECT_EQ(b.world.settings().get("mute"), 2);
  EXPECT_EQ(b.sprite(b.g().views.MuteButton), "wallsprites/60");
}

}  // namespace

namespace {

// The monkey's find: the game-over view's button had the selection ring made for it; back
// before the fatal move the ring was not yet made, and making it again read the selected
// button's place after every object had moved.
TEST(Undo, AfterGoingBackTheSelectionRingIsMadeAgainOnTheSelectedButton) {
  Board b({"0 0 0 0 0 0 0 0 0", "0 0 0 0 0 0 0 0 0", "0 0 0 0 41 0 0 0 0", "0 0 0 30 3 30 0 0 2"},
          20, 1);
  b.turns("WE");
  b.wait(2);
  ASSERT_TRUE(shown(b, "GameOverMenu"));
  b.key(rt::Key::Z);
  b.frames(2);
  b.key(rt::Key::Escape);  // the menu, its first level button selected
  b.wait(0.5);
  ASSERT_TRUE(b.g().menushowing);
  const rt::ObjectId keeper = b.world.find("SelectionKeeper");
  ASSERT_TRUE(keeper);
  rt::ObjectId ring;
  for (rt::ObjectId id : b.world.objects())
    if (b.world.get(id)->parent == b.world.selected() && b.world.activeInHierarchy(id) &&
        b.world.get(id)->templateName == "SelectionRing")
      ring = id;
  EXPECT_TRUE(ring) << "no ring on the selected button";
}

}  // namespace
