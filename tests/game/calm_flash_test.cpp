// Fewer flashes: with the calmflash option the background's red flash becomes a faint tint that
// fades back, and the white pictures of a bumped jar or a pushed rock become a brief dimming;
// off (the default) they flash as before.
#include <gtest/gtest.h>

#include "board/colorbg.h"
#include "enemies_board.h"
#include "progress/progress.h"

using enemies_test::Board;

namespace {

TEST(CalmFlash, TheRedFlashAndTheWhiteFlashesBecomeGentleFades) {
  // A rock to her right, the ghost above gets her on her second bump of the jars.
  const std::vector<std::string> rows = {"0 0 0 0 0 0 0 0 0", "0 0 0 0 0 0 0 0 0",
                                         "0 0 0 0 41 0 0 0 0", "0 0 0 30 3 30 0 0 2"};
  for (int calm : {0, 1}) {
    Board b(rows, 20, 1, {{"calmflash", calm}});
    const rt::ObjectId jar = b.world.find("Jar");
    bool white = false, red = false, tinted = false, dimmed = false;
    b.swipe('W');
    for (int i = 0; i < 60; ++i) {
      b.frames(1);
      white = white || b.sprite(jar) == "wallsprites/24";
      if (const rt::SceneObject* o = b.world.get(jar)) dimmed = dimmed || o->color.a < 0.9f;
    }
    b.swipe('E');
    for (int i = 0; i < 180; ++i) {
      b.frames(1);
      const rt::Color bg = b.world.camera().background;
      red = red || bg == game::kFlashBackground;
      tinted = tinted || (!(bg == game::kFlashBackground) && !(bg == game::kNormalBackground));
    }
    EXPECT_EQ(white, calm == 0) << "calmflash " << calm;
    EXPECT_EQ(dimmed, calm == 1) << "calmflash " << calm;
    EXPECT_EQ(red, calm == 0) << "calmflash " << calm;
    EXPECT_EQ(tinted, calm == 1) << "calmflash " << calm;
    EXPECT_EQ(b.world.camera().background, game::kNormalBackground) << "calmflash " << calm;
  }
}

}  // namespace
