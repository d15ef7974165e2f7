// Canvas UI: buttons pressed by touch and by name, the selection and keyboard navigation, and a
// scroll view following a finger.
#include <gtest/gtest.h>

#include "runtime/world.h"
#include "test_scene.h"

using namespace rt;
using namespace testing_scene;

namespace {

// Makes a 200 x 100 button centred at an offset from the middle of the canvas. The name serves
// twice, as the object's name and to look up the operation the button calls on the target, so it
// must be one of Recorder's operations.
ObjectId button(World& w, const std::string& name, Vec2 at, ObjectId target,
                bool interactable = true) {
  SceneObject o;
  o.name = name;
  o.space = Space::Canvas;
  o.rect.anchor = {0.5f, 0.5f};
  o.position = {at.x, at.y, 0};
  o.rect.size = {200, 100};
  // b refers to a component held by o, so it is filled in before o is moved into the world.
  auto& b = o.add<Button>();
  b.target = target;
  b.op = Operation::named<Recorder>(name);
  b.interactable = interactable;
  return w.create(std::move(o));
}

// The finger number is always 0, so touches in successive frames belong to one finger.
FrameInput touch(TouchPhase p, float x, float y) {
  FrameInput in;
  in.touches.push_back({0, p, {x, y}});
  return in;
}

TEST(Buttons, ATouchThatGoesDownAndUpOnAButtonPressesIt) {
  World w(std::make_shared<Assets>());
  std::vector<std::string> log;
  ObjectId target = addObject(w, "target", {}, &log);
  ObjectId ok = button(w, "ok", {0, 0}, target);
  button(w, "off", {0, 300}, target, false);
  // The ok button spans x 440 to 640 and y 910 to 1010. The four cases are: down and up inside it;
  // released outside at y 1400; a tap on the button that is off, at 960 + 300 = 1260; and a touch
  // that starts outside at x 900 and ends inside. Only the first may press.
  struct Case {
    Vec2 down, up;
    std::size_t presses;
  };
  // The screen is 1080 x 1920 pixels: its centre is (540, 960).
  for (Case c : {Case{{540, 960}, {560, 970}, 1},
                 {{540, 960}, {540, 1400}, 0},
                 {{540, 1260}, {540, 1260}, 0},
                 {{900, 960}, {540, 960}, 0}}) {
    // The log is emptied per case so that its size counts that case's presses alone.
    log.clear();
    w.frame(kHeadlessFrame, touch(TouchPhase::Began, c.down.x, c.down.y));
    w.frame(kHeadlessFrame, touch(TouchPhase::Ended, c.up.x, c.up.y));
    EXPECT_EQ(log.size(), c.presses) << c.down.x << "," << c.down.y;
  }
  EXPECT_EQ(w.selected(), ok);
  // The result of press tells whether the button took it: one that is not interactable or not
  // active refuses, even when called directly.
  EXPECT_TRUE(w.press(ok));
  EXPECT_FALSE(w.press(w.find("off")));
  w.setActive(ok, false);
  EXPECT_FALSE(w.press(ok));
}

TEST(Buttons, OnlyWhatIsDrawnOnTopFeelsTheTouch) {
  World w(std::make_shared<Assets>());
  std::vector<std::string> log;
  ObjectId target = addObject(w, "target", {}, &log);
  button(w, "below", {0, 0}, target);
  ObjectId above = button(w, "above", {50, 0}, target);  // drawn later: on top where they meet
  // Gives the first logged call without its time stamp, or an empty string when nothing was
  // pressed.
  auto tap = [&](float x, float y) {
    log.clear();
    w.frame(kHeadlessFrame, touch(TouchPhase::Began, x, y));
    w.frame(kHeadlessFrame, touch(TouchPhase::Ended, x, y));
    return log.empty() ? std::string() : log[0].substr(0, log[0].find('@'));
  };
  // The buttons span x 440 to 640 and 490 to 690. So 460 lies on the lower one alone, while 560
  // lies on both.
  EXPECT_EQ(tap(460, 960), "target:below");
  EXPECT_EQ(tap(560, 960), "target:above");
  // A panel over both covers them; hidden, it covers nothing.
  SceneObject panel;
  panel.space = Space::Canvas;
  panel.fill = true;
  panel.rect.size = {1000, 1000};
  // Created last, the panel lies on top. It has no Button, yet it keeps the touch from those
  // beneath it.
  ObjectId p = w.create(std::move(panel));
  EXPECT_EQ(tap(560, 960), "");
  w.setActive(p, false);
  EXPECT_EQ(tap(560, 960), "target:above");
  w.component<Button>(above)->interactable = false;
  EXPECT_EQ(tap(560, 960), "");  // a covering button takes the touch even when it is off
}

TEST(Buttons, ArrowsMoveTheSelectionToTheNearestButtonThatWay) {
  World w(std::make_shared<Assets>());
  ObjectId t = addObject(w, "t", {});
  ObjectId mid = button(w, "mid", {0, 0}, t), up = button(w, "up", {0, 300}, t);
  ObjectId right = button(w, "right", {300, 0}, t), far = button(w, "far", {600, 20}, t);
  button(w, "dead", {0, -300}, t, false);
  w.setSelected(mid);
  // Only the button at (0, 300) lies above mid.
  w.navigate(NavDirection::Up);
  EXPECT_EQ(w.selected(), up);
  w.navigate(NavDirection::Up);  // nothing further up: the selection stays
  EXPECT_EQ(w.selected(), up);
  w.setSelected(mid);
  w.navigate(NavDirection::Down);  // only a button that cannot be pressed lies there
  EXPECT_EQ(w.selected(), mid);
  // Both right at x 300 and far at x 600 lie this way, and the nearer wins. The second step
  // reaches far although it sits 20 higher, so buttons need not line up exactly.
  w.navigate(NavDirection::Right);
  EXPECT_EQ(w.selected(), right);
  w.navigate(NavDirection::Right);
  EXPECT_EQ(w.selected(), far);
}

TEST(ScrollView, DraggingUpShowsWhatLiesBelowWithinItsRange) {
  World w(std::make_shared<Assets>());
  SceneObject content;
  content.name = "content";
  content.space = Space::Canvas;
  // The content is created first because the view needs its id.
  ObjectId c = w.create(std::move(content));
  SceneObject view;
  view.name = "view";
  view.space = Space::Canvas;
  view.rect.size = {1000, 1000};
  auto& sv = view.add<ScrollView>();
  sv.content = c;
  sv.contentHeight = 3000;
  sv.viewportHeight = 1000;
  ObjectId v = w.create(std::move(view));
  w.setParent(c, v);
  w.frame(kHeadlessFrame, touch(TouchPhase::Began, 540, 900));
  w.frame(kHeadlessFrame, touch(TouchPhase::Moved, 540, 1300));
  // The scroll range is 3000 - 1000 = 2000. Moving the finger up by 400 shifts the content by 400
  // and leaves the position at 1 - 400 / 2000 = 0.8, where 1 is the top and 0 the bottom.
  EXPECT_NEAR(w.component<ScrollView>(v)->normalizedPosition, 0.8, 1e-4);
  EXPECT_NEAR(w.get(c)->position.y, 400, 1e-2);
  // A drag of 4100 in all exceeds the range, so the content stops at 2000.
  w.frame(kHeadlessFrame, touch(TouchPhase::Moved, 540, 5000));
  EXPECT_FLOAT_EQ(w.component<ScrollView>(v)->normalizedPosition, 0);
  EXPECT_NEAR(w.get(c)->position.y, 2000, 1e-2);
}

TEST(Scenes, LoadingBuildsStepByStepAndReplacesTheOldScene) {
  auto assets = std::make_shared<Assets>();
  for (const char* name : {"A", "B"}) {
    SceneRecipe r;
    // Each step captures name and i by value, since it runs long after the loop has ended.
    for (int i = 0; i < 4; ++i)
      r.steps.push_back([name, i](World& w) {
        SceneObject o;
        o.name = std::string(name) + std::to_string(i);
        w.create(std::move(o));
      });
    assets->scenes[name] = r;
  }
  World w(assets);
  // Builds the whole scene within the call, without a frame.
  w.loadSceneNow("A");
  EXPECT_EQ(w.objectCount(), 4u);
  w.loadScene("B");
  std::vector<float> progress;
  while (w.sceneLoad()) {
    w.frame(kHeadlessFrame, {});
    // The load is checked again after the frame because it may have just finished. One step runs
    // per frame, so the fourth frame completes the scene and only three progress values are
    // recorded.
    if (w.sceneLoad()) progress.push_back(w.sceneLoad()->progress());
  }
  EXPECT_EQ(progress, (std::vector<float>{0.25f, 0.5f, 0.75f}));
  EXPECT_EQ(w.sceneName(), "B");
  EXPECT_FALSE(w.find("A0"));
  EXPECT_TRUE(w.find("B3"));
  EXPECT_DOUBLE_EQ(w.sceneTime(), 0);
}

}  // namespace
