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

}  // namespace rt
