// The loading scene's progress bar; see loadgame.h.
#include "shell/loadgame.h"

#include <algorithm>

namespace game {

namespace {
constexpr float kCreep = 0.1f;      // canvas units per step while the load is slow
constexpr float kCreepLimit = 490;  // the bar stops short of full until the load is nearly done
constexpr float kNearlyDone = 0.8f;
constexpr const char* kGameScene = "Game";
}  // namespace

float loadingBarWidth(float progress, float& numpercent) {
  if (progress >= kNearlyDone) return kLoadingBarWidth;
  numpercent += kCreep;
  return std::min(progress * kLoadingBarWidth + numpercent, kCreepLimit);
}

void loadgame::start(rt::World& w, rt::ObjectId self) {
  if (const rt::SceneObject* bar = w.get(Loadingbar))
    left_ = bar->position.x - bar->rect.size.x * bar->scale.x / 2;
  w.invoke(self, Op::StartLoading, 1);
}

void loadgame::run(rt::World& w, rt::ObjectId, Op op, const rt::CallArgs&) {
  switch (op) {
    case Op::StartLoading:
      w.loadScene(kGameScene);
      loading = true;
      showProgress(w);
      break;
  }
}

void loadgame::update(rt::World& w, rt::ObjectId, float) {
  if (!loading || --framesToWait > 0) return;
  showProgress(w);
}

void loadgame::showProgress(rt::World& w) {
  const auto& load = w.sceneLoad();
  if (!load || load->done) {
    loading = false;
    return;
  }
  const float progress = load->progress();
  // Below 0.8 the bar is drawn every other frame, above it every frame.
  framesToWait = progress < kNearlyDone ? 2 : 1;
  const float width = loadingBarWidth(progress, numpercent);
  if (rt::SceneObject* bar = w.get(Loadingbar)) {
    bar->rect.size = {width, kLoadingBarHeight};
    bar->scale = {1, 1, 1};
    bar->position.x = left_ + width / 2;
  }
}
}  // namespace game
