// The game as drawn on screens of every shape: board cells meet edge to edge wherever they fall
// between pixels, and every button's label lies inside the button, clear of its border.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/headless/screenshot.h"
#include "progress/progress.h"
#include "runtime/draw_list.h"
#include "runtime/input.h"
#include "scenario.h"

namespace {

struct Size {
  int w, h;
};

std::string text(Size s) {
  return std::to_string(s.w) + "x" + std::to_string(s.h);
}

std::uint32_t opaque(rt::Color c) {
  auto ch = [](float v) { return static_cast<std::uint32_t>(std::lround(v * 255)); };
  return ch(c.r) << 24 | ch(c.g) << 16 | ch(c.b) << 8 | 0xffu;
}

bool everyTexelOpaque(const rt::Image& image) {
  return !image.pixels.empty() && std::all_of(image.pixels.begin(), image.pixels.end(),
                                              [](std::uint32_t p) { return (p & 0xffu) == 0xffu; });
}

// Level boards drawn on screens whose cells fall between pixels (720x1280 puts a cell edge at
// every third of a pixel): no pixel that an opaque, untinted cell covers shows the background,
// which is where a seam between two cells would show.
TEST(Drawing, BoardCellsMeetEdgeToEdge) {
  for (Size size : {Size{720, 1280}, {540, 960}, {1440, 3120}, {300, 500}, {1920, 1080}}) {
    for (int level : {1, 50, 77}) {
      scenario::Game game(scenario::shippedAssets(), {{"CurrentLevel", level}}, size.w, size.h);
      game.untilLive();
      game.wait(0.5);
      const rt::DrawList list = rt::buildDrawList(game.world);
      plat::Pixels pixels;
      std::string error;
      ASSERT_TRUE(plat::renderDrawList(list, game.world.sharedAssets(), pixels, error)) << error;
      const std::uint32_t background = opaque(list.background);
      const auto& images = game.world.assets().images;
      int cells = 0, seams = 0;
      std::string first;
      for (const rt::DrawItem& item : list.items) {
        if (item.kind != rt::DrawItem::Kind::Image || item.rotation != 0 || item.clip ||
            item.white || item.color.a < 1 || !everyTexelOpaque(images[item.image]))
          continue;
        ++cells;
        // The pixels whose centres lie inside the quad.
        const float x0 = item.x - item.w / 2, x1 = item.x + item.w / 2;
        const float y0 = item.y - item.h / 2, y1 = item.y + item.h / 2;
        for (int y = std::max(0, static_cast<int>(y0)); y < std::min(size.h, int(y1) + 1); ++y)
          for (int x = std::max(0, static_cast<int>(x0)); x < std::min(size.w, int(x1) + 1); ++x) {
            const float cx = x + 0.5f, cy = y + 0.5f;
            if (cx <= x0 + 0.05f || cx >= x1 - 0.05f || cy <= y0 + 0.05f || cy >= y1 - 0.05f)
              continue;
            if (pixels.at(x, y) != background) continue;
            if (seams++ == 0) first = std::to_string(x) + "," + std::to_string(y);
          }
      }
      EXPECT_GT(cells, 40) << "level " << level << " at " << text(size);
      EXPECT_EQ(seams, 0) << "level " << level << " at " << text(size)
                          << ": background shows between cells, first at " << first;
    }
  }
}

// Portrait phones from the smallest to the tallest, and landscape screens.
const Size kScreens[] = {{300, 500},  {320, 480},   {360, 640},   {480, 800},   {540, 960},
                         {720, 1280}, {1080, 1920}, {1080, 2400}, {1440, 3120}, {800, 480},
                         {960, 540},  {1280, 720},  {1920, 1080}, {2560, 1440}, {3120, 1440}};

// Every label on a button, with the level menu built: its glyphs lie inside the button's face
// with air on every side. The button's border is a sixteenth of its width at each side and of
// its height at the top; its shadow is three sixteenths at the bottom.
TEST(Drawing, EveryButtonLabelFitsItsButton) {
  for (Size size : kScreens) {
    scenario::Game game(scenario::shippedAssets(), {{"CurrentLevel", 1}}, size.w, size.h);
    game.untilLive();
    game.key(rt::Key::Escape);  // the menu fills in the level buttons' numbers
    game.wait(0.5);
    int labels = 0;
    for (rt::ObjectId id : game.world.objects()) {
      const rt::SceneObject* o = game.world.get(id);
      const rt::Label* label = o->get<rt::Label>();
      const rt::SceneObject* button = game.world.get(o->parent);
      if (!label || label->text.empty() || !button || !button->get<rt::Button>()) continue;
      ++labels;
      float bx, by, bw, bh;
      game.world.canvasRect(o->parent, bx, by, bw, bh);
      const float top = size.h - (by + bh);  // the draw list's origin is the top left
      float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
      for (const rt::DrawItem& d : rt::labelItems(game.world, id)) {
        x0 = std::min(x0, d.x - d.w / 2), x1 = std::max(x1, d.x + d.w / 2);
        y0 = std::min(y0, d.y - d.h / 2), y1 = std::max(y1, d.y + d.h / 2);
      }
      const std::string where = "\"" + label->text + "\" (" + o->name + ") at " + text(size);
      ASSERT_LT(x0, x1) << where << " draws nothing";
      const float side = bw / 16 + std::max(2.0f, bw / 32);
      EXPECT_GE(x0, bx + side) << where;
      EXPECT_LE(x1, bx + bw - side) << where;
      EXPECT_GE(y0, top + bh / 16) << where;
      EXPECT_LE(y1, top + bh - 3 * bh / 16) << where;
    }
    EXPECT_GT(labels, 130) << text(size);  // the menu's, the views' and 120 level buttons
  }
}

// Every verse in the story view keeps its own lines on every screen: a line broken one word
// short of its end reads badly, so the text is drawn a little smaller instead. It stays inside
// its box.
TEST(Drawing, VersesKeepTheirLines) {
  for (Size size : kScreens) {
    scenario::Game game(scenario::shippedAssets(), {}, size.w, size.h);
    const rt::ObjectId id = game.world.find("StoryText");
    for (int level = 15; level <= 120; level += 15) {
      const game::Verse* verse = game::verseAfter(level);
      ASSERT_NE(verse, nullptr) << level;
      game.world.component<rt::Label>(id)->text = verse->text;
      std::vector<float> rows;
      float x0 = 1e9f, x1 = -1e9f;
      for (const rt::DrawItem& d : rt::labelItems(game.world, id)) {
        if (std::find(rows.begin(), rows.end(), d.y) == rows.end()) rows.push_back(d.y);
        x0 = std::min(x0, d.x - d.w / 2), x1 = std::max(x1, d.x + d.w / 2);
      }
      float x, y, w, h;
      game.world.canvasRect(id, x, y, w, h);
      EXPECT_EQ(rows.size(), 4u) << verse->title << " at " << text(size);
      EXPECT_GE(x0, x - 0.5f) << verse->title << " at " << text(size);
      EXPECT_LE(x1, x + w + 0.5f) << verse->title << " at " << text(size);
    }
  }
}

}  // namespace
