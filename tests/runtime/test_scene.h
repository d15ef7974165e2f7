// A small recording component and helpers for driving a world frame by frame in tests.
#pragma once

#include <string>
#include <vector>

#include "runtime/world.h"

namespace testing_scene {

// The operations the tests schedule and press; each only leaves its name in the log.
// clang-format off
#define NC_RECORDER_OPERATIONS(X)                                                              \
  X(late) X(first) X(second) X(third) X(x) X(y) X(now) X(one) X(two) X(never) X(tick) X(ok)    \
  X(off) X(below) X(above) X(mid) X(up) X(right) X(far) X(dead)
// clang-format on

// Records every call and trigger notice it receives as a line of text.
class Recorder : public rt::ComponentOf<Recorder> {
 public:
  static constexpr const char* kTypeName = "Recorder";
  NC_OPERATIONS(Recorder, NC_RECORDER_OPERATIONS)
  std::vector<std::string>* log = nullptr;  // shared by the test; not part of a copied game
  std::string label;
  int calls = 0;

  void run(rt::World& w, rt::ObjectId, Op op, const rt::CallArgs&) {
    ++calls;
    if (log) log->push_back(label + ":" + rt::Operation(op).name() + "@" + std::to_string(w.now()));
  }
  void onTriggerEnter(rt::World& w, rt::ObjectId, rt::ObjectId other) override {
    note(w, "enter", other);
  }
  void onTriggerStay(rt::World& w, rt::ObjectId, rt::ObjectId other) override {
    note(w, "stay", other);
  }
  void onTriggerExit(rt::World& w, rt::ObjectId, rt::ObjectId other) override {
    note(w, "exit", other);
  }
  void fields(rt::FieldWriter& f) const override {
    f.field("label", label);
    f.field("calls", calls);
  }

 private:
  void note(rt::World& w, const char* what, rt::ObjectId other) {
    if (!log) return;
    log->push_back(label + ":" + what + ":" + w.get(other)->name + "@" +
                   std::to_string(w.physicsTime()));
  }
};

inline rt::ObjectId addObject(rt::World& w, const std::string& name, rt::Vec3 pos,
                              std::vector<std::string>* log = nullptr, bool body = false,
                              bool dynamic = false) {
  rt::SceneObject o;
  o.name = name;
  o.position = pos;
  o.hasBody = body;
  o.body.dynamic = dynamic;
  auto& r = o.add<Recorder>();
  r.log = log;
  r.label = name;
  return w.create(std::move(o));
}

// Advances the world by whole 60 Hz frames.
inline void frames(rt::World& w, int n) {
  for (int i = 0; i < n; ++i) w.frame(rt::kHeadlessFrame, {});
}

inline void seconds(rt::World& w, double s) {
  frames(w, static_cast<int>(std::ceil(s * 60 - 1e-9)));
}

}  // namespace testing_scene
