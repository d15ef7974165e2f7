// Tweens at chosen instants: easing, additive move-by, replacing move-to, immediate time 0.
#include <gtest/gtest.h>

#include "runtime/world.h"
#include "test_scene.h"

using namespace rt;
using namespace testing_scene;

namespace {

World makeWorld() {
  return World(std::make_shared<Assets>());
}

TEST(Tween, MoveToEasesOutExponentiallyAndLandsExactly) {
  World w = makeWorld();
  ObjectId o = addObject(w, "o", {0, 0, 0});
  w.moveTo(o, {10, 0, 0}, 1.0f);
  // The curve is 1 - 2^(-10t): 5 of 10 units at t = 0.1, and 9.6875 at t = 0.5.
  seconds(w, 0.1);  // ease-out expo at t = 0.1 has covered half the way
  EXPECT_NEAR(w.get(o)->position.x, 10 * (1 - std::pow(2.0, -1.0)), 1e-3);
  seconds(w, 0.4);
  EXPECT_NEAR(w.get(o)->position.x, 10 * (1 - std::pow(2.0, -5.0)), 1e-3);
  seconds(w, 0.5);
  // The formula alone would stop at about 9.99 for t = 1, so the end value has to be set exactly.
  // A finished tween also leaves the list.
  EXPECT_FLOAT_EQ(w.get(o)->position.x, 10);
  EXPECT_TRUE(w.tweens().empty());
}

TEST(Tween, LinearEasingAndDelay) {
  World w = makeWorld();
  ObjectId o = addObject(w, "o", {0, 0, 0});
  w.moveTo(o, {0, 6, 0}, 0.6f, {.delay = 0.3f, .ease = Ease::Linear});
  // The delay takes 18 frames, during which nothing moves. The next 0.3 s is half of the 0.6 s
  // duration, so y reaches 3 of 6.
  seconds(w, 0.3);
  EXPECT_FLOAT_EQ(w.get(o)->position.y, 0);
  seconds(w, 0.3);
  EXPECT_NEAR(w.get(o)->position.y, 3, 1e-4);
}

TEST(Tween, MoveByKeepsAJumpMadeMeanwhile) {
  World w = makeWorld();
  ObjectId o = addObject(w, "o", {0, 0, 0});
  w.moveBy(o, {0, 1, 0}, 0.3f);
  seconds(w, 0.2);
  // This is the part of the step already applied. After the jump only the remaining 1 - covered
  // may be added, which holds only if the tween adds increments and does not write positions
  // computed from its start.
  float covered = w.get(o)->position.y;
  w.get(o)->position = {5, 5, 0};  // a teleport mid-step
  seconds(w, 0.2);
  EXPECT_FLOAT_EQ(w.get(o)->position.x, 5);
  EXPECT_NEAR(w.get(o)->position.y, 5 + (1 - covered), 1e-5);
}

TEST(Tween, NewerMoveToReplacesTheRunningOne) {
  World w = makeWorld();
  ObjectId o = addObject(w, "o", {0, 0, 0});
  // No frame runs between the two calls, so x must still be 0 at the end; a surviving first tween
  // would have pulled it towards 3.
  w.moveTo(o, {3, 0, 0}, 0.4f);
  w.moveTo(o, {0, -5, 0}, 0.4f);
  seconds(w, 1);
  EXPECT_EQ(w.get(o)->position, (Vec3{0, -5, 0}));
}

TEST(Tween, TimeZeroAppliesAtOnce) {
  World w = makeWorld();
  ObjectId o = addObject(w, "o", {0, 0, 0});
  w.moveTo(o, {100, 100, 0}, 0);
  w.scaleTo(o, {2, 2, 0}, 0);
  w.fadeTo(o, 0.25f, 0);
  // No frame has run yet: the three values must already be in place when the calls return.
  EXPECT_EQ(w.get(o)->position, (Vec3{100, 100, 0}));
  EXPECT_EQ(w.get(o)->scale, (Vec3{2, 2, 0}));
  EXPECT_FLOAT_EQ(w.get(o)->color.a, 0.25f);
  // With a delay, time 0 applies when the delay ends.
  w.moveTo(o, {1, 1, 0}, 0, {.delay = 0.4f});
  // 0.35 s is 21 frames, three short of the 24 that the 0.4 s delay takes; the 0.05 s below adds
  // exactly those three.
  seconds(w, 0.35);
  EXPECT_EQ(w.get(o)->position, (Vec3{100, 100, 0}));
  seconds(w, 0.05);
  EXPECT_EQ(w.get(o)->position, (Vec3{1, 1, 0}));
}

TEST(Tween, RotateFromStartsTurnedAndComesBack) {
  World w = makeWorld();
  ObjectId o = addObject(w, "o", {0, 0, 0});
  w.rotateFrom(o, -45, 0.5f);
  // The turned angle applies at the call itself, before a frame runs, and the tween then leads
  // back to the rotation the object had.
  EXPECT_FLOAT_EQ(w.get(o)->rotation, -45);
  seconds(w, 0.5);
  EXPECT_FLOAT_EQ(w.get(o)->rotation, 0);
  w.rotateTo(o, 45, 0.5f);
  seconds(w, 0.5);
  EXPECT_FLOAT_EQ(w.get(o)->rotation, 45);
}

TEST(Tween, ShakeAndPunchReturnToWhereTheyStarted) {
  World w = makeWorld();
  ObjectId o = addObject(w, "o", {2, 3, 0});
  w.shake(o, {0.1f, 0.1f}, 0.3f);
  w.punchScale(o, {0.5f, 0.5f, 0}, 0.3f);
  seconds(w, 0.1);
  EXPECT_NE(w.get(o)->position, (Vec3{2, 3, 0}));
  // The bound is the shake's strength of 0.1 plus a little room for float rounding.
  EXPECT_NEAR(w.get(o)->position.x, 2, 0.1001);
  // Now 0.4 s have passed, beyond both 0.3 s durations, so position and scale must be back at
  // their starting values.
  seconds(w, 0.3);
  EXPECT_NEAR(w.get(o)->position.x, 2, 1e-5);
  EXPECT_NEAR(w.get(o)->position.y, 3, 1e-5);
  EXPECT_NEAR(w.get(o)->scale.x, 1, 1e-5);
}

TEST(Tween, PingPongLoopsLinearlyUntilStopped) {
  World w = makeWorld();
  ObjectId o = addObject(w, "o", {0, 0, 0});
  // No easing is named, yet halfway through the time gives halfway along the path, unlike the
  // plain moveTo above.
  w.moveTo(o, {0, 1, 0}, 1.0f, {.loop = Loop::PingPong});
  seconds(w, 0.5);
  EXPECT_NEAR(w.get(o)->position.y, 0.5, 1e-4);
  seconds(w, 1.0);  // 1.5 s: on the way back, at the middle
  EXPECT_NEAR(w.get(o)->position.y, 0.5, 1e-4);
  // At 1.75 s the object is three quarters of the way back, so y is 0.25. A looping tween does not
  // leave the list by itself, which is why stopTweens has to empty it.
  seconds(w, 0.25);
  EXPECT_NEAR(w.get(o)->position.y, 0.25, 1e-4);
  w.stopTweens(o);
  EXPECT_TRUE(w.tweens().empty());
}

}  // namespace
