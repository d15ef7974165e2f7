// A copied world is the same game: the copy and the original, advanced alike, stay identical.
#include <gtest/gtest.h>

#include "runtime/dump.h"
#include "runtime/world.h"
#include "test_scene.h"

using namespace rt;
using namespace testing_scene;

namespace {

// Leaves work of several kinds in flight: tweens lasting 0.5 to 1.6 s, shakes, and calls due from
// 0 to 1.1 s. The log is null because a copied Recorder would share the pointer.
void busyScene(World& w) {
  for (int i = 0; i < 12; ++i) {
    ObjectId o = addObject(w, "o" + std::to_string(i), {float(i), 0, 0}, nullptr, true, i % 2 == 0);
    w.moveBy(o, {0, float(i % 3), 0}, 0.5f + i * 0.1f);
    w.shake(o, {0.1f, 0.1f}, 0.3f);
    w.invoke(o, Recorder::Op::tick, 0.1f * i);
  }
  w.settings().set("tries", 3);
}

TEST(WorldCopy, CopyAndOriginalAdvanceIdentically) {
  World a(std::make_shared<Assets>(), 7);
  busyScene(a);
  // After 10 frames some calls have run while others wait and the tweens are midway, so the copy
  // has to carry over running state.
  frames(a, 10);
  World b = a;
  FrameInput touch;
  touch.touches.push_back({0, TouchPhase::Began, {10, 10}});
  a.frame(kHeadlessFrame, touch);
  b.frame(kHeadlessFrame, touch);
  frames(a, 50);
  frames(b, 50);
  EXPECT_EQ(dumpWorld(a, {}), dumpWorld(b, {}));
  EXPECT_TRUE(a.gameRandom() == b.gameRandom());
}

TEST(WorldCopy, ACopyIsIndependentOfTheOriginal) {
  World a(std::make_shared<Assets>());
  busyScene(a);
  World b = a;
  b.destroy(b.find("o3"));
  b.get(b.find("o4"))->position.x = 99;
  b.settings().set("tries", 9);
  EXPECT_TRUE(a.alive(a.find("o3")));
  EXPECT_EQ(a.get(a.find("o4"))->position.x, 4);
  EXPECT_EQ(a.settings().get("tries"), 3);
  // Only b advances. The call on o5 is due after 0.5 s, so b counts one and a still none.
  frames(b, 60);
  EXPECT_EQ(a.get(a.find("o0"))->components.size(), 1u);
  EXPECT_EQ(a.component<Recorder>(a.find("o5"))->calls, 0);
  EXPECT_EQ(b.component<Recorder>(b.find("o5"))->calls, 1);
}

TEST(Random, SameSeedSameNumbersAndStreamsAreApart) {
  Random g(5, 1), h(5, 1), c(5, 2);
  for (int i = 0; i < 100; ++i) {
    // The int range leaves out its upper bound, while the float range may reach it.
    int x = g.range(0, 4);
    EXPECT_EQ(x, h.range(0, 4));
    EXPECT_GE(x, 0);
    EXPECT_LT(x, 4);
    float f = g.range(-0.75f, 0.75f);
    // Draws and discards a number to keep h in step with g.
    h.range(-0.75f, 0.75f);
    EXPECT_GE(f, -0.75f);
    EXPECT_LE(f, 0.75f);
  }
  EXPECT_FALSE(g == c);
}

}  // namespace
