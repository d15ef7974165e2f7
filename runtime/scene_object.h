// SceneObject: one thing in the scene. Transform, sprite, trigger body, canvas rectangle and the
// components that give it behaviour. A plain value: copying it copies its components.
#pragma once

#include <string>
#include <vector>

#include "runtime/component.h"
#include "runtime/math.h"
#include "runtime/object_id.h"
#include "runtime/sprite_ref.h"

namespace rt {

enum class Material { Normal, FlashWhite };
// A material field is dumped by its name, as scene files write it.
inline void dumpField(FieldWriter& out, const char* name, Material m) {
  out.field(name, m == Material::Normal ? "normal" : "white");
}

// Where an object lives: in the world under the camera, or on the screen-space canvas (UI).
enum class Space { World, Canvas };

// An axis-aligned trigger box centred on the object's world position (plus offset), in world
// units; it does not follow the object's scale. Two bodies overlap only if at least one is
// dynamic, so the thousands of pairs of resting tiles cost nothing.
struct Body {
  Vec2 size{0.8f, 0.8f};
  Vec2 offset{};
  bool dynamic = false;
  bool enabled = true;
};

// Placement on the canvas: the anchor is a point of the screen (0..1 from the bottom left), the
// position of the object is an offset from it in canvas units (1080 units across the screen's
// width), and size is the rectangle's width and height in canvas units, centred on that point.
// See World::canvasScale for how canvas units become pixels.
struct CanvasRect {
  Vec2 anchor{0.5f, 0.5f};
  Vec2 size{100, 100};
  bool stretch = false;  // covers the whole screen, whatever its shape (a dimming layer)
};

struct SceneObject {
  std::string name;
  std::string tag;
  bool active = true;
  Space space = Space::World;
  bool view = false;  // a UI view whose shown state the dump reports

  // Transform. position is relative to the parent (translation only); rotation is degrees
  // about the view axis.
  Vec3 position{};
  Vec3 scale{1, 1, 1};
  float rotation = 0;
  ObjectId parent;
  std::vector<ObjectId> children;
  // The part of `position` that shakes apply at the moment. A shake is only a look: bodies
  // stand where the object would be without it, so a shaken heroine touches nothing new.
  Vec3 shaken{};

  // Sprite.
  SpriteRef sprite;
  bool hasSprite = false;
  bool flipX = false;
  int order = 0;  // drawing order: higher draws later (on top)
  Color color{};
  Material material = Material::Normal;
  bool fill = false;  // canvas: draw the rectangle in `color` (a panel, a dimming layer)

  bool hasBody = false;
  Body body;

  CanvasRect rect;

  std::string templateName;  // the template it was created from, if any
  int scene = 0;             // which loaded scene owns it

  std::vector<ComponentPtr> components;

  // No component class derives from another, so a class's own kind finds it; a component made
  // without ComponentOf is asked the slow way.
  template <class T>
  T* get() {
    return const_cast<T*>(static_cast<const SceneObject*>(this)->get<T>());
  }
  template <class T>
  const T* get() const {
    for (const auto& c : components) {
      if (c->kind_ == kindOf<T>()) return static_cast<const T*>(c.get());
      if (!c->kind_)
        if (auto* t = dynamic_cast<const T*>(c.get())) return t;
    }
    return nullptr;
  }
  // The component of the class whose kind (kindOf) is given.
  Component* findKind(const void* kind) {
    return const_cast<Component*>(static_cast<const SceneObject*>(this)->findKind(kind));
  }
  const Component* findKind(const void* kind) const {
    for (const auto& c : components)
      if (c->kind_ == kind) return c.get();
    return nullptr;
  }
  template <class T, class... A>
  T& add(A&&... args) {
    components.emplace_back(std::make_unique<T>(std::forward<A>(args)...));
    return static_cast<T&>(*components.back());
  }
};

}  // namespace rt
