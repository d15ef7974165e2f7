// Draws a runtime DrawList with an SDL_Renderer: the one drawing code of the window, the
// headless screenshot and the web build. Textures (normal and white) are made once per image.
#pragma once

#include <memory>

#include "runtime/assets.h"
#include "runtime/draw_list.h"

struct SDL_Renderer;

namespace plat {

class Renderer {
 public:
  Renderer(SDL_Renderer* sdl, std::shared_ptr<const rt::Assets> assets);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;
  // Draws the list into the renderer's target; offsetX/offsetY place a letterboxed frame.
  // Only the frame's rectangle (offset, list size) is drawn: the caller clears what lies outside.
  void draw(const rt::DrawList& list, int offsetX = 0, int offsetY = 0);
  // Drops every texture (they are made again on next use); for a renderer whose device was reset.
  void forgetTextures();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace plat
