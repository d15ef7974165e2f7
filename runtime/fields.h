// A component's fields, listed once. A component class with fields gives itself
//
//   template <class Self, class Visitor> static void visitFields(Self& c, Visitor&& v)
//
// which calls v(name, field, use) for each field in declared order (Self is the class, const or
// not). That one list drives everything that reads fields by name or by kind: the dump
// (ComponentOf::fields, through a FieldWriter), the scene reader (the kScene ones,
// assembly/component_fields.cpp), the id remap after a template is instantiated (every object
// handle, found by its type) and the solver's state key (the kKey ones, through a KeyWriter). A
// field added to the class and to its list reaches all four.
//
// A list may also hand over a value made for the occasion (a count, a flag worked out from
// other fields) in place of a field; such an entry can only be dumped.
#pragma once

#include <array>
#include <charconv>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "runtime/math.h"
#include "runtime/object_id.h"
#include "runtime/sprite_ref.h"

namespace rt {

// How a field of a list is treated; a field may be several of these or none (kept only for
// copies of the world, as every field is).
enum FieldUse : unsigned {
  kDump = 1,   // shown in the dump, under its name
  kScene = 2,  // a scene file may set it, under its name
  kKey = 4,    // play state: two worlds that differ in it are two positions to the solver
  kClips = 8,  // with kScene: a list of clips, named in the scene file (else a list of numbers)
};

// Where the dump's JSON writer (runtime/dump.cpp) takes a component's fields; the interface keeps
// JSON out of every component's header.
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

// The state key's text: each play-state field as its name and a whole number, space after. Not
// virtual: the solver writes a key for every position it meets.
class KeyWriter {
 public:
  explicit KeyWriter(std::string& out) : out_(out) {}
  void field(const char* name, long v) {
    char digits[24];
    out_ += name;
    out_.append(digits, static_cast<std::size_t>(
                            std::to_chars(digits, digits + sizeof digits, v).ptr - digits));
    out_ += ' ';
  }

 private:
  std::string& out_;
};

// ---- how each kind of field is dumped, remapped and keyed. Overloads for a game's own types
// sit beside those types (found by argument-dependent lookup).

// A kind the writer does not know can be in a list, but not dumped.
template <class T>
void dumpField(FieldWriter& out, const char* name, const T& v) {
  if constexpr (requires { out.field(name, v); })
    out.field(name, v);
  else
    throw std::logic_error(std::string("field ") + name + " is dumped but has no dump form");
}
template <std::size_t N>
void dumpField(FieldWriter& out, const char* name, const std::array<bool, N>& a) {
  out.field(name, std::vector<bool>(a.begin(), a.end()));
}

// A list that the dump shows by its count only (a scene file sets it whole).
template <class V>
struct Counted {
  V& items;
};
template <class V>
Counted<V> counted(V& items) {
  return {items};
}
template <class V>
void dumpField(FieldWriter& out, const char* name, const Counted<V>& c) {
  out.field(name, static_cast<int>(c.items.size()));
}

using IdMap = std::function<ObjectId(ObjectId)>;
template <class T>
void remapField(T&, const IdMap&) {}  // holds no object
inline void remapField(ObjectId& id, const IdMap& map) {
  id = map(id);
}
inline void remapField(std::vector<ObjectId>& ids, const IdMap& map) {
  for (ObjectId& id : ids) id = map(id);
}
template <std::size_t N>
void remapField(std::array<ObjectId, N>& ids, const IdMap& map) {
  for (ObjectId& id : ids) id = map(id);
}

inline void keyField(KeyWriter& k, const char* name, bool v) {
  k.field(name, v);
}
inline void keyField(KeyWriter& k, const char* name, int v) {
  k.field(name, v);
}
inline void keyField(KeyWriter& k, const char* name, float v) {  // to the hundredth
  k.field(name, std::lround(v * 100.0f));
}
template <std::size_t N>
void keyField(KeyWriter& k, const char* name, const std::array<bool, N>& a) {
  long bits = 0;
  for (std::size_t i = 0; i < N; ++i) bits |= long(a[i]) << i;
  k.field(name, bits);
}
// Anything else has no key form: an object handle names a slot, which differs between copies
// that are the same position; key what it stands for instead.
template <class T>
void keyField(KeyWriter&, const char* name, const T&) {
  throw std::logic_error(std::string("field ") + name + " is play state but has no key form");
}

// Whether class C lists its fields.
template <class C>
concept HasFieldList = requires(C& c) {
  C::visitFields(c, [](const char*, auto&&, unsigned) {});
};

}  // namespace rt
