// Operations as values. A component class with operations lists them once, with
// NC_OPERATIONS(Class, LIST) where LIST(X) names each as X(Name): that gives the class its
// `enum class Op`, its name table `kOpNames` in the same order (the names scene files and dumps
// use), and ties Op to the class. An rt::Operation is made only from such an enum value, so a
// call, a button or a timed step can only name an operation its class has.
#pragma once

#include <cstdint>
#include <iterator>
#include <string_view>
#include <type_traits>

#include "runtime/fields.h"

namespace rt {

// One address per class, for telling classes apart without RTTI.
template <class T>
inline constexpr char kKindOf = 0;
template <class T>
constexpr const void* kindOf() {
  return &kKindOf<T>;
}

// The component class whose operations the enum E lists (found through the class's own
// operationsOf, which NC_OPERATIONS declares).
template <class E>
using OperationsOwner = std::remove_pointer_t<decltype(operationsOf(E{}))>;

class Operation {
 public:
  constexpr Operation() = default;
  template <class E, class C = OperationsOwner<E>>
  constexpr Operation(E op)  // NOLINT: every operation enum turns into an Operation
      : kind_(kindOf<C>()),
        index_(static_cast<std::uint16_t>(op)),
        name_(C::kOpNames[index_]),
        component_(C::kTypeName) {}

  // The operation of class C named `name` in its table; none when it has no such operation.
  template <class C>
  static Operation named(std::string_view name) {
    for (std::size_t i = 0; i < std::size(C::kOpNames); ++i)
      if (name == C::kOpNames[i]) return Operation(static_cast<typename C::Op>(i));
    return {};
  }

  explicit operator bool() const { return kind_ != nullptr; }
  bool operator==(const Operation& o) const { return kind_ == o.kind_ && index_ == o.index_; }
  const void* kind() const { return kind_; }
  std::uint16_t index() const { return index_; }
  // As scene files and dumps write it ("" for none), and the class's name.
  const char* name() const { return name_; }
  const char* component() const { return component_; }

 private:
  const void* kind_ = nullptr;
  std::uint16_t index_ = 0;
  const char* name_ = "";
  const char* component_ = "";
};

// An operation field as a field list (runtime/fields.h) hands it over, with the class whose
// operations it may name: a scene file names it from C's table. O is Operation or const
// Operation.
template <class C, class O>
struct OperationField {
  O& op;
};
template <class C, class O>
OperationField<C, O> operationOf(O& op) {
  return {op};
}

// An operation is dumped by its name.
inline void dumpField(FieldWriter& out, const char* name, const Operation& op) {
  out.field(name, op.name());
}
template <class C, class O>
void dumpField(FieldWriter& out, const char* name, const OperationField<C, O>& f) {
  out.field(name, f.op.name());
}

}  // namespace rt

#define NC_OP_ENUMERATOR(name) name,
#define NC_OP_NAME(name) #name,
// Inside the class body: the enum, its names and the tie to the class, from one list.
#define NC_OPERATIONS(Class, LIST)                              \
  enum class Op : std::uint16_t { LIST(NC_OP_ENUMERATOR) };     \
  static constexpr const char* kOpNames[] = {LIST(NC_OP_NAME)}; \
  friend constexpr Class* operationsOf(Op) {                    \
    return nullptr;                                             \
  }
