// What one frame looks like, as a list of quads for a renderer: the same list feeds the window,
// the headless screenshot and the web build. Coordinates are screen pixels, origin top left.
#pragma once

#include <vector>

#include "runtime/math.h"
#include "runtime/object_id.h"

namespace rt {

class World;

struct DrawItem {
  enum class Kind { Image, Fill } kind = Kind::Image;
  int image = -1;      // Assets::images index (Kind::Image)
  float x = 0, y = 0;  // centre of the quad
  float w = 0, h = 0;  // size before rotation
  float rotation = 0;  // degrees, clockwise on screen
  bool flipX = false;
  bool white = false;  // the flashing-white material: the image's shape in plain white
  Color color{};       // multiplies the image (or is the fill colour)
  bool clip = false;   // draw only inside the clip rectangle
  float clipX = 0, clipY = 0, clipW = 0, clipH = 0;
};

struct DrawList {
  Color background{};
  int width = 0, height = 0;
  std::vector<DrawItem> items;  // in drawing order
};

// The glyph quads of one canvas object's label, where a frame draws them (none without a label).
std::vector<DrawItem> labelItems(const World& world, ObjectId id);

// World objects by drawing order (then index), then canvas objects in hierarchy order.
DrawList buildDrawList(const World& world);

}  // namespace rt
