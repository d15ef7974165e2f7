// loadgame: the loading scene's one component. A second after the scene starts it loads the
// game scene in the background and shows the load's progress on a bar of 500 canvas units;
// the finished load replaces the loading scene by itself. While the load is below 0.8 the bar
// creeps on a little every other frame, so it never looks stuck, but it stops short at 490.
#pragma once

#include <string_view>

#include "runtime/world.h"

namespace game {

constexpr float kLoadingBarWidth = 500, kLoadingBarHeight = 40;

// The bar's width for a load at `progress`, and the creep added so far (updated).
float loadingBarWidth(float progress, float& numpercent);

#define NC_LOADGAME_OPERATIONS(X) X(StartLoading)
class loadgame : public rt::ComponentOf<loadgame> {
 public:
  static constexpr const char* kTypeName = "loadgame";
  NC_OPERATIONS(loadgame, NC_LOADGAME_OPERATIONS)
  rt::ObjectId Loadingbar;  // a canvas rectangle; it grows to the right from its left edge
  float numpercent = 0;
  bool loading = false;  // the load of the game scene is under way
  int framesToWait = 0;  // frames before the bar is next drawn

  void start(rt::World& w, rt::ObjectId self) override;
  void update(rt::World& w, rt::ObjectId self, float dt) override;
  void run(rt::World& w, rt::ObjectId self, Op op, const rt::CallArgs& args);
  template <class Self, class Visitor>
  static void visitFields(Self& c, Visitor&& v) {
    constexpr unsigned S = rt::kScene | rt::kDump;
    v("Loadingbar", c.Loadingbar, S);
    v("numpercent", c.numpercent, S);
    v("loading", c.loading, rt::kDump);
    v("framesToWait", c.framesToWait, 0);
    v("left_", c.left_, 0);
  }

 private:
  void showProgress(rt::World& w);
  float left_ = 0;  // the bar's left edge, canvas units from its anchor
};

}  // namespace game
