// Component: behaviour attached to a scene object. The runtime calls a component at fixed
// moments (start, every frame, on trigger overlaps), and runs its operations (runtime/operation.h)
// from buttons, delayed calls and timed sequences.
// Components are values: cloning one copies all its fields, which is how a World copies itself.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>

#include "runtime/fields.h"
#include "runtime/object_id.h"
#include "runtime/operation.h"

namespace rt {

class World;

// Arguments a delayed call or timed-sequence step may carry (a scene object and a number).
struct CallArgs {
  ObjectId object;
  double number = 0;
};

class Component {
 public:
  virtual ~Component() = default;
  virtual std::unique_ptr<Component> clone() const = 0;
  // The class name, as scene files and the dump write it ("GameScript").
  virtual const char* typeName() const = 0;

  // Runs once, in the first frame after the object was created (before that frame's update).
  virtual void start(World&, ObjectId /*self*/) {}
  // Runs every frame while the object is active, with the frame's elapsed seconds.
  virtual void update(World&, ObjectId /*self*/, float /*dt*/) {}
  // Whether update() would change nothing now (read through a const world). The update pass then
  // passes over it without handing its object out for writing, so copies of the world go on
  // sharing the object. Must be exact: true only where update() would do nothing at all.
  virtual bool idle(const World&, ObjectId /*self*/) const { return false; }
  // Runs operation number `op` of this class (its Op enum); ComponentOf passes it to run().
  virtual void perform(World&, ObjectId /*self*/, std::uint16_t /*op*/, const CallArgs&) {}
  // Trigger notices, delivered on the fixed physics step.
  virtual void onTriggerEnter(World&, ObjectId /*self*/, ObjectId /*other*/) {}
  virtual void onTriggerStay(World&, ObjectId /*self*/, ObjectId /*other*/) {}
  virtual void onTriggerExit(World&, ObjectId /*self*/, ObjectId /*other*/) {}
  // The UI's current selection moved onto or off this object.
  virtual void onSelect(World&, ObjectId /*self*/) {}
  virtual void onDeselect(World&, ObjectId /*self*/) {}
  // After instantiation from a template: turns template-local ids held in fields into real ids.
  virtual void remapIds(const IdMap& /*map*/) {}
  // Lists the component's fields under their own names, for the dump.
  virtual void fields(FieldWriter&) const {}
  // Writes the component's play state, for the solver's state key.
  virtual void key(KeyWriter&) const {}

  bool started = false;
  // Which class this is, for finding a component by type without a dynamic_cast: one address
  // per class (kindOf), set by ComponentOf; null for a class made some other way.
  const void* kind_ = nullptr;
  // Whether update() does anything: false for a class that keeps Component's empty one, so the
  // update pass can pass over objects whose components are all started and have no update.
  bool updates_ = true;
  bool starts_ = true;  // the same for start(): a component with neither needs no visit at all
  // The same for the trigger notices: a class that keeps an empty one is not told, so its object
  // is not handed out for writing (and unshared from the world's copies) for nothing.
  bool entersTrigger_ = true, staysTrigger_ = true, exitsTrigger_ = true;
};

// Supplies clone() and typeName() for a component class, and for one with operations
// (NC_OPERATIONS) passes each to its `void run(World&, ObjectId self, Op, const CallArgs&)`.
template <class Derived>
class ComponentOf : public Component {
 public:
  ComponentOf() {
    kind_ = kindOf<Derived>();
    updates_ =
        !std::is_same_v<decltype(&Derived::update), void (Component::*)(World&, ObjectId, float)>;
    starts_ = !std::is_same_v<decltype(&Derived::start), void (Component::*)(World&, ObjectId)>;
    using Notice = void (Component::*)(World&, ObjectId, ObjectId);
    entersTrigger_ = !std::is_same_v<decltype(&Derived::onTriggerEnter), Notice>;
    staysTrigger_ = !std::is_same_v<decltype(&Derived::onTriggerStay), Notice>;
    exitsTrigger_ = !std::is_same_v<decltype(&Derived::onTriggerExit), Notice>;
  }
  std::unique_ptr<Component> clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
  const char* typeName() const override { return Derived::kTypeName; }
  void perform(World& w, ObjectId self, std::uint16_t op, const CallArgs& args) override {
    if constexpr (requires { typename Derived::Op; })
      static_cast<Derived*>(this)->run(w, self, static_cast<typename Derived::Op>(op), args);
  }
  // The dump, the remap and the key, each from the class's field list (runtime/fields.h).
  void remapIds(const IdMap& map) override {
    if constexpr (HasFieldList<Derived>)
      Derived::visitFields(static_cast<Derived&>(*this),
                           [&](const char*, auto&& v, unsigned) { remapField(v, map); });
  }
  void fields(FieldWriter& out) const override {
    if constexpr (HasFieldList<Derived>)
      Derived::visitFields(static_cast<const Derived&>(*this),
                           [&](const char* name, const auto& v, unsigned use) {
                             if (use & kDump) dumpField(out, name, v);
                           });
  }
  void key(KeyWriter& k) const override {
    if constexpr (HasFieldList<Derived>)
      Derived::visitFields(static_cast<const Derived&>(*this),
                           [&](const char* name, const auto& v, unsigned use) {
                             if (use & kKey) keyField(k, name, v);
                           });
  }
};

// An owning pointer that copies its component when copied, so objects stay values.
class ComponentPtr {
 public:
  ComponentPtr() = default;
  explicit ComponentPtr(std::unique_ptr<Component> p) : p_(std::move(p)) {}
  ComponentPtr(const ComponentPtr& o) : p_(o.p_ ? o.p_->clone() : nullptr) {}
  ComponentPtr(ComponentPtr&&) noexcept = default;
  ComponentPtr& operator=(const ComponentPtr& o) {
    if (this != &o) p_ = o.p_ ? o.p_->clone() : nullptr;
    return *this;
  }
  ComponentPtr& operator=(ComponentPtr&&) noexcept = default;
  // A const pointer gives a const component: a world shares its objects between its copies,
  // so what is reached for reading must not be written to.
  Component* get() { return p_.get(); }
  const Component* get() const { return p_.get(); }
  Component* operator->() { return p_.get(); }
  const Component* operator->() const { return p_.get(); }
  Component& operator*() { return *p_; }
  const Component& operator*() const { return *p_; }

 private:
  std::unique_ptr<Component> p_;
};

}  // namespace rt
