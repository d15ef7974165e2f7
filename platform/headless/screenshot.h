// Renders one frame of a world to a PNG file with SDL's software renderer (no display needed).
// The pieces are public too: a DrawList to pixels (for tests of the drawing itself) and pixels
// to a PNG file.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/assets.h"
#include "runtime/draw_list.h"

namespace rt {
class World;
}

namespace plat {

// An RGBA picture, 0xRRGGBBAA per pixel, row 0 at the top (the layout of rt::Image).
struct Pixels {
  int width = 0, height = 0;
  std::vector<std::uint32_t> rgba;
  std::uint32_t at(int x, int y) const { return rgba[static_cast<std::size_t>(y) * width + x]; }
};

// Draws the list at its own size with the same Renderer the window uses.
bool renderDrawList(const rt::DrawList& list, std::shared_ptr<const rt::Assets> assets, Pixels& out,
                    std::string& error);
bool writePng(const std::string& path, const Pixels& pixels, std::string& error);

bool writeScreenshot(const rt::World& world, const std::string& path, std::string& error);

}  // namespace plat
