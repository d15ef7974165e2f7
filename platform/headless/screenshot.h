// Renders one frame of a world to a PNG file with SDL's software renderer (no display needed).
#pragma once

#include <string>

namespace rt {
class World;
}

namespace plat {

bool writeScreenshot(const rt::World& world, const std::string& path, std::string& error);

}  // namespace plat
