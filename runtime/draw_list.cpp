// Turns a world into the quads of one frame. World sprites are sized by their pixels per unit
// and the camera's orthographic size; canvas objects by their rectangles on the screen.
#include "runtime/draw_list.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "runtime/world.h"

namespace rt {

namespace {

struct Clip {
  bool on = false;
  float x = 0, y = 0, w = 0, h = 0;
};

void addSprite(DrawList& list, const Assets& a, const SceneObject& o, float x, float y, float w,
               float h, float rotation, const Clip& clip) {
  if (!o.hasSprite || o.sprite.image < 0 || o.sprite.image >= static_cast<int>(a.images.size()))
    return;
  DrawItem d;
  d.image = o.sprite.image;
  d.x = x;
  d.y = y;
  d.w = std::abs(w);
  d.h = std::abs(h);
  d.rotation = rotation;
  d.flipX = o.flipX != (w < 0);
  d.white = o.material == Material::FlashWhite;
  d.color = o.color;
  d.clip = clip.on;
  d.clipX = clip.x, d.clipY = clip.y, d.clipW = clip.w, d.clipH = clip.h;
  list.items.push_back(d);
}

// The characters of UTF-8 text; a broken sequence counts as one character per byte.
std::vector<char32_t> characters(const std::string& s) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < s.size();) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const std::size_t n = b(i) < 0x80         ? 1
                          : (b(i) >> 5) == 6  ? 2
                          : (b(i) >> 4) == 14 ? 3
                          : (b(i) >> 3) == 30 ? 4
                                              : 0;
    char32_t c = n == 1 ? b(i) : n == 2 ? (b(i) & 0x1F) : n == 3 ? (b(i) & 0x0F) : (b(i) & 0x07);
    bool whole = n > 0 && i + n <= s.size();
    for (std::size_t k = 1; whole && k < n; ++k) {
      whole = (b(i + k) >> 6) == 2;
      c = (c << 6) | (b(i + k) & 0x3F);
    }
    out.push_back(whole ? c : b(i));
    i += whole ? n : 1;
  }
  return out;
}

// The width of a run of text in font pixels, to the advance after its last glyph.
float advanceWidth(const Font& f, const std::string& s) {
  float w = 0;
  for (char32_t ch : characters(s)) {
    auto it = f.glyphs.find(ch);
    w += it == f.glyphs.end() ? f.height / 2.0f : it->second.advance;
  }
  return w;
}

// The width of a line's ink in font pixels: its advances without the blank after the last glyph.
float inkWidth(const Assets& a, const std::string& s) {
  const Font& f = a.font;
  auto chars = characters(s);
  if (chars.empty()) return 0;
  float w = advanceWidth(f, s);
  auto it = f.glyphs.find(chars.back());
  if (it != f.glyphs.end() && it->second.image >= 0 &&
      it->second.image < static_cast<int>(a.images.size()))
    w -= it->second.advance - a.images[it->second.image].width;
  return w;
}

// Splits text into lines that fit `maxWidth` font pixels, breaking at spaces and newlines.
std::vector<std::string> wrap(const Font& f, const std::string& text, float maxWidth) {
  std::vector<std::string> lines;
  std::string line, word;
  std::istringstream in(text);
  std::string para;
  while (std::getline(in, para)) {
    std::istringstream words(para);
    line.clear();
    while (words >> word) {
      std::string tryLine = line.empty() ? word : line + " " + word;
      if (!line.empty() && advanceWidth(f, tryLine) > maxWidth) {
        lines.push_back(line);
        line = word;
      } else {
        line = tryLine;
      }
    }
    lines.push_back(line);
  }
  return lines;
}

struct TextLayout {
  float px = 1;  // screen pixels per font pixel
  std::vector<std::string> lines;
};

// The lines and scale of a label in a box of w x h screen pixels. Whole screen pixels per font
// pixel keep the pixel font crisp, so the scale is the whole number nearest the label's size
// when the text fits at it. Otherwise it is the largest that fits: whole from two up, and
// between one and two a fraction, since one would halve the text; never below one, the font
// has no smaller form. Text on a button keeps an eighth of the button clear on every side, which
// holds its border (a sixteenth) and as much air again, and is never broken into more lines.
// Other text keeps its own lines whole if a scale at most a fifth smaller fits them (a verse
// line broken one word short reads badly), and otherwise wraps to the box.
TextLayout layoutText(const Assets& a, const Label& l, float w, float h, float canvasScale,
                      bool onButton) {
  const Font& f = a.font;
  const float boxW = onButton ? w * 0.75f : w, boxH = onButton ? h * 0.75f : h;
  auto layout = [&](float px, bool toBox) {
    return TextLayout{px, wrap(f, l.text, toBox && boxW > 0 ? boxW / px : 1e9f)};
  };
  auto fits = [&](const TextLayout& t) {
    float widest = 0;
    for (const std::string& line : t.lines) widest = std::max(widest, inkWidth(a, line));
    float tall = (t.lines.size() * (f.height + 2.0f) - 2) * t.px;
    return widest * t.px <= boxW + 0.01f && tall <= boxH + 0.01f;
  };
  // A smaller scale never fits worse: wrapped lines still fit, and no more of them come.
  auto largestFit = [&](float hi, bool toBox) {
    if (fits(layout(hi, toBox))) return hi;
    float lo = 1;
    for (int i = 0; i < 16; ++i) {
      float mid = (lo + hi) / 2;
      (fits(layout(mid, toBox)) ? lo : hi) = mid;
    }
    return lo;
  };
  auto crisp = [](float px) { return px >= 2 ? std::floor(px) : px; };
  const float wanted = l.size * canvasScale / f.height;
  const float nearest = std::max(1.0f, std::round(wanted));
  const float most = std::min(nearest, std::max(1.0f, wanted));  // what a shrunk text may take
  if (w <= 0 || h <= 0) return layout(nearest, !onButton);
  TextLayout own = layout(nearest, false);
  if (fits(own)) return own;
  if (onButton) return layout(crisp(largestFit(most, false)), false);
  const float whole = largestFit(most, false);
  if (whole >= 0.8f * wanted && fits(layout(whole, false))) return layout(crisp(whole), false);
  TextLayout wrapped = layout(nearest, true);
  if (fits(wrapped)) return wrapped;
  return layout(crisp(largestFit(most, true)), true);
}

void addLabel(std::vector<DrawItem>& items, const Assets& a, const SceneObject& o, const Label& l,
              float x, float y, float w, float h, float canvasScale, bool onButton,
              const Clip& clip) {
  const Font& f = a.font;
  if (f.height <= 0 || l.text.empty()) return;
  const TextLayout t = layoutText(a, l, w, h, canvasScale, onButton);
  const float px = t.px;
  const auto& lines = t.lines;
  float lineH = (f.height + 2) * px;
  float top = y + h / 2 - lineH * lines.size() / 2;  // centred vertically (y down)
  for (std::size_t i = 0; i < lines.size(); ++i) {
    float lw = inkWidth(a, lines[i]) * px;  // centred by its ink
    float cx = l.align == Align::Left ? x : l.align == Align::Right ? x + w - lw : x + (w - lw) / 2;
    cx = std::round(cx);
    float cy = std::round(top + i * lineH);
    for (char32_t ch : characters(lines[i])) {
      auto it = f.glyphs.find(ch);
      if (it == f.glyphs.end()) {
        cx += f.height / 2.0f * px;
        continue;
      }
      const Glyph& g = it->second;
      if (g.image >= 0 && g.image < static_cast<int>(a.images.size())) {
        const Image& img = a.images[g.image];
        DrawItem d;
        d.image = g.image;
        d.w = img.width * px;
        d.h = img.height * px;
        d.x = cx + d.w / 2;
        d.y = cy + d.h / 2;
        d.color = o.color;
        d.clip = clip.on;
        d.clipX = clip.x, d.clipY = clip.y, d.clipW = clip.w, d.clipH = clip.h;
        items.push_back(d);
      }
      cx += g.advance * px;
    }
  }
}

// A label on a button is laid out to clear the button's border.
bool onButton(const World& w, const SceneObject& o) {
  const SceneObject* parent = w.get(o.parent);
  return o.get<Button>() || (parent && parent->get<Button>());
}

void addCanvas(DrawList& list, const World& w, ObjectId id, Clip clip) {
  const SceneObject* o = w.get(id);
  if (!o || !o->active) return;
  float x, y, rw, rh;
  w.canvasRect(id, x, y, rw, rh);
  float top = w.screen().height - (y + rh);  // to the renderer's top-left origin
  if (o->fill) {
    DrawItem d;
    d.kind = DrawItem::Kind::Fill;
    d.x = x + rw / 2, d.y = top + rh / 2, d.w = rw, d.h = rh;
    d.color = o->color;
    d.clip = clip.on;
    d.clipX = clip.x, d.clipY = clip.y, d.clipW = clip.w, d.clipH = clip.h;
    list.items.push_back(d);
  }
  addSprite(list, w.assets(), *o, x + rw / 2, top + rh / 2, rw, rh, -o->rotation, clip);
  if (const Label* l = o->get<Label>())
    addLabel(list.items, w.assets(), *o, *l, x, top, rw, rh, w.canvasScale(), onButton(w, *o),
             clip);
  if (o->get<ScrollView>()) clip = {true, x, top, rw, rh};
  for (ObjectId c : o->children) addCanvas(list, w, c, clip);
}

}  // namespace

std::vector<DrawItem> labelItems(const World& w, ObjectId id) {
  std::vector<DrawItem> items;
  const SceneObject* o = w.get(id);
  const Label* l = o ? o->get<Label>() : nullptr;
  if (!l) return items;
  float x, y, rw, rh;
  w.canvasRect(id, x, y, rw, rh);
  addLabel(items, w.assets(), *o, *l, x, w.screen().height - (y + rh), rw, rh, w.canvasScale(),
           onButton(w, *o), {});
  return items;
}

DrawList buildDrawList(const World& w) {
  DrawList list;
  list.background = w.camera().background;
  list.width = w.screen().width;
  list.height = w.screen().height;
  const Assets& a = w.assets();
  float ppu =
      static_cast<float>(w.screen().height) / (2 * std::max(0.01f, w.camera().orthographicSize));

  std::vector<std::pair<int, ObjectId>> sprites;
  std::vector<ObjectId> canvasRoots;
  for (ObjectId id : w.objects()) {
    const SceneObject* o = w.get(id);
    if (o->scene != w.sceneNumber()) continue;
    if (o->space == Space::Canvas) {
      if (!o->parent) canvasRoots.push_back(id);
      continue;
    }
    if (o->hasSprite && w.activeInHierarchy(id)) sprites.emplace_back(o->order, id);
  }
  std::stable_sort(sprites.begin(), sprites.end(),
                   [](const auto& p, const auto& q) { return p.first < q.first; });
  for (auto& [order, id] : sprites) {
    const SceneObject* o = w.get(id);
    if (o->sprite.image < 0 || o->sprite.image >= static_cast<int>(a.images.size())) continue;
    const Image& img = a.images[o->sprite.image];
    Vec2 s = w.worldToScreen(w.worldPosition(id));
    float width = img.width / img.pixelsPerUnit * o->scale.x * ppu;
    float height = img.height / img.pixelsPerUnit * o->scale.y * ppu;
    addSprite(list, a, *o, s.x, w.screen().height - s.y, width, height, -o->rotation, {});
  }
  for (ObjectId id : canvasRoots) addCanvas(list, w, id, {});
  return list;
}

}  // namespace rt
