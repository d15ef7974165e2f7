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

// A quad's edge moved to the nearest pixel boundary. Neighbours that meet at one edge snap to
// the same boundary, so cells placed at fractional pixels tile without gaps or overlaps (SDL's
// software renderer cuts a float rectangle's position and size separately, which opens a gap of
// background between them). The rounding step sits a 64th past the half, so an edge that is
// exactly a half pixel lands on one boundary whichever float sum produced it.
float snapEdge(float v) {
  return std::floor(v + 0.5f - 1.0f / 64);
}

// The unturned rectangle of a quad centred on (x, y), its edges on pixel boundaries.
SDL_FRect snapped(float x, float y, float w, float h) {
  float x0 = snapEdge(x - w / 2), y0 = snapEdge(y - h / 2);
  return {x0, y0, snapEdge(x + w / 2) - x0, snapEdge(y + h / 2) - y0};
}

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
      SDL_FRect r = snapped(ox + item.x, oy + item.y, std::fabs(item.w), std::fabs(item.h));
      if (r.w > 0 && r.h > 0) SDL_RenderFillRectF(sdl, &r);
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
    SDL_FRect dst = snapped(ox + item.x, oy + item.y, std::fabs(item.w), std::fabs(item.h));
    if (dst.w <= 0 || dst.h <= 0) return;
    const float w = dst.w, h = dst.h;
    bool inside = dst.x >= clip.x && dst.y >= clip.y && dst.x + w <= clip.x + clip.w &&
                  dst.y + h <= clip.y + clip.h;
    if (item.rotation == 0 && !inside) {
      const rt::Image& im = assets->images[item.image];
      cutToClip(t, dst, im.width, im.height, flip);
      return;
    }
    SDL_RenderCopyExF(sdl, t, nullptr, &dst, item.rotation, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
  }

  // A run of texels [t0, t1) along one axis, in drawing order, shown over [d0, d1).
  struct Segment {
    int t0, t1;
    float d0, d1;
  };

  // The texels of one axis that show in [v0, v1): whole texels in the middle, and at each end
  // the one texel cut by the edge, drawn only over its visible part.
  static int segments(float d0, float size, int texels, float v0, float v1, Segment out[3]) {
    float s = size / texels;
    int k0 = std::clamp(static_cast<int>(std::floor((v0 - d0) / s)), 0, texels - 1);
    int k1 = std::clamp(static_cast<int>(std::ceil((v1 - d0) / s)), k0 + 1, texels);
    if (k1 - k0 == 1) {
      out[0] = {k0, k1, v0, v1};
      return 1;
    }
    int n = 0;
    out[n++] = {k0, k0 + 1, v0, d0 + (k0 + 1) * s};
    if (k1 - k0 > 2) out[n++] = {k0 + 1, k1 - 1, d0 + (k0 + 1) * s, d0 + (k1 - 1) * s};
    out[n++] = {k1 - 1, k1, d0 + (k1 - 1) * s, v1};
    return n;
  }

  // Draws the part of an unturned image inside the clip rectangle as whole-texel pieces.
  // SDL's software renderer clips a stretched copy by rounding its source rectangle, which
  // distorts the picture and drops an image of one texel altogether; pieces that lie inside
  // the clip rectangle need no clipping, and a cut texel looks the same stretched to any width.
  void cutToClip(SDL_Texture* t, const SDL_FRect& dst, int texelsX, int texelsY, int flip) {
    float vx0 = std::max(dst.x, static_cast<float>(clip.x));
    float vx1 = std::min(dst.x + dst.w, static_cast<float>(clip.x + clip.w));
    float vy0 = std::max(dst.y, static_cast<float>(clip.y));
    float vy1 = std::min(dst.y + dst.h, static_cast<float>(clip.y + clip.h));
    if (vx1 <= vx0 || vy1 <= vy0) return;
    Segment xs[3], ys[3];
    int nx = segments(dst.x, dst.w, texelsX, vx0, vx1, xs);
    int ny = segments(dst.y, dst.h, texelsY, vy0, vy1, ys);
    for (int j = 0; j < ny; ++j)
      for (int i = 0; i < nx; ++i) {
        const Segment& sx = xs[i];
        const Segment& sy = ys[j];
        // A mirrored axis shows its texels in reverse order.
        int sx0 = (flip & SDL_FLIP_HORIZONTAL) ? texelsX - sx.t1 : sx.t0;
        int sy0 = (flip & SDL_FLIP_VERTICAL) ? texelsY - sy.t1 : sy.t0;
        SDL_Rect src{sx0, sy0, sx.t1 - sx.t0, sy.t1 - sy.t0};
        // Pieces meet on pixel boundaries too: the cut texels' edges are fractional.
        const float x0 = snapEdge(sx.d0), y0 = snapEdge(sy.d0);
        SDL_FRect piece{x0, y0, snapEdge(sx.d1) - x0, snapEdge(sy.d1) - y0};
        if (piece.w <= 0 || piece.h <= 0) continue;
        SDL_RenderCopyExF(sdl, t, &src, &piece, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
      }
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
