// Delayed calls: FIFO among calls due together, cancellation, death with the object; sequences.
#include <gtest/gtest.h>

#include "runtime/world.h"
#include "test_scene.h"

using namespace rt;
using namespace testing_scene;

namespace {

// The call due last is queued first, so the log proves that due time ranks before scheduling
// order. Recorder stamps each call with w.now(), which grows by 10000 per 60 Hz frame: 0.2 s is 12
// frames, hence 120000.
TEST(DelayedCalls, SameMomentRunInSchedulingOrder) {
  World w(std::make_shared<Assets>());
  std::vector<std::string> log;
  ObjectId a = addObject(w, "a", {}, &log), b = addObject(w, "b", {}, &log);
  w.invoke(b, Recorder::Op::late, 0.3f);
  w.invoke(a, Recorder::Op::first, 0.2f);
  w.invoke(b, Recorder::Op::second, 0.2f);
  w.invoke(a, Recorder::Op::third, 0.2f);
  seconds(w, 0.2);
  EXPECT_EQ(log, (std::vector<std::string>{"a:first@120000", "b:second@120000", "a:third@120000"}));
  frames(w, 5);
  EXPECT_EQ(log.size(), 3u);  // 0.3 s not yet reached: 17 frames
  frames(w, 1);
  EXPECT_EQ(log.back(), "b:late@180000");
}

// Destroying a parent takes its children along, so the pending call of each of the two objects
// must vanish. Running a full second passes the 0.1 s due time by far.
TEST(DelayedCalls, DestroyedObjectsCallsNeverRun) {
  World w(std::make_shared<Assets>());
  std::vector<std::string> log;
  ObjectId a = addObject(w, "a", {}, &log);
  ObjectId child = addObject(w, "child", {}, &log);
  w.setParent(child, a);
  w.invoke(a, Recorder::Op::x, 0.1f);
  w.invoke(child, Recorder::Op::y, 0.1f);
  w.destroy(a);
  seconds(w, 1);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(w.alive(child));
}

TEST(DelayedCalls, CancelAComponentsPendingCalls) {
  World w(std::make_shared<Assets>());
  std::vector<std::string> log;
  ObjectId a = addObject(w, "a", {}, &log);
  w.invoke(a, Recorder::Op::x, 0.1f);
  EXPECT_TRUE(w.isInvoking(a, Recorder::Op::x));
  // Cancelling goes by component type and object, so no operation has to be named.
  w.cancelInvokes<Recorder>(a);
  seconds(w, 1);
  EXPECT_TRUE(log.empty());
}

TEST(DelayedCalls, ZeroDelayRunsInTheSameFrameAfterUpdates) {
  World w(std::make_shared<Assets>());
  std::vector<std::string> log;
  ObjectId a = addObject(w, "a", {}, &log);
  // One frame first moves the clock to 10000. The call queued then must be stamped 20000, in the
  // very next frame, not one frame later.
  frames(w, 1);
  w.invoke(a, Recorder::Op::now, 0);
  frames(w, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"a:now@20000"}));
}

TEST(TimedSequences, StepsWaitBetweenThemAndCanBeStopped) {
  World w(std::make_shared<Assets>());
  std::vector<std::string> log;
  ObjectId a = addObject(w, "a", {}, &log);
  // Each delay counts from the step before it: one runs after 0.1 s (6 frames, 60000) and two a
  // further 0.2 s later (18 frames, 180000).
  w.startSequence(a, {{0.1f, Recorder::Op::one}, {0.2f, Recorder::Op::two}});
  std::uint32_t s = w.startSequence(a, {{0.5f, Recorder::Op::never}});
  // Stopping goes by the number startSequence returned, so the other sequence on the same object
  // carries on.
  w.stopSequence(s);
  seconds(w, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"a:one@60000", "a:two@180000"}));
}

TEST(ObjectIds, StaleIdResolvesToNothingEvenWhenTheSlotIsReused) {
  World w(std::make_shared<Assets>());
  ObjectId a = addObject(w, "a", {});
  w.destroy(a);
  ObjectId b = addObject(w, "b", {});
  // Both ids share a slot index, yet only b resolves, so an index alone does not identify an
  // object.
  EXPECT_EQ(a.index, b.index);
  EXPECT_EQ(w.get(a), nullptr);
  EXPECT_EQ(w.get(b)->name, "b");
  // A search without a match gives a default ObjectId.
  EXPECT_EQ(w.find("a"), ObjectId{});
  w.invoke(a, Recorder::Op::x, 0);  // a call to a stale id is dropped
  EXPECT_TRUE(w.pendingCalls().empty());
}

TEST(ObjectIds, FindByTagAndName) {
  World w(std::make_shared<Assets>());
  ObjectId a = addObject(w, "a", {}), b = addObject(w, "b", {}), c = addObject(w, "c", {});
  w.get(a)->tag = "Space";
  w.get(c)->tag = "Space";
  // Matches come in creation order, and findWithTag gives the first of them.
  EXPECT_EQ(w.findAllWithTag("Space"), (std::vector<ObjectId>{a, c}));
  EXPECT_EQ(w.findWithTag("Space"), a);
  EXPECT_EQ(w.find("b"), b);
}

}  // namespace
