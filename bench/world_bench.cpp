// The runtime's costs in a busy scene: 200 objects in a tight grid, every one moving back and
// forth, turning and fading on looping tweens, with trigger bodies that overlap their neighbours
// (every other body dynamic, so about half the neighbouring pairs are tested and touch).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "runtime/dump.h"
#include "runtime/world.h"

namespace {

// A component with a little state and a little work per frame, like the game's small ones.
class Wanderer : public rt::ComponentOf<Wanderer> {
 public:
  static constexpr const char* kTypeName = "Wanderer";
  int frames = 0;
  int touches = 0;
  float travelled = 0;
  bool awake = true;
  std::string mood = "calm";

  void update(rt::World&, rt::ObjectId, float dt) override {
    ++frames;
    travelled += dt;
  }
  void onTriggerEnter(rt::World&, rt::ObjectId, rt::ObjectId) override { ++touches; }
  void onTriggerExit(rt::World&, rt::ObjectId, rt::ObjectId) override { --touches; }
  void fields(rt::FieldWriter& w) const override {
    w.field("frames", frames);
    w.field("touches", touches);
    w.field("travelled", travelled);
    w.field("awake", awake);
    w.field("mood", mood);
  }
};

constexpr int kObjects = 200;
constexpr int kColumns = 20;

std::shared_ptr<const rt::Assets> benchAssets() {
  auto assets = std::make_shared<rt::Assets>();
  rt::SceneRecipe scene;
  scene.steps.push_back([](rt::World& world) {
    rt::SceneObject camera;
    camera.name = "Main Camera";
    world.camera().object = world.create(camera);
    for (int i = 0; i < kObjects; ++i) {
      rt::SceneObject o;
      o.name = "Thing" + std::to_string(i);
      o.tag = i % 2 ? "Mover" : "Rest";
      // 0.6 apart with 0.8 bodies: each body overlaps its neighbours on every side.
      o.position = {(i % kColumns) * 0.6f, -(i / kColumns) * 0.6f, 0};
      o.hasBody = true;
      o.body.dynamic = i % 2 == 1;
      o.add<Wanderer>();
      rt::ObjectId id = world.create(o);
      rt::TweenOptions loop{0, rt::Ease::Linear, rt::Loop::PingPong};
      world.moveBy(id, {0.5f, 0.25f, 0}, 0.7f + 0.01f * (i % 7), loop);
      world.rotateTo(id, 90, 1.3f, loop);
      world.fadeTo(id, 0.2f, 0.9f, loop);
    }
  });
  assets->scenes["Bench"] = std::move(scene);
  return assets;
}

// A world a second into the scene, so every component has started and every tween has begun.
rt::World busyWorld() {
  rt::World world(benchAssets(), 7);
  world.loadSceneNow("Bench");
  for (int i = 0; i < 50; ++i) world.frame(rt::kPhysicsStep, {});
  return world;
}

void BM_HeadlessFrame(benchmark::State& state) {
  rt::World world = busyWorld();
  for (auto _ : state) world.frame(rt::kHeadlessFrame, {});
  state.counters["objects"] = static_cast<double>(world.objectCount());
  state.counters["tweens"] = static_cast<double>(world.tweens().size());
  state.counters["contacts"] = static_cast<double>(world.contacts().size());
}
BENCHMARK(BM_HeadlessFrame);

// A frame exactly one physics step long, on a clock that sits on step boundaries, so each
// iteration runs exactly one step (plus that frame's updates and tweens).
void BM_PhysicsStepFrame(benchmark::State& state) {
  rt::World world = busyWorld();
  rt::Tick sinceStep = world.now() - world.physicsTime();
  if (sinceStep != 0) world.frame(rt::kPhysicsStep - sinceStep, {});
  for (auto _ : state) {
    rt::Tick before = world.physicsTime();
    world.frame(rt::kPhysicsStep, {});
    if (world.physicsTime() != before + rt::kPhysicsStep) {
      state.SkipWithError("the frame did not run exactly one physics step");
      break;
    }
  }
  state.counters["contacts"] = static_cast<double>(world.contacts().size());
}
BENCHMARK(BM_PhysicsStepFrame);

// The same frame work without a physics step (a frame of one tick rarely reaches one): the
// difference from the benchmark above is the step's own cost.
void BM_FrameWithoutPhysicsStep(benchmark::State& state) {
  rt::World world = busyWorld();
  for (auto _ : state) world.frame(1, {});
}
BENCHMARK(BM_FrameWithoutPhysicsStep);

void BM_CopyWorld(benchmark::State& state) {
  const rt::World world = busyWorld();
  for (auto _ : state) {
    rt::World copy = world;
    benchmark::DoNotOptimize(copy);
  }
}
BENCHMARK(BM_CopyWorld);

void BM_DumpWorld(benchmark::State& state) {
  const rt::World world = busyWorld();
  for (auto _ : state) {
    std::string text = rt::dumpWorld(world, {});
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_DumpWorld);

}  // namespace
