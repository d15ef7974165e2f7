// FieldWriter: how a component lists its fields, under their own names, for the JSON dump.
#pragma once

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "runtime/math.h"
#include "runtime/object_id.h"
#include "runtime/sprite_ref.h"

namespace rt {

struct Assets;

class FieldWriter {
 public:
  FieldWriter(nlohmann::ordered_json& out, const Assets& assets) : out_(out), assets_(assets) {}

  void field(const char* name, bool v) { out_[name] = v; }
  void field(const char* name, int v) { out_[name] = v; }
  // Floats are rounded to 6 places so that 0.3f reads 0.3 and dumps compare cleanly.
  void field(const char* name, float v) { out_[name] = std::round(double(v) * 1e6) / 1e6; }
  void field(const char* name, double v) { out_[name] = std::round(v * 1e6) / 1e6; }
  void field(const char* name, const std::string& v) { out_[name] = v; }
  void field(const char* name, const char* v) { out_[name] = v; }
  void field(const char* name, Vec2 v) { out_[name] = {v.x, v.y}; }
  void field(const char* name, Vec3 v) { out_[name] = {v.x, v.y, v.z}; }
  void field(const char* name, const std::vector<bool>& v) { out_[name] = v; }
  void field(const char* name, const std::vector<int>& v) { out_[name] = v; }
  void field(const char* name, ObjectId v);  // an id, or null for none
  void field(const char* name, const std::vector<ObjectId>& v);
  void field(const char* name, SpriteRef v);  // "table/index" or the picture's name
  void field(const char* name, const std::vector<SpriteRef>& v);

 private:
  nlohmann::ordered_json& out_;
  const Assets& assets_;
};

// The dump's number for an object: its slot index, stable for the object's life.
inline nlohmann::ordered_json idJson(ObjectId id) {
  return id.valid() ? nlohmann::ordered_json(id.index) : nlohmann::ordered_json(nullptr);
}

}  // namespace rt
