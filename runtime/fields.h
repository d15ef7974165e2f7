// FieldWriter: how a component lists its fields, under their own names. The dump's JSON writer
// (runtime/dump.cpp) is one; the interface keeps JSON out of every component's header.
#pragma once

#include <string>
#include <vector>

#include "runtime/math.h"
#include "runtime/object_id.h"
#include "runtime/sprite_ref.h"

namespace rt {

// What a component's one list of its fields (a visitor over them, as EnemyScript::visitFields)
// says of each: every field is dumped; one a scene file may set is also kFromScene.
inline constexpr unsigned kDumpOnly = 0, kFromScene = 1;

class FieldWriter {
 public:
  virtual ~FieldWriter() = default;

  virtual void field(const char* name, bool v) = 0;
  virtual void field(const char* name, int v) = 0;
  virtual void field(const char* name, float v) = 0;
  virtual void field(const char* name, double v) = 0;
  virtual void field(const char* name, const std::string& v) = 0;
  virtual void field(const char* name, const char* v) = 0;
  virtual void field(const char* name, Vec2 v) = 0;
  virtual void field(const char* name, Vec3 v) = 0;
  virtual void field(const char* name, const std::vector<bool>& v) = 0;
  virtual void field(const char* name, const std::vector<int>& v) = 0;
  virtual void field(const char* name, ObjectId v) = 0;  // an id, or none
  virtual void field(const char* name, const std::vector<ObjectId>& v) = 0;
  virtual void field(const char* name, SpriteRef v) = 0;  // a picture, or none
  virtual void field(const char* name, const std::vector<SpriteRef>& v) = 0;

 protected:
  FieldWriter() = default;
  FieldWriter(const FieldWriter&) = default;
  FieldWriter& operator=(const FieldWriter&) = default;
};

}  // namespace rt
