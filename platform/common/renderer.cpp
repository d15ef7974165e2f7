// Draws a DrawList with SDL_Renderer calls. Each image becomes two textures the first time it is
// drawn (its own colours and a white silhouette for the flashing-white material), both scaled
// nearest-neighbour so pixel art stays sharp at any size.
#include "platform/common/renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace plat {
namespace {

Uint8 channel(float v) {
  return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

SDL_Color toSdl(rt::Color c) {
  return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

struct ClipRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const ClipRect& o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
};

ClipRect intersect(ClipRect a, ClipRect b) {
  int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

struct Renderer::Impl {
  SDL_Renderer* sdl = nullptr;
  std::shared_ptr<const rt::Assets> assets;
  std::vector<SDL_Texture*> normal, white;  // by image index, made on first use
  ClipRect clip;
  bool clipSet = false;

  ~Impl() { forget(); }

  void forget() {
    for (auto* list : {&normal, &white})
      for (SDL_Texture*& t : *list)
        if (t) {
          SDL_DestroyTexture(t);
          t = nullptr;
        }
  }

  SDL_Texture* make(const rt::Image& image, bool silhouette) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() < static_cast<std::size_t>(image.width) * image.height)
      return nullptr;
    // RGBA8888 is a native 32-bit 0xRRGGBBAA, the layout of rt::Image.
    SDL_Texture* t = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_STATIC,
                                       image.width, image.height);
    if (!t) return nullptr;
    if (silhouette) {
      std::vector<std::uint32_t> px(image.pixels.begin(),
                                    image.pixels.begin() + image.width * image.height);
      for (auto& p : px) p = 0xffffff00u | (p & 0xffu);
      SDL_UpdateTexture(t, nullptr, px.data(), image.width * 4);
    } else {
      SDL_UpdateTexture(t, nullptr, image.pixels.data(), image.width * 4);
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    return t;
  }

  SDL_Texture* texture(int index, bool silhouette) {
    if (index < 0 || static_cast<std::size_t>(index) >= assets->images.size()) return nullptr;
    auto& list = silhouette ? white : normal;
    if (list.size() < assets->images.size()) list.resize(assets->images.size(), nullptr);
    if (!list[index]) list[index] = make(assets->images[index], silhouette);
    return list[index];
  }

  // Changing the clip rectangle flushes SDL's batch, so it is set only when it changes.
  void setClip(ClipRect r) {
    if (clipSet && r == clip) return;
    SDL_Rect sr{r.x, r.y, r.w, r.h};
    SDL_RenderSetClipRect(sdl, &sr);
    clip = r;
    clipSet = true;
  }

  void fill(const rt::DrawItem& item, float ox, float oy) {
    SDL_Color c = toSdl(item.color);
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    if (item.rotation == 0) {
      SDL_SetRenderDrawColor(sdl, c.r, c.g, c.b, c.a);
      SDL_FRect r{ox + item.x - std::fabs(item.w) / 2, oy + item.y - std::fabs(item.h) / 2,
                  std::fabs(item.w), std::fabs(item.h)};
      SDL_RenderFillRectF(sdl, &r);
      return;
    }
    // A turned rectangle as two triangles.
    float rad = item.rotation * 3.14159265358979f / 180.0f;
    float cs = std::cos(rad), sn = std::sin(rad);
    float hw = item.w / 2, hh = item.h / 2;
    const float corners[4][2] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
      float x = corners[i][0], y = corners[i][1];
      // Clockwise on screen, where y grows downward.
      v[i].position = {ox + item.x + x * cs - y * sn, oy + item.y + x * sn + y * cs};
      v[i].color = c;
      v[i].tex_coord = {0, 0};
    }
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(sdl, nullptr, v, 4, indices, 6);
  }

  void image(const rt::DrawItem& item, float ox, float oy) {
    SDL_Texture* t = texture(item.image, item.white);
    if (!t) return;
    SDL_Color c = toSdl(item.color);
    SDL_SetTextureColorMod(t, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t, c.a);
    int flip = item.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
    // A negative size is a mirrored scale.
    if (item.w < 0) flip ^= SDL_FLIP_HORIZONTAL;
    if (item.h < 0) flip ^= SDL_FLIP_VERTICAL;
    float w = std::fabs(item.w), h = std::fabs(item.h);
    SDL_FRect dst{ox + item.x - w / 2, oy + item.y - h / 2, w, h};
    SDL_RenderCopyExF(sdl, t, nullptr, &dst, item.rotation, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
  }
};

Renderer::Renderer(SDL_Renderer* sdl, std::shared_ptr<const rt::Assets> assets)
    : impl_(std::make_unique<Impl>()) {
  impl_->sdl = sdl;
  impl_->assets = std::move(assets);
}

Renderer::~Renderer() = default;

void Renderer::forgetTextures() {
  impl_->forget();
}

void Renderer::draw(const rt::DrawList& list, int offsetX, int offsetY) {
  Impl& m = *impl_;
  const ClipRect frame{offsetX, offsetY, list.width, list.height};
  m.clipSet = false;
  m.setClip(frame);

  // The background is opaque: the window shows nothing behind the game.
  SDL_Color bg = toSdl(list.background);
  SDL_SetRenderDrawBlendMode(m.sdl, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(m.sdl, bg.r, bg.g, bg.b, 255);
  SDL_Rect all{frame.x, frame.y, frame.w, frame.h};
  SDL_RenderFillRect(m.sdl, &all);

  const float ox = static_cast<float>(offsetX), oy = static_cast<float>(offsetY);
  for (const rt::DrawItem& item : list.items) {
    ClipRect want = frame;
    if (item.clip) {
      int x0 = static_cast<int>(std::floor(item.clipX)),
          y0 = static_cast<int>(std::floor(item.clipY));
      int x1 = static_cast<int>(std::ceil(item.clipX + item.clipW));
      int y1 = static_cast<int>(std::ceil(item.clipY + item.clipH));
      want = intersect(frame, {offsetX + x0, offsetY + y0, x1 - x0, y1 - y0});
      if (want.w <= 0 || want.h <= 0) continue;  // nothing of it shows
    }
    m.setClip(want);
    if (item.kind == rt::DrawItem::Kind::Fill)
      m.fill(item, ox, oy);
    else
      m.image(item, ox, oy);
  }
  SDL_RenderSetClipRect(m.sdl, nullptr);
  m.clipSet = false;
}

}  // namespace plat
