// The JSON dump. Keys and their meaning are relied on by tests and tools: add, never rename.
#include "runtime/dump.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "runtime/world.h"

namespace rt {

namespace {

using Json = nlohmann::ordered_json;

// Rounds away float noise so dumps compare cleanly and stay short.
double tidy(double v) {
  double r = std::round(v * 10000.0) / 10000.0;
  return r == 0 ? 0.0 : r;
}

// The dump's number for an object: its slot index, stable for the object's life.
Json idJson(ObjectId id) {
  return id.valid() ? Json(id.index) : Json(nullptr);
}

// A component's fields as a JSON object.
class JsonFields final : public FieldWriter {
 public:
  JsonFields(Json& out, const Assets& assets) : out_(out), assets_(assets) {}

  void field(const char* name, bool v) override { out_[name] = v; }
  void field(const char* name, int v) override { out_[name] = v; }
  // Floats are rounded to 6 places so that 0.3f reads 0.3 and dumps compare cleanly.
  void field(const char* name, float v) override { out_[name] = std::round(double(v) * 1e6) / 1e6; }
  void field(const char* name, double v) override { out_[name] = std::round(v * 1e6) / 1e6; }
  void field(const char* name, const std::string& v) override { out_[name] = v; }
  void field(const char* name, const char* v) override { out_[name] = v; }
  void field(const char* name, Vec2 v) override { out_[name] = {v.x, v.y}; }
  void field(const char* name, Vec3 v) override { out_[name] = {v.x, v.y, v.z}; }
  void field(const char* name, const std::vector<bool>& v) override { out_[name] = v; }
  void field(const char* name, const std::vector<int>& v) override { out_[name] = v; }
  void field(const char* name, ObjectId v) override { out_[name] = idJson(v); }
  void field(const char* name, const std::vector<ObjectId>& v) override {
    Json arr = Json::array();
    for (ObjectId id : v) arr.push_back(idJson(id));
    out_[name] = arr;
  }
  void field(const char* name, SpriteRef v) override { out_[name] = sprite(v); }
  void field(const char* name, const std::vector<SpriteRef>& v) override {
    Json arr = Json::array();
    for (SpriteRef s : v) arr.push_back(sprite(s));
    out_[name] = arr;
  }

 private:
  // "table/index" or the picture's name; null for none.
  Json sprite(SpriteRef s) const { return s.empty() ? Json(nullptr) : Json(assets_.spriteName(s)); }

  Json& out_;
  const Assets& assets_;
};

Json componentFields(const World& w, const Component& c) {
  Json out = Json::object();
  JsonFields fw(out, w.assets());
  c.fields(fw);
  return out;
}

}  // namespace

std::string dumpWorld(const World& w, const DumpExtras& extras) {
  Json d = Json::object();
  d["time"] = tidy(w.sceneTime());
  d["scene"] = w.sceneName();

  Json controller = Json::object();
  if (const SceneObject* o = w.get(w.controller()))
    if (const Component* c = o->findKind(w.controllerKind())) controller = componentFields(w, *c);
  d["controller"] = controller;

  Json objects = Json::array();
  Json views = Json::array();
  Json labels = Json::object();
  for (ObjectId id : w.objects()) {
    const SceneObject* o = w.get(id);
    Json j = Json::object();
    j["id"] = id.index;
    j["name"] = o->name;
    j["tag"] = o->tag;
    j["active"] = w.activeInHierarchy(id);
    Vec3 p = w.worldPosition(id);
    j["x"] = tidy(p.x);
    j["y"] = tidy(p.y);
    j["sx"] = tidy(o->scale.x);
    j["sy"] = tidy(o->scale.y);
    j["rot"] = tidy(o->rotation);
    j["sprite"] = o->hasSprite ? Json(w.assets().spriteName(o->sprite)) : Json(nullptr);
    j["flip"] = o->flipX;
    j["alpha"] = tidy(o->color.a);
    j["order"] = o->order;
    if (o->material == Material::FlashWhite) j["material"] = "white";
    if (o->parent) j["parent"] = o->parent.index;
    if (!o->templateName.empty()) j["template"] = o->templateName;
    Json comps = Json::object();
    for (const auto& c : o->components) comps[c->typeName()] = componentFields(w, *c);
    j["components"] = comps;
    objects.push_back(j);
    if (o->view && w.activeInHierarchy(id)) views.push_back(o->name);
    if (const Label* l = o->get<Label>()) labels[o->name] = l->text;
  }
  d["objects"] = objects;
  d["views"] = views;
  d["labels"] = labels;
  d["sounds"] = extras.sounds;
  d["music"] = extras.music;
  d["urls"] = extras.urls;
  d["copies"] = extras.copies;

  Vec3 c = w.cameraPosition();
  Color bg = w.camera().background;
  d["camera"] = {
      {"x", tidy(c.x)},
      {"y", tidy(c.y)},
      {"size", tidy(w.camera().orthographicSize)},
      {"bg", {std::lround(bg.r * 255), std::lround(bg.g * 255), std::lround(bg.b * 255)}}};
  // The store's keys are sorted and unique already: appended as they come, without the
  // ordered object's search for each key (which made a dump quadratic in the keys).
  Json settings = Json::object();
  auto& pairs = static_cast<Json::object_t::Container&>(settings.get_ref<Json::object_t&>());
  pairs.reserve(w.settings().values().size());
  for (const auto& [k, v] : w.settings().values()) pairs.emplace_back(k, v);
  d["settings"] = std::move(settings);
  Json documents = Json::object();
  for (const auto& [name, text] : w.documents().all()) documents[name] = *text;
  d["documents"] = std::move(documents);
  return d.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace rt
