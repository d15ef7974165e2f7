// The DrawList renderer, drawn in software and read back pixel by pixel: placement, mirroring,
// turning, the white material, tinting, clipping, fills and the letterboxed frame.
#include "platform/common/renderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "platform/headless/screenshot.h"

namespace {

constexpr std::uint32_t kRed = 0xff0000ff, kGreen = 0x00ff00ff, kBlue = 0x0000ffff,
                        kWhite = 0xffffffff, kClear = 0x00000000;

std::shared_ptr<rt::Assets> testAssets() {
  auto assets = std::make_shared<rt::Assets>();
  assets->images.push_back({"redgreen", 2, 1, {kRed, kGreen}});  // 0: left red, right green
  assets->images.push_back({"redhole", 2, 1, {kRed, kClear}});   // 1: right half transparent
  assets->images.push_back({"topred", 1, 2, {kRed, kGreen}});    // 2: row 0 (top) red
  assets->images.push_back({"white", 1, 1, {kWhite}});           // 3
  return assets;
}

rt::DrawItem image(int index, float x, float y, float w, float h) {
  rt::DrawItem item;
  item.image = index;
  item.x = x;
  item.y = y;
  item.w = w;
  item.h = h;
  return item;
}

rt::DrawItem fill(rt::Color c, float x, float y, float w, float h) {
  rt::DrawItem item = image(-1, x, y, w, h);
  item.kind = rt::DrawItem::Kind::Fill;
  item.color = c;
  return item;
}

std::string hex(std::uint32_t p) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%08x", p);
  return buffer;
}

// Blending rounds differently between renderers: a channel may be off by a few steps.
bool near(std::uint32_t a, std::uint32_t b) {
  for (int shift = 8; shift < 32; shift += 8) {
    int d = static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff);
    if (d < -3 || d > 3) return false;
  }
  return true;
}

struct Probe {
  int x, y;
  std::uint32_t rgba;
};

struct DrawCase {
  const char* name;
  std::vector<rt::DrawItem> items;
  std::vector<Probe> probes;
};

void PrintTo(const DrawCase& c, std::ostream* os) {
  *os << c.name;
}

rt::DrawItem flipped(rt::DrawItem item) {
  item.flipX = true;
  return item;
}
rt::DrawItem white(rt::DrawItem item) {
  item.white = true;
  return item;
}
rt::DrawItem tinted(rt::DrawItem item, rt::Color c) {
  item.color = c;
  return item;
}
rt::DrawItem turned(rt::DrawItem item, float degrees) {
  item.rotation = degrees;
  return item;
}
rt::DrawItem clipped(rt::DrawItem item, float x, float y, float w, float h) {
  item.clip = true;
  item.clipX = x;
  item.clipY = y;
  item.clipW = w;
  item.clipH = h;
  return item;
}

// A row of `count` quads `size` pixels wide from x0, meeting edge to edge, and probes of every
// pixel of the 40x20 frame they cover on row 10, all of `rgba`.
DrawCase tiled(const char* name, int index, float x0, float size, int count, std::uint32_t rgba,
               bool clip = false) {
  DrawCase c{name, {}, {}};
  for (int i = 0; i < count; ++i) {
    rt::DrawItem item = image(index, x0 + (i + 0.5f) * size, 10, size, size);
    c.items.push_back(clip ? clipped(item, 0, 0, 40, 20) : item);
  }
  for (int x = std::max(0, static_cast<int>(std::ceil(x0))); x + 1 <= x0 + count * size && x < 40;
       ++x)
    c.probes.push_back({x, 10, rgba});
  return c;
}

class RendererDraws : public ::testing::TestWithParam<DrawCase> {};

// A 40x20 frame with a blue background; the probes sit well inside texel boundaries.
TEST_P(RendererDraws, PixelsWhereTheItemsSay) {
  const DrawCase& c = GetParam();
  rt::DrawList list;
  list.background = {0, 0, 1, 1};
  list.width = 40;
  list.height = 20;
  list.items = c.items;
  plat::Pixels pixels;
  std::string error;
  ASSERT_TRUE(plat::renderDrawList(list, testAssets(), pixels, error)) << error;
  ASSERT_EQ(pixels.width, 40);
  ASSERT_EQ(pixels.height, 20);
  for (const Probe& p : c.probes)
    EXPECT_PRED2(near, pixels.at(p.x, p.y), p.rgba)
        << "at " << p.x << "," << p.y << ": " << hex(pixels.at(p.x, p.y)) << " wanted "
        << hex(p.rgba);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RendererDraws,
    ::testing::Values(
        DrawCase{"NothingButBackground", {}, {{0, 0, kBlue}, {39, 19, kBlue}}},
        DrawCase{"ImageCentredOnItsPoint",
                 {image(0, 10, 5, 20, 10)},
                 {{5, 5, kRed}, {15, 5, kGreen}, {25, 5, kBlue}, {5, 15, kBlue}}},
        DrawCase{"RowZeroAtTheTop", {image(2, 5, 10, 10, 20)}, {{5, 3, kRed}, {5, 16, kGreen}}},
        DrawCase{
            "FlipXMirrors", {flipped(image(0, 10, 5, 20, 10))}, {{5, 5, kGreen}, {15, 5, kRed}}},
        DrawCase{
            "NegativeWidthMirrors", {image(0, 10, 5, -20, 10)}, {{5, 5, kGreen}, {15, 5, kRed}}},
        DrawCase{"TransparentTexelsShowTheBackground",
                 {image(1, 10, 5, 20, 10)},
                 {{5, 5, kRed}, {15, 5, kBlue}}},
        DrawCase{"WhiteKeepsTheShapeOnly",
                 {white(image(1, 10, 5, 20, 10))},
                 {{5, 5, kWhite}, {15, 5, kBlue}}},
        DrawCase{"ColourMultipliesTheImage",
                 {tinted(image(3, 20, 10, 40, 20), {1, 1, 0, 1})},
                 {{20, 10, 0xffff00ff}}},
        DrawCase{"AlphaBlendsOverWhatIsBelow",
                 {tinted(image(3, 20, 10, 40, 20), {1, 0, 0, 0.5f})},
                 {{20, 10, 0x800080ff}}},
        DrawCase{"LaterItemsDrawOnTop",
                 {image(3, 20, 10, 40, 20), tinted(image(3, 20, 10, 10, 10), {0, 1, 0, 1})},
                 {{20, 10, kGreen}, {5, 5, kWhite}}},
        // Clockwise on screen: the left (red) end swings to the top.
        DrawCase{"RotationIsClockwise",
                 {turned(image(0, 20, 10, 20, 10), 90)},
                 {{20, 4, kRed}, {20, 16, kGreen}, {12, 10, kBlue}}},
        DrawCase{"ClipCutsTheItem",
                 {clipped(image(3, 20, 10, 40, 20), 0, 0, 10, 20)},
                 {{5, 10, kWhite}, {15, 10, kBlue}}},
        DrawCase{"ClipAppliesOnlyToItsItem",
                 {clipped(image(3, 20, 10, 40, 20), 0, 0, 10, 20),
                  tinted(image(3, 30, 10, 10, 10), {1, 0, 0, 1})},
                 {{15, 10, kBlue}, {30, 10, kRed}}},
        // The clip edges fall inside texels: each side keeps its own colour up to the edge.
        DrawCase{"ClipCutsThroughTexels",
                 {clipped(image(0, 20, 10, 40, 20), 15, 0, 10, 20)},
                 {{14, 10, kBlue},
                  {15, 10, kRed},
                  {19, 10, kRed},
                  {20, 10, kGreen},
                  {24, 10, kGreen},
                  {25, 10, kBlue}}},
        DrawCase{"ClipCutsAMirroredImage",
                 {clipped(flipped(image(0, 20, 10, 40, 20)), 15, 0, 10, 20)},
                 {{14, 10, kBlue}, {16, 10, kGreen}, {23, 10, kRed}, {25, 10, kBlue}}},
        DrawCase{"ClipCutsRows",
                 {clipped(image(2, 20, 10, 40, 20), 0, 5, 40, 10)},
                 {{20, 4, kBlue}, {20, 6, kRed}, {20, 13, kGreen}, {20, 15, kBlue}}},
        DrawCase{"ImageLargerThanTheFrameCoversIt",
                 {image(3, 20, 10, 400, 400)},
                 {{0, 0, kWhite}, {39, 19, kWhite}}},
        DrawCase{"EmptyClipDrawsNothing",
                 {clipped(image(3, 20, 10, 40, 20), 5, 5, 0, 10)},
                 {{5, 10, kBlue}, {20, 10, kBlue}}},
        DrawCase{"FillBlends",
                 {fill({1, 0, 0, 0.5f}, 10, 10, 20, 20)},
                 {{5, 10, 0x800080ff}, {30, 10, kBlue}}},
        // A square turned 45 degrees is a diamond: its old corners are empty, its tips reach out.
        DrawCase{"TurnedFillIsADiamond",
                 {turned(fill({1, 1, 1, 1}, 20, 10, 12, 12), 45)},
                 {{20, 10, kWhite}, {20, 3, kWhite}, {26, 10, kWhite}, {14, 4, kBlue}}},
        // Cells at fractional pixels (a third, as on a 720x1280 screen) leave no seam of
        // background between them, whole or cut by a clip rectangle at the frame's edge.
        tiled("QuadsAtThirdsOfPixelsMeet", 3, 0.4f, 20.0f / 3, 5, kWhite),
        tiled("QuadsCutByTheFrameMeet", 3, -2.6f, 20.0f / 3, 7, kWhite, true),
        DrawCase{"MissingImageIsSkipped", {image(99, 20, 10, 40, 20)}, {{20, 10, kBlue}}}),
    [](const ::testing::TestParamInfo<DrawCase>& p) { return p.param.name; });

// The window draws the game's frame inside a larger target: the frame's background and items
// stay inside it, even an item that reaches past its edge.
TEST(RendererFrame, OffsetPlacesAndConfinesTheFrame) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 60, 40, 32, SDL_PIXELFORMAT_RGBA8888);
  ASSERT_NE(surface, nullptr) << SDL_GetError();
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(sdl, nullptr) << SDL_GetError();
  SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
  SDL_RenderClear(sdl);
  {
    plat::Renderer renderer(sdl, testAssets());
    rt::DrawList list;
    list.background = {0, 0, 1, 1};
    list.width = 20;
    list.height = 10;
    list.items = {image(3, 20, 5, 20, 10)};  // its right half lies past the frame
    renderer.draw(list, 30, 15);
    SDL_RenderFlush(sdl);
  }
  SDL_DestroyRenderer(sdl);
  auto at = [&](int x, int y) {
    return static_cast<const std::uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x];
  };
  EXPECT_EQ(hex(at(32, 20)), hex(kBlue));   // frame background
  EXPECT_EQ(hex(at(45, 20)), hex(kWhite));  // the item, moved by the offset
  EXPECT_EQ(hex(at(55, 20)), hex(0x000000ff)) << "drawn past the frame";
  EXPECT_EQ(hex(at(20, 20)), hex(0x000000ff)) << "background past the frame";
  EXPECT_EQ(hex(at(45, 10)), hex(0x000000ff));
  SDL_FreeSurface(surface);
}

}  // namespace
