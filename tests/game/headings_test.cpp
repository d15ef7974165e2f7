// Show headings: each walker carries a small arrow of its own pointing the way it goes next. The
// walker's sprites stay as they are, play is the same with the option on or off, the option
// shows and hides the arrows at once, and a struck walker's arrow goes with it.
#include <gtest/gtest.h>

#include <cmath>

#include "enemies_board.h"

using enemies_test::Board;

namespace {

rt::ObjectId arrowOf(const Board& b, rt::ObjectId walker) {
  for (rt::ObjectId c : b.world.get(walker)->children)
    if (b.world.get(c)->templateName == "Heading") return c;
  return {};
}

// The way an arrow points, in the walkers' coding (1 west, 2 south, 3 east, 4 north), read from
// its turn and checked against where it stands on the walker.
int arrowWay(const Board& b, rt::ObjectId arrow) {
  const rt::SceneObject* o = b.world.get(arrow);
  const int turn = static_cast<int>(std::lround(o->rotation / 90)) & 3;
  const int way[4] = {3, 4, 1, 2};
  const rt::Vec3 p = o->position;
  const bool placed = (way[turn] == 3 && p.x > 0.3f) || (way[turn] == 1 && p.x < -0.3f) ||
                      (way[turn] == 4 && p.y > 0.3f) || (way[turn] == 2 && p.y < -0.3f);
  return placed ? way[turn] : -1;
}

// A walker in a room, her below and to its right, the exit far off.
std::vector<std::string> room(int walkerCode) {
  return {"0 0 0 0 0 0 0 2 0",
          "0 1 1 1 1 1 1 1 0",
          "0 1 1 " + std::to_string(walkerCode) + " 1 1 1 1 0",
          "0 1 1 1 1 1 1 1 0",
          "0 1 1 1 1 1 3 1 0",
          "0 1 1 1 1 1 1 1 0"};
}

TEST(Headings, EachWalkerPointsTheWayItGoesAndPlayIsTheSame) {
  for (int code : {13, 14, 15, 16}) {
    SCOPED_TRACE("walker code " + std::to_string(code));
    Board on(room(code)), off(room(code), 20, 1, {{"headings", 0}});
    const rt::ObjectId w = on.monsters().at(0), wOff = off.monsters().at(0);
    const rt::ObjectId arrow = arrowOf(on, w);
    ASSERT_TRUE(arrow);
    ASSERT_TRUE(arrowOf(off, wOff));
    EXPECT_FALSE(off.world.activeInHierarchy(arrowOf(off, wOff)));
    int turns = 0;
    // Back and forth under it: the walker walks, meets walls and turns; its arrow turns too.
    for (char d : std::string("EWEWEWEWEWEWEW")) {
      on.turn(d);
      off.turn(d);
      EXPECT_EQ(on.world.alive(w), off.world.alive(wOff));
      EXPECT_EQ(on.g().playerdead, off.g().playerdead);
      const game::EnemyScript* e = on.monster(w);
      if (!e || e->dying || on.g().playerdead) break;  // a meeting: the same at either setting
      ++turns;
      EXPECT_TRUE(on.world.activeInHierarchy(arrow));
      EXPECT_EQ(arrowWay(on, arrow), e->direction);
      EXPECT_EQ(on.cell(w), off.cell(wOff));
      EXPECT_EQ(e->direction, off.monster(wOff)->direction);
      EXPECT_EQ(on.sprite(w), off.sprite(wOff));  // the walker's own sprites as they were
      EXPECT_EQ(on.her(), off.her());
      EXPECT_EQ(on.g().movesRemaining, off.g().movesRemaining);
    }
    EXPECT_GE(turns, 6);
  }
}

TEST(Headings, TheOptionShowsAndHidesThemAtOnce) {
  Board b(room(15));
  const rt::ObjectId arrow = arrowOf(b, b.monsters().at(0));
  b.key(rt::Key::Escape);
  b.wait(0.5);
  ASSERT_TRUE(b.world.press(b.world.find("MenuButton3")));
  EXPECT_EQ(b.label("HeadingsLabel"), "Show headings: on");
  ASSERT_TRUE(b.world.press(b.world.find("HeadingsButton")));
  EXPECT_EQ(b.world.settings().get("headings", -1), 0);
  EXPECT_EQ(b.label("HeadingsLabel"), "Show headings: off");
  EXPECT_FALSE(b.world.get(arrow)->active);
  ASSERT_TRUE(b.world.press(b.world.find("HeadingsButton")));
  EXPECT_TRUE(b.world.get(arrow)->active);
  EXPECT_EQ(arrowWay(b, arrow), 3);
}

TEST(Headings, AStruckWalkersArrowGoesWithIt) {
  Board b({"0 0 0 0 2 0 0 0 0", "0 1 1 1 1 1 1 1 0", "0 1 1 1 1 1 1 1 0", "0 1 1 3 14 1 1 1 0",
           "0 1 1 1 1 1 1 1 0"});
  const rt::ObjectId w = b.monsters().at(0), arrow = arrowOf(b, w);
  ASSERT_TRUE(b.world.get(arrow)->active);
  b.swipe('E');
  b.wait(0.2);
  ASSERT_TRUE(!b.world.alive(w) || b.monster(w)->dying);
  EXPECT_FALSE(b.world.alive(arrow) && b.world.get(arrow)->active);
}

}  // namespace
