// Assets: the immutable data a world refers to: images, sprite tables, audio clips, the font,
// object templates and scene builders. Worlds share one Assets through a shared pointer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/scene_object.h"
#include "runtime/sprite_ref.h"

namespace rt {

class World;

// Immutable data of the game's own kind, shared like the rest (its level catalogue, say).
struct AssetsExtension {
  virtual ~AssetsExtension() = default;
};

struct Image {
  std::string name;
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;  // RGBA, 0xRRGGBBAA, row 0 at the top
  float pixelsPerUnit = 16;           // world units covered = pixels / pixelsPerUnit at scale 1
};

struct SpriteTable {
  std::string name;
  std::vector<int> images;  // image index per entry, -1 for an empty entry
};

// The samples of one play of a clip made as it plays (synthesized sound), block by block.
class ClipStream {
 public:
  virtual ~ClipStream() = default;
  // Writes the next samples, up to `frames`; fewer (none) once the clip has ended.
  virtual std::size_t read(float* out, std::size_t frames) = 0;
};

// A clip made as it plays: each play opens a stream of its samples.
class ClipSource {
 public:
  virtual ~ClipSource() = default;
  virtual std::unique_ptr<ClipStream> open() const = 0;
  virtual std::size_t frames() const = 0;
};

struct Clip {
  std::string name;
  int sampleRate = 44100;
  std::shared_ptr<const std::vector<float>> samples;  // mono, -1..1; none when not rendered
  std::shared_ptr<const ClipSource> source;           // made as it plays, where `samples` is empty
  double length = 0;  // seconds, for a clip whose samples are not held
  double seconds() const {
    return samples ? static_cast<double>(samples->size()) / sampleRate : length;
  }
};

struct Glyph {
  int image = -1;
  int advance = 0;  // in font pixels
};

struct Font {
  int height = 0;  // in font pixels
  std::map<char32_t, Glyph> glyphs;
};

// A template: an object and the children created with it. A component of a template names the
// template's own objects with templateLocal(n) (n: 0 the root, then the children depth-first);
// instantiation turns those into the new objects' ids (Component::remapIds).
struct Template {
  SceneObject object;
  std::vector<Template> children;
};

// A scene is built by a list of steps; loading runs one step per frame so it can show progress.
struct SceneRecipe {
  std::vector<std::function<void(World&)>> steps;
};

struct Assets {
  std::vector<Image> images;
  std::vector<SpriteTable> tables;
  std::vector<Clip> clips;
  Font font;
  std::map<std::string, Template> templates;
  std::map<std::string, SceneRecipe> scenes;
  std::shared_ptr<const AssetsExtension> extension;

  int imageIndex(const std::string& name) const;  // -1 when absent
  int clipIndex(const std::string& name) const;   // -1 when absent
  int tableIndex(const std::string& name) const;  // -1 when absent
  // The sprite of a standalone picture, or an empty SpriteRef.
  SpriteRef picture(const std::string& name) const;
  // Entry `entry` of table `table`, or an empty SpriteRef when out of range.
  SpriteRef sprite(const std::string& table, int entry) const;
  // "wallsprites/12" for a table entry, the picture's name otherwise, "" for none.
  std::string spriteName(SpriteRef s) const;
};

}  // namespace rt
