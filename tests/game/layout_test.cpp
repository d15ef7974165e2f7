// The playing screen on phones of every shape: the board and every shown piece of the interface
// lie on the screen, and the level's camera frames the board.
#include <gtest/gtest.h>

#include "scenario.h"

namespace {

TEST(Layout, EveryShownPieceIsOnScreenAndTheBoardInView) {
  struct Case {
    int w, h;
  };
  for (Case c : {Case{1080, 1920}, {1080, 2400}, {1080, 3240}, {1920, 1080}, {720, 1280}}) {
    for (int level : {1, 15, 62}) {
      scenario::Game game(scenario::shippedAssets(), {{"CurrentLevel", level}}, c.w, c.h);
      game.untilLive();
      game.wait(0.5);
      for (rt::ObjectId id : game.world.objects()) {
        const rt::SceneObject* o = game.world.get(id);
        if (o->space != rt::Space::Canvas || !game.world.activeInHierarchy(id)) continue;
        float x, y, w, h;
        game.world.canvasRect(id, x, y, w, h);
        EXPECT_GE(x, -0.5f) << o->name << " " << c.w << "x" << c.h;
        EXPECT_GE(y, -0.5f) << o->name << " " << c.w << "x" << c.h;
        EXPECT_LE(x + w, c.w + 0.5f) << o->name << " " << c.w << "x" << c.h;
        EXPECT_LE(y + h, c.h + 0.5f) << o->name << " " << c.w << "x" << c.h;
      }
      // Every floor tile and the exit are inside the camera's view.
      for (const char* tag : {"Space", "Goal", "BlockWall"})
        for (rt::ObjectId id : game.tagged(tag)) {
          rt::Vec2 s = game.world.worldToScreen(game.at(id));
          EXPECT_GT(s.x, 0) << tag << " level " << level << " " << c.w << "x" << c.h;
          EXPECT_LT(s.x, c.w) << tag << " level " << level;
          EXPECT_GT(s.y, 0) << tag << " level " << level;
          EXPECT_LT(s.y, c.h) << tag << " level " << level;
        }
    }
  }
}

}  // namespace
