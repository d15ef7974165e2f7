// Scene objects are named by index and generation. A destroyed object's slot may be reused, but
// its old id then resolves to nothing, so a kept id can never reach the wrong object.
#pragma once

#include <cstdint>

namespace rt {

struct ObjectId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0 means "no object"

  bool valid() const { return generation != 0; }
  explicit operator bool() const { return valid(); }
  friend bool operator==(ObjectId a, ObjectId b) {
    return a.index == b.index && a.generation == b.generation;
  }
  friend bool operator!=(ObjectId a, ObjectId b) { return !(a == b); }
  friend bool operator<(ObjectId a, ObjectId b) {
    return a.index != b.index ? a.index < b.index : a.generation < b.generation;
  }
};

// Ids inside a template, standing for "the template's n-th object" until it is instantiated.
constexpr std::uint32_t kTemplateLocal = 0xFFFFFFFFu;
constexpr ObjectId templateLocal(std::uint32_t n) {
  return ObjectId{n, kTemplateLocal};
}
constexpr bool isTemplateLocal(ObjectId id) {
  return id.generation == kTemplateLocal;
}

}  // namespace rt
