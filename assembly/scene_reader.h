// Reading scene objects and templates from the scene files under assets/scene (JSON). The scene
// set-up is data: which objects exist, their sprites, bodies, tags, and their components' fields.
//
// An object: {"name", "tag", "active", "space": "world"|"canvas", "view", "position": [x, y(, z)],
// "scale": [x, y], "rotation", "sprite": "table/index" | "picture", "flip", "order",
// "color": [r, g, b] (0..255), "alpha", "material": "normal"|"white", "fill",
// "body": {"size": [w, h], "offset": [x, y], "dynamic"}, "anchor": [x, y], "size": [w, h],
// "stretch", "label": {"text", "size", "align"}, "button": {"target", "component", "op",
// "interactable"}, "scrollview": {"content", "contentHeight", "viewportHeight"}, "camera": {"size",
// "background"}, "components": {"TypeName": {field: value, ...}}, "children": [objects]}. Fields
// that name objects give the object's name; in a template, the names of its own objects.
#pragma once

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "runtime/world.h"

namespace game {

using Json = nlohmann::json;

// Turns the names used in scene files into ids, sprites and clips. Collects the first problem.
class SceneRefs {
 public:
  SceneRefs(const rt::Assets& assets, std::function<rt::ObjectId(const std::string&)> objects)
      : assets_(assets), objects_(std::move(objects)) {}

  rt::ObjectId object(const Json& v, const std::string& where);
  rt::SpriteRef sprite(const Json& v, const std::string& where);
  std::vector<rt::SpriteRef> sprites(const Json& v, const std::string& where);
  std::vector<rt::ObjectId> objects(const Json& v, const std::string& where);
  std::vector<int> clips(const Json& v, const std::string& where);
  void fail(const std::string& message) {
    if (error_.empty()) error_ = message;
  }
  const std::string& error() const { return error_; }
  const rt::Assets& assets() const { return assets_; }

 private:
  const rt::Assets& assets_;
  std::function<rt::ObjectId(const std::string&)> objects_;
  std::string error_;
};

// Reads one component's fields. Knows every component class of the game by its name.
std::unique_ptr<rt::Component> makeComponent(const std::string& type, const Json& fields,
                                             SceneRefs& refs, const std::string& where);

// Reads an object's label, button or scroll view block: the fields its list lets scene files set.
// A button's "component" (the controller's unless given) is the class whose operation "op" names.
void readFields(const Json& j, rt::Label& c, SceneRefs& refs, const std::string& where);
void readFields(const Json& j, rt::Button& c, SceneRefs& refs, const std::string& where);
void readFields(const Json& j, rt::ScrollView& c, SceneRefs& refs, const std::string& where);

// The operation `op` of component class `type`; none when either is unknown.
rt::Operation operationNamed(std::string_view type, std::string_view op);

// Fills a SceneObject's own properties (not components, not children) from a JSON object.
bool readObject(const Json& j, rt::SceneObject& o, SceneRefs& refs, const std::string& where);

// The templates of a templates file: {"Name": object, ...}.
bool readTemplates(const Json& doc, const std::string& file, rt::Assets& assets,
                   std::string& error);

// A scene recipe from a scene file: {"objects": [...]}. The scene is built in steps.
bool readScene(const Json& doc, const std::string& file, rt::Assets& assets,
               const std::string& sceneName, std::string& error);

}  // namespace game
