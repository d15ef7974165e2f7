// Trigger sensing on the fixed 0.02 s step, while a tween carries one body across another.
#include <gtest/gtest.h>

#include <algorithm>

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

// Each step tests a moving body only against the resting ones in the rows it spans: a tall
// pillar reaching up from far below, a wide slab, boxes under a parent that moves, and one moved
// by the test, must pair exactly as their boxes say (touching() works each box out afresh).
TEST(Triggers, PairsFollowTheBoxesWhateverTheirSizeAndWhereverTheyMove) {
  World w(std::make_shared<Assets>());
  ObjectId a = addObject(w, "a", {0, -3, 0}, nullptr, true, true);
  ObjectId b = addObject(w, "b", {2, 3, 0}, nullptr, true, true);
  ObjectId pillar = addObject(w, "pillar", {1, -6, 0}, nullptr, true, false);
  w.get(pillar)->body.size = {0.5f, 14};  // from y = -13 to 1
  ObjectId slab = addObject(w, "slab", {0, 2, 0}, nullptr, true, false);
  w.get(slab)->body.size = {9, 0.3f};
  ObjectId raft = addObject(w, "raft", {-1, 0, 0});
  std::vector<ObjectId> resting{pillar, slab};
  for (int i = 0; i < 4; ++i)
    resting.push_back(addObject(w, "tile", {0.5f * i, 0.7f * i - 1, 0}, nullptr, true, false));
  ObjectId rider = addObject(w, "rider", {0, 0, 0}, nullptr, true, false);
  w.setParent(rider, raft);
  resting.push_back(rider);
  ObjectId hop = addObject(w, "hop", {3, -2, 0}, nullptr, true, false);
  resting.push_back(hop);
  w.moveTo(a, {2, 4, 0}, 1.2f, {.ease = Ease::Linear});
  w.moveTo(b, {0, -4, 0}, 1.0f, {.ease = Ease::Linear});
  w.moveTo(raft, {2, 1, 0}, 0.8f, {.ease = Ease::Linear});
  int checked = 0, touches = 0;
  for (int f = 0; f < 90; ++f) {
    if (f == 40) w.get(hop)->position = {1, 1, 0};
    const Tick before = w.physicsTime();
    w.frame(kHeadlessFrame, {});
    if (w.physicsTime() == before) continue;  // no step: the pairs are the last step's
    ++checked;
    auto paired = [&](ObjectId x, ObjectId y) {
      auto p = std::make_pair(std::min(x, y), std::max(x, y));
      const auto& c = w.contacts();
      return std::find(c.begin(), c.end(), p) != c.end();
    };
    for (ObjectId mover : {a, b}) {
      for (ObjectId r : resting) {
        EXPECT_EQ(paired(mover, r), w.touching(mover, r)) << "frame " << f;
        touches += w.touching(mover, r);
      }
    }
    EXPECT_EQ(paired(a, b), w.touching(a, b)) << "frame " << f;
  }
  EXPECT_GT(checked, 50);
  EXPECT_GT(touches, 20);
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
