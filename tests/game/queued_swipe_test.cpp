// The queued swipe option: a swipe made while she is still moving is kept, the latest only, and
// played the moment she may move again; off (the default), it is lost as before.
#include <gtest/gtest.h>

#include "enemies_board.h"

using enemies_test::Board;
using enemies_test::Cell;

namespace {

const std::vector<std::string> kRoom = {"0 0 0 0 2 0 0 0 0", "0 1 1 1 1 1 1 1 0",
                                        "0 1 1 1 1 1 1 1 0", "0 1 1 1 1 1 1 1 0",
                                        "0 1 1 1 1 1 1 1 0", "0 1 1 3 1 1 1 1 0"};

TEST(QueuedSwipe, KeptOnlyWithTheOptionAndOnlyTheLatest) {
  struct Case {
    const char* name;
    int option;
    const char* midMove;  // swipes made while she steps north
    Cell end;
    int moves;
  };
  const Case cases[] = {{"off: lost", 0, "E", {3, -4}, 19},
                        {"on: played after", 1, "E", {4, -4}, 18},
                        {"on: the latest only", 1, "EW", {2, -4}, 18}};
  for (const Case& c : cases) {
    Board b(kRoom, 20, 1, {{"queueswipe", c.option}});
    const Cell start = b.her();
    ASSERT_EQ(start, (Cell{3, -5}));
    b.swipe('N');  // six frames; the step takes 0.4 s
    for (const char* d = c.midMove; *d; ++d) b.swipe(*d);
    b.wait(1.5);
    EXPECT_EQ(b.her(), c.end) << c.name;
    EXPECT_EQ(b.g().movesRemaining, c.moves) << c.name;
    EXPECT_EQ(b.g().queuedswipe, 0) << c.name;
  }
}

TEST(QueuedSwipe, PlayedTheFrameSheMayMoveAgain) {
  Board b(kRoom, 20, 1, {{"queueswipe", 1}});
  b.swipe('N');
  b.swipe('E');
  int frames = 0;
  while (!b.g().canmove && frames < 120) {
    b.frames(1);
    ++frames;
  }
  b.frames(1);  // the gate opened at the end of the last frame: the next one plays it
  EXPECT_EQ(b.g().movesRemaining, 18);
  EXPECT_FALSE(b.g().canmove);
}

}  // namespace
