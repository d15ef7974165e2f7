// SwipeDetector: turns finger movement into swipes. A swipe is recognised while the finger is
// still moving, as soon as it has moved more than minDistanceForSwipe pixels along either axis
// from where it went down; each touch yields at most one.
#pragma once

#include <type_traits>
#include <vector>

#include "runtime/world.h"

namespace game {

enum class SwipeDirection { Up = 0, Down = 1, Left = 2, Right = 3 };
const char* swipeDirectionName(SwipeDirection d);

struct SwipeData {
  rt::Vec2 StartPosition;
  rt::Vec2 EndPosition;
  SwipeDirection Direction = SwipeDirection::Up;
};

// Listeners of a swipe implement this next to their component's other hooks.
class SwipeListener {
 public:
  virtual ~SwipeListener() = default;
  virtual void onSwipe(rt::World& w, rt::ObjectId self, const SwipeData& data) = 0;
};

// A subscriber of OnSwipe: the component of class `kind` (rt::kindOf) on `target`, told of the
// swipe through `send`, which knows its class.
struct SwipeHandler {
  rt::ObjectId target;
  const void* kind = nullptr;
  void (*send)(rt::Component& listener, rt::World& w, rt::ObjectId target,
               const SwipeData& data) = nullptr;
};
// The dump shows the subscribers' objects.
void dumpField(rt::FieldWriter& out, const char* name, const std::vector<SwipeHandler>& v);

class SwipeDetector : public rt::ComponentOf<SwipeDetector> {
 public:
  static constexpr const char* kTypeName = "SwipeDetector";
  rt::Vec2 fingerDownPosition;
  rt::Vec2 fingerUpPosition;
  bool swiping = false;
  float minDistanceForSwipe = 0;
  std::vector<SwipeHandler> OnSwipe;  // the empty first handler is implied: raising is safe

  void start(rt::World& w, rt::ObjectId self) override;
  void update(rt::World& w, rt::ObjectId self, float dt) override;
  bool idle(const rt::World& w, rt::ObjectId) const override { return w.input().touches.empty(); }
  void DetectSwipe(rt::World& w, rt::ObjectId self);
  bool SwipeDistanceCheckMet() const;
  bool IsVerticalSwipe() const;
  float VerticalMovementDistance() const;
  float HorizontalMovementDistance() const;
  void SendSwipe(rt::World& w, SwipeDirection d);
  // The component of class C on `target` hears every swipe from now on.
  template <class C>
  void subscribe(rt::ObjectId target) {
    static_assert(std::is_base_of_v<SwipeListener, C>, "a swipe's listener is a SwipeListener");
    OnSwipe.push_back({target, rt::kindOf<C>(),
                       [](rt::Component& c, rt::World& w, rt::ObjectId self, const SwipeData& d) {
                         static_cast<C&>(c).onSwipe(w, self, d);
                       }});
  }
  template <class Self, class Visitor>
  static void visitFields(Self& c, Visitor&& v) {
    constexpr unsigned D = rt::kDump;
    v("fingerDownPosition", c.fingerDownPosition, D);
    v("fingerUpPosition", c.fingerUpPosition, D);
    v("swiping", c.swiping, D);
    v("minDistanceForSwipe", c.minDistanceForSwipe, D);
    v("OnSwipe", c.OnSwipe, D);
  }
};

// SwipeLogger: writes "Swipe in Direction: " and the direction's name to the debug log.
class SwipeLogger : public rt::ComponentOf<SwipeLogger>, public SwipeListener {
 public:
  static constexpr const char* kTypeName = "SwipeLogger";
  void start(rt::World& w, rt::ObjectId self) override;
  void onSwipe(rt::World& w, rt::ObjectId self, const SwipeData& data) override;
};

}  // namespace game
