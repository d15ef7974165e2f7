// Scene files to scene objects, templates and scene recipes.
#include "assembly/scene_reader.h"

#include <cmath>
#include <memory>

namespace game {

namespace {

// Builds the path shown in error messages, so a fault deep in a file can be found: "a" and "b"
// give "a.b".
std::string at(const std::string& where, const std::string& key) {
  return where + "." + key;
}

// minSize is a lower bound, so an optional extra number, such as the third of a position, may
// follow. Every element is checked, which lets callers read the extra one as a number too.
bool isNumberArray(const Json& v, std::size_t minSize) {
  if (!v.is_array() || v.size() < minSize) return false;
  for (const Json& x : v)
    if (!x.is_number()) return false;
  return true;
}

// A whole number from low to high. Numbers that become ints must fit one: converting 1e300 to
// an int is undefined.
bool isWhole(const Json& v, double low, double high) {
  // The range is tested on the double, before any conversion to int. 3.0 passes and 3.5 does not.
  if (!v.is_number()) return false;
  double x = v.get<double>();
  return x >= low && x <= high && std::floor(x) == x;
}

// Only the first three numbers are checked, and only those are read as the colour.
bool isColor(const Json& v) {
  if (!isNumberArray(v, 3)) return false;
  for (std::size_t i = 0; i < 3; ++i)
    if (!isWhole(v[i], 0, 255)) return false;
  return true;
}

}  // namespace

// Null means "no object" and is not an error; any other value must be a name that resolves. The
// lookup is the function given to SceneRefs, so the same reader serves templates, the scratch
// check and a loading scene.
rt::ObjectId SceneRefs::object(const Json& v, const std::string& where) {
  if (v.is_null()) return {};
  if (!v.is_string()) {
    fail(where + ": expected an object name");
    return {};
  }
  rt::ObjectId id = objects_(v.get<std::string>());
  if (!id) fail(where + ": no object named \"" + v.get<std::string>() + "\"");
  return id;
}

// A name that fails still adds an empty id, so the other entries keep their positions.
std::vector<rt::ObjectId> SceneRefs::objects(const Json& v, const std::string& where) {
  std::vector<rt::ObjectId> out;
  if (!v.is_array()) {
    fail(where + ": expected a list of object names");
    return out;
  }
  for (std::size_t i = 0; i < v.size(); ++i)
    out.push_back(object(v[i], where + "[" + std::to_string(i) + "]"));
  return out;
}

// "name/3" means entry 3 of a table only if a table of that name exists. Otherwise the whole text,
// slash included, is looked up as a picture, so picture names may contain slashes. Null gives an
// empty sprite without an error.
rt::SpriteRef SceneRefs::sprite(const Json& v, const std::string& where) {
  if (v.is_null()) return {};
  if (!v.is_string()) {
    fail(where + ": expected a sprite name");
    return {};
  }
  std::string name = v.get<std::string>();
  rt::SpriteRef s;
  auto slash = name.find('/');
  if (slash != std::string::npos && assets_.tableIndex(name.substr(0, slash)) >= 0) {
    int entry = -1;
    // std::stoi throws when the text after the slash does not start with a number or does not fit
    // an int; the entry then stays -1.
    try {
      entry = std::stoi(name.substr(slash + 1));
    } catch (...) {
    }
    s = assets_.sprite(name.substr(0, slash), entry);
  } else {
    s = assets_.picture(name);
  }
  if (s.empty()) fail(where + ": no sprite \"" + name + "\"");
  return s;
}

std::vector<rt::SpriteRef> SceneRefs::sprites(const Json& v, const std::string& where) {
  std::vector<rt::SpriteRef> out;
  // This branch asks the assets directly and not through sprite(), so an empty table entry is kept
  // without being reported, and an index in the list equals the index in the table.
  if (v.is_string() && v.get<std::string>().rfind("table:", 0) == 0) {
    // A whole sprite table, entry by entry (empty entries stay empty).
    std::string table = v.get<std::string>().substr(6);
    int t = assets_.tableIndex(table);
    if (t < 0) {
      fail(where + ": no sprite table \"" + table + "\"");
      return out;
    }
    for (std::size_t i = 0; i < assets_.tables[t].images.size(); ++i)
      out.push_back(assets_.sprite(table, static_cast<int>(i)));
    return out;
  }
  if (!v.is_array()) {
    fail(where + ": expected a list of sprites or \"table:NAME\"");
    return out;
  }
  for (std::size_t i = 0; i < v.size(); ++i)
    out.push_back(sprite(v[i], where + "[" + std::to_string(i) + "]"));
  return out;
}

std::vector<int> SceneRefs::clips(const Json& v, const std::string& where) {
  // "prefix:sfx/:20" takes clips sfx/0 .. sfx/19 by index; a missing clip is -1 (silent).
  std::vector<int> out;
  if (v.is_string()) {
    std::string s = v.get<std::string>();
    // For "prefix:sfx/:20" the colons are at 6 and 11, so the prefix is the 4 characters from 7
    // and the count is read from 12. With only one colon both searches find the same place, and
    // the text falls through to the error below.
    auto c1 = s.find(':'), c2 = s.rfind(':');
    if (s.rfind("prefix:", 0) == 0 && c2 != c1) {
      std::string prefix = s.substr(c1 + 1, c2 - c1 - 1);
      // std::atoi gives 0 for text that is not a number, which makes the list empty.
      int count = std::atoi(s.c_str() + c2 + 1);
      for (int i = 0; i < count; ++i) out.push_back(assets_.clipIndex(prefix + std::to_string(i)));
      return out;
    }
  }
  if (!v.is_array()) {
    fail(where + ": expected a list of clip names or \"prefix:NAME:COUNT\"");
    return out;
  }
  // An entry that is not a string becomes -1 and keeps its place; unlike in the sprite lists, it
  // is not reported.
  for (const Json& x : v)
    out.push_back(x.is_string() ? assets_.clipIndex(x.get<std::string>()) : -1);
  return out;
}

// Reads the values that need no other object; buttons, scroll views and components wait for
// attachParts. A key that is absent leaves the object's present value. The result is false if refs
// holds any error, even one from an object read earlier with the same refs.
bool readObject(const Json& j, rt::SceneObject& o, SceneRefs& refs, const std::string& where) {
  if (!j.is_object()) {
    refs.fail(where + ": expected an object");
    return false;
  }
  // Every accepted key must be listed, also those read elsewhere, such as "children" and "camera".
  // A new property that is missing here is reported as unknown even if code below reads it.
  static const char* kKnown[] = {"name",       "tag",    "active",     "space",    "view",
                                 "position",   "scale",  "rotation",   "sprite",   "flip",
                                 "order",      "color",  "alpha",      "material", "fill",
                                 "body",       "anchor", "size",       "label",    "button",
                                 "scrollview", "camera", "components", "children", "stretch"};
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool known = false;
    for (const char* k : kKnown) known = known || it.key() == k;
    if (!known) refs.fail(at(where, it.key()) + ": unknown property");
  }
  // Applies a list of at least n numbers. An absent key is skipped, while one of the wrong shape
  // is reported and leaves the object unchanged.
  auto vec = [&](const char* key, std::size_t n, auto apply) {
    if (!j.contains(key)) return;
    if (!isNumberArray(j[key], n)) {
      refs.fail(at(where, key) + ": expected " + std::to_string(n) + " numbers");
      return;
    }
    apply(j[key]);
  };
  o.name = j.value("name", o.name);
  o.tag = j.value("tag", o.tag);
  o.active = j.value("active", o.active);
  o.view = j.value("view", o.view);
  // Any value other than "canvas" selects the world space.
  if (j.contains("space")) o.space = j["space"] == "canvas" ? rt::Space::Canvas : rt::Space::World;
  vec("position", 2, [&](const Json& v) {
    o.position = {v[0].get<float>(), v[1].get<float>(), v.size() > 2 ? v[2].get<float>() : 0.f};
  });
  vec("scale", 2, [&](const Json& v) {
    o.scale = {v[0].get<float>(), v[1].get<float>(), v.size() > 2 ? v[2].get<float>() : 1.f};
  });
  o.rotation = j.value("rotation", o.rotation);
  if (j.contains("sprite")) {
    o.sprite = refs.sprite(j["sprite"], at(where, "sprite"));
    // A null sprite therefore also turns the picture off.
    o.hasSprite = !o.sprite.empty();
  }
  o.flipX = j.value("flip", o.flipX);
  // The range test keeps j.value from converting a number that does not fit an int; the old order
  // stays when it fails.
  if (j.contains("order") && !isWhole(j["order"], -1e9, 1e9))
    refs.fail(at(where, "order") + ": expected a whole number");
  else
    o.order = j.value("order", o.order);
  // Splits two kinds of mistake. [300, 0, 0] is a list of numbers outside the range and is
  // reported here; [1, 2] goes on to vec, which reports the missing number. The conversion to int
  // thus only sees values from 0 to 255.
  if (j.contains("color") && isNumberArray(j["color"], 3) && !isColor(j["color"]))
    refs.fail(at(where, "color") + ": expected 3 whole numbers from 0 to 255");
  else
    vec("color", 3, [&](const Json& v) {
      o.color = rt::rgb255(v[0].get<int>(), v[1].get<int>(), v[2].get<int>(), o.color.a);
    });
  // Comes after the colour, which passes the old alpha through, so the two keys work alone or
  // together.
  o.color.a = j.value("alpha", o.color.a);
  if (j.contains("material"))
    o.material = j["material"] == "white" ? rt::Material::FlashWhite : rt::Material::Normal;
  o.fill = j.value("fill", o.fill);
  // The key alone gives the object a body. A size or offset that is not at least two numbers is
  // passed over, and the default stays.
  if (j.contains("body")) {
    const Json& b = j["body"];
    o.hasBody = true;
    if (b.contains("size") && isNumberArray(b["size"], 2))
      o.body.size = {b["size"][0].get<float>(), b["size"][1].get<float>()};
    if (b.contains("offset") && isNumberArray(b["offset"], 2))
      o.body.offset = {b["offset"][0].get<float>(), b["offset"][1].get<float>()};
    o.body.dynamic = b.value("dynamic", false);
  }
  vec("anchor", 2, [&](const Json& v) { o.rect.anchor = {v[0].get<float>(), v[1].get<float>()}; });
  vec("size", 2, [&](const Json& v) { o.rect.size = {v[0].get<float>(), v[1].get<float>()}; });
  o.rect.stretch = j.value("stretch", o.rect.stretch);
  if (j.contains("label")) readFields(j["label"], o.add<rt::Label>(), refs, at(where, "label"));
  return refs.error().empty();
}

namespace {

// Adds the parts of an object that name other objects: buttons, scroll views, components.
void attachParts(const Json& j, rt::SceneObject& o, SceneRefs& refs, const std::string& where) {
  if (j.contains("button")) readFields(j["button"], o.add<rt::Button>(), refs, at(where, "button"));
  if (j.contains("scrollview")) {
    auto& sv = o.add<rt::ScrollView>();
    // Relies on rect.size, so readObject must have run on this object before.
    sv.viewportHeight = o.rect.size.y;  // unless the file says otherwise
    readFields(j["scrollview"], sv, refs, at(where, "scrollview"));
  }
  if (j.contains("components")) {
    const Json& cs = j["components"];
    if (!cs.is_object()) {
      refs.fail(at(where, "components") + ": expected {\"TypeName\": {fields}}");
      return;
    }
    for (auto it = cs.begin(); it != cs.end(); ++it) {
      auto c = makeComponent(it.key(), it.value(), refs, at(where, "components." + it.key()));
      // A component that could not be made is left out, so the list holds no null entries.
      if (c) o.components.emplace_back(std::move(c));
    }
  }
}

// Numbers the objects parent first, then each child with its whole subtree. A root with children B
// and D, where B holds C, gives root 0, B 1, C 2, D 3. Unnamed objects use up a number too, and of
// two equal names the first keeps its place.
void collectNames(const Json& j, std::map<std::string, std::uint32_t>& names, std::uint32_t& n) {
  if (j.contains("name") && j["name"].is_string()) names.emplace(j["name"].get<std::string>(), n);
  ++n;
  if (j.contains("children") && j["children"].is_array())
    for (const Json& c : j["children"]) collectNames(c, names, n);
}

// One pass is enough here, unlike for scenes: collectNames has numbered the whole tree beforehand,
// so a part may name an object that is read later. Reading stops at the first object that leaves
// an error.
bool readTemplate(const Json& j, rt::Template& t, SceneRefs& refs, const std::string& where) {
  if (!readObject(j, t.object, refs, where)) return false;
  attachParts(j, t.object, refs, where);
  if (j.contains("children")) {
    const Json& ch = j["children"];
    for (std::size_t i = 0; i < ch.size(); ++i) {
      t.children.emplace_back();
      if (!readTemplate(ch[i], t.children.back(), refs,
                        where + ".children[" + std::to_string(i) + "]"))
        return false;
    }
  }
  return refs.error().empty();
}

}  // namespace

namespace {

bool readTemplatesOrThrow(const Json& doc, const std::string& file, rt::Assets& assets,
                          std::string& error) {
  if (!doc.is_object()) {
    error = file + ": expected {\"TemplateName\": object, ...}";
    return false;
  }
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    if (it.key().rfind("//", 0) == 0) continue;  // a comment entry
    // Names are collected afresh for each template, so a reference can only reach objects of the
    // same template.
    std::map<std::string, std::uint32_t> names;
    std::uint32_t n = 0;
    collectNames(it.value(), names, n);
    SceneRefs refs(assets, [&](const std::string& name) {
      auto f = names.find(name);
      return f == names.end() ? rt::ObjectId{} : rt::templateLocal(f->second);
    });
    rt::Template t;
    if (!readTemplate(it.value(), t, refs, file + ": " + it.key())) {
      error = refs.error();
      return false;
    }
    // A template whose root has no name goes by its key in the file.
    if (t.object.name.empty()) t.object.name = it.key();
    // Stored one at a time: if a later template fails, those before it are already in the assets.
    // A key that exists is replaced.
    assets.templates[it.key()] = std::move(t);
  }
  return true;
}

}  // namespace

// A value of the wrong kind ("active": [1]) makes the JSON library throw; it is a broken file
// like any other, reported with its name.
bool readTemplates(const Json& doc, const std::string& file, rt::Assets& assets,
                   std::string& error) {
  try {
    return readTemplatesOrThrow(doc, file, assets, error);
  } catch (const Json::exception& e) {
    error = file + ": " + e.what();
    return false;
  }
}

namespace {

// Objects of the scene being built: the ones the current load step creates belong to it.
rt::ObjectId findInLoadingScene(const rt::World& w, const std::string& name) {
  // While a scene is built its objects carry the number after the world's current one. Without
  // this test an object of the same name from the scene before could be found.
  for (rt::ObjectId id : w.objects()) {
    const rt::SceneObject* o = w.get(id);
    if (o->scene == w.sceneNumber() + 1 && o->name == name) return id;
  }
  return {};
}

// The first of two passes: creates the objects with their plain values. The parent is created
// before its children because they need its id. Problems are left in refs for the caller to look
// at.
void createTree(rt::World& w, const Json& j, rt::ObjectId parent, SceneRefs& refs,
                const std::string& where) {
  rt::SceneObject o;
  readObject(j, o, refs, where);
  rt::ObjectId id = w.create(std::move(o), parent);
  // The object with this key becomes the world's camera, and the last one read wins. An absent or
  // invalid background leaves the world's colour as it is.
  if (j.contains("camera")) {
    const Json& c = j["camera"];
    w.camera().object = id;
    w.camera().orthographicSize = c.value("size", 6.0f);
    if (c.contains("background") && isColor(c["background"]))
      w.camera().background =
          rt::rgb255(c["background"][0].get<int>(), c["background"][1].get<int>(),
                     c["background"][2].get<int>());
  }
  if (j.contains("children"))
    for (std::size_t i = 0; i < j["children"].size(); ++i)
      createTree(w, j["children"][i], id, refs, where + ".children[" + std::to_string(i) + "]");
}

using Finder = std::function<rt::ObjectId(const std::string&)>;

// The second pass, run when all objects exist, so a button or component may name one that comes
// later in the file. Each object is found again by its name, which is why checkScene insists on
// unique names.
void attachTree(rt::World& w, const Json& j, SceneRefs& refs, const std::string& where,
                const Finder& find) {
  rt::ObjectId id = find(j.value("name", ""));
  if (rt::SceneObject* o = w.get(id)) attachParts(j, *o, refs, where);
  if (j.contains("children"))
    for (std::size_t i = 0; i < j["children"].size(); ++i)
      attachTree(w, j["children"][i], refs, where + ".children[" + std::to_string(i) + "]", find);
}

// Checks a scene document by building it once in a scratch world, so that a broken scene file
// stops the game at start with a message, not half-way through loading.
bool checkScene(const Json& doc, const std::string& file, const rt::Assets& assets,
                std::string& error) {
  // Counts each name. The old count is tested, so the first use sees 0 and passes, and the second
  // sees 1 and is reported.
  std::map<std::string, int> seen;
  std::function<void(const Json&)> names = [&](const Json& j) {
    if (!j.contains("name") || !j["name"].is_string()) {
      if (error.empty()) error = file + ": every scene object needs a name";
      return;
    }
    if (seen[j["name"].get<std::string>()]++ && error.empty())
      error = file + ": two objects named \"" + j["name"].get<std::string>() + "\"";
    if (j.contains("children"))
      for (const Json& c : j["children"]) names(c);
  };
  for (const Json& j : doc["objects"]) names(j);
  // Stops before building, since the second pass could not tell two objects of one name apart. An
  // error text already set by the caller would end the check here too, so it must be empty on
  // entry.
  if (!error.empty()) return false;
  // The scratch world gets its own copy of the assets, so building in it cannot alter the real
  // ones.
  auto scratch = std::make_shared<rt::Assets>(assets);
  rt::World w(scratch);
  Finder find = [&](const std::string& n) { return w.find(n); };
  SceneRefs refs(assets, find);
  // The same two passes as in the stored recipe: create everything, then attach. If the recipe's
  // order changes, this check has to change with it.
  for (std::size_t i = 0; i < doc["objects"].size(); ++i)
    createTree(w, doc["objects"][i], {}, refs, file + ": objects[" + std::to_string(i) + "]");
  for (std::size_t i = 0; i < doc["objects"].size(); ++i)
    attachTree(w, doc["objects"][i], refs, file + ": objects[" + std::to_string(i) + "]", find);
  error = refs.error();
  return error.empty();
}

}  // namespace

// Nothing is built in the real world here. A document that passes the check becomes a recipe: one
// step for each top-level object, then one that attaches the parts. The recipe is stored last, so
// a broken file leaves the assets as they were.
bool readScene(const Json& doc, const std::string& file, rt::Assets& assets,
               const std::string& sceneName, std::string& error) {
  if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
    error = file + ": expected {\"objects\": [...]}";
    return false;
  }
  // The check builds the scene once, so a value of the wrong kind throws here and not while
  // the scene loads.
  try {
    if (!checkScene(doc, file, assets, error)) return false;
  } catch (const Json::exception& e) {
    error = file + ": " + e.what();
    return false;
  }
  auto shared = std::make_shared<const Json>(doc);  // immutable: shared by every load
  rt::SceneRecipe recipe;
  // The steps run after this function has returned, so they hold the document, the index and the
  // file name by value.
  for (std::size_t i = 0; i < doc["objects"].size(); ++i)
    recipe.steps.push_back([shared, i, file](rt::World& w) {
      SceneRefs refs(w.assets(), [&](const std::string& n) { return findInLoadingScene(w, n); });
      createTree(w, (*shared)["objects"][i], {}, refs, file);
    });
  // Must remain the last step, because parts may name objects from any of the steps before it.
  // Errors gathered in refs are not read here; the check has already built the same document.
  recipe.steps.push_back([shared, file](rt::World& w) {
    Finder find = [&](const std::string& n) { return findInLoadingScene(w, n); };
    SceneRefs refs(w.assets(), find);
    for (const Json& j : (*shared)["objects"]) attachTree(w, j, refs, file, find);
  });
  assets.scenes[sceneName] = std::move(recipe);
  return true;
}

}  // namespace game
