// Trigger sensing on the fixed 0.02 s step, while a tween carries one body across another.
#include <gtest/gtest.h>

#include "runtime/world.h"
#include "test_scene.h"

using namespace rt;
using namespace testing_scene;

namespace {

TEST(Triggers, EnterStayExitAsATweenCarriesABodyAcross) {
  World w(std::make_shared<Assets>());
  std::vector<std::string> log;
  ObjectId mover = addObject(w, "mover", {0, 0, 0}, &log, true, true);
  ObjectId post = addObject(w, "post", {1.5f, 0, 0}, nullptr, true, false);
  // Overlap while |x - 1.5| < 0.8, that is for x in (0.7, 2.3): t in (0.233 s, 0.767 s).
  w.moveTo(mover, {3, 0, 0}, 1.0f, {.ease = Ease::Linear});
  std::vector<bool> touchingAt;
  for (int f = 0; f < 70; ++f) {
    w.frame(kHeadlessFrame, {});
    touchingAt.push_back(w.touching(mover, post));
  }
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(log.front().rfind("mover:enter:post@", 0), 0u);
  EXPECT_EQ(log.back().rfind("mover:exit:post@", 0), 0u);
  for (std::size_t i = 1; i + 1 < log.size(); ++i)
    EXPECT_EQ(log[i].rfind("mover:stay:post@", 0), 0u) << log[i];
  // Notices come on the physics step: each at a multiple of 0.02 s, one stay per step.
  auto at = [](const std::string& s) { return std::stoll(s.substr(s.find('@') + 1)); };
  Tick enter = at(log.front()), exit = at(log.back());
  EXPECT_EQ(enter % kPhysicsStep, 0);
  EXPECT_EQ(exit % kPhysicsStep, 0);
  EXPECT_EQ(static_cast<Tick>(log.size() - 2), (exit - enter) / kPhysicsStep - 1);
  EXPECT_NEAR(toSeconds(enter), 0.24, 0.021);
  EXPECT_NEAR(toSeconds(exit), 0.78, 0.021);
  // "Do these touch now" follows the bodies frame by frame.
  EXPECT_FALSE(touchingAt[12]);  // 0.217 s
  EXPECT_TRUE(touchingAt[30]);   // 0.517 s
  EXPECT_FALSE(touchingAt[50]);  // 0.85 s
}

TEST(Triggers, RestingBodiesNeverPairAndInactiveOnesLeave) {
  World w(std::make_shared<Assets>());
  std::vector<std::string> log;
  addObject(w, "floor", {0, 0, 0}, &log, true, false);
  addObject(w, "wall", {0, 0, 0}, &log, true, false);
  ObjectId hero = addObject(w, "hero", {0, 0, 0}, &log, true, true);
  frames(w, 2);
  EXPECT_TRUE(std::find(log.begin(), log.end(), "floor:enter:wall@12000") == log.end());
  EXPECT_TRUE(std::find(log.begin(), log.end(), "hero:enter:floor@12000") != log.end());
  log.clear();
  w.setActive(hero, false);
  frames(w, 2);
  EXPECT_TRUE(std::find(log.begin(), log.end(), "floor:exit:hero@24000") != log.end());
  EXPECT_TRUE(std::find(log.begin(), log.end(), "hero:exit:wall@24000") != log.end());
}

struct Eater : ComponentOf<Eater> {
  static constexpr const char* kTypeName = "Eater";
  void onTriggerEnter(World& w, ObjectId, ObjectId other) override { w.destroy(other); }
};

TEST(Triggers, AComponentMayDestroyWhatItMeets) {
  World w(std::make_shared<Assets>());
  SceneObject e;
  e.hasBody = true;
  e.body.dynamic = true;
  e.add<Eater>();
  w.create(std::move(e));
  std::vector<std::string> log;
  ObjectId food = addObject(w, "food", {}, &log, true, false);
  frames(w, 3);
  EXPECT_FALSE(w.alive(food));
  EXPECT_TRUE(w.contacts().empty());
}

// A notice that creates objects moves every object record; the components after it on the same
// object must still be told, and nothing read through the old records.
struct Spawner : ComponentOf<Spawner> {
  static constexpr const char* kTypeName = "Spawner";
  void onTriggerEnter(World& w, ObjectId, ObjectId) override {
    for (int i = 0; i < 200; ++i) w.create(SceneObject{});
  }
};
struct Counter : ComponentOf<Counter> {
  static constexpr const char* kTypeName = "Counter";
  int entered = 0;
  void onTriggerEnter(World&, ObjectId, ObjectId) override { ++entered; }
};

TEST(Triggers, AComponentMayCreateObjectsWhileTold) {
  World w(std::make_shared<Assets>());
  SceneObject s;
  s.hasBody = true;
  s.body.dynamic = true;
  s.add<Spawner>();
  s.add<Counter>();
  ObjectId spawner = w.create(std::move(s));
  addObject(w, "post", {}, nullptr, true, false);
  frames(w, 3);
  const Counter* c = w.component<Counter>(spawner);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->entered, 1);
}

}  // namespace
