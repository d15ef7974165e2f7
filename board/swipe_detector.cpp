/*
 * Turns touch movement into one of four directions and passes it to the subscribed handlers.
 * update records where a touch began and, on each move, lets DetectSwipe measure from there; once
 * the distance is enough, SendSwipe calls the handlers. The swipe goes out while the finger is
 * still moving, and sending it ends tracking until another touch begins. A small logger subscribes
 * in the same way and writes each direction to the log.
 */
#include "board/swipe_detector.h"

#include <cmath>

namespace game {

const char* swipeDirectionName(SwipeDirection d) {
  switch (d) {
    case SwipeDirection::Up:
      return "Up";
    case SwipeDirection::Down:
      return "Down";
    case SwipeDirection::Left:
      return "Left";
    case SwipeDirection::Right:
      return "Right";
  }
  return "Up";
}

void SwipeDetector::start(rt::World&, rt::ObjectId) {
  minDistanceForSwipe = 40;
}

void SwipeDetector::update(rt::World& w, rt::ObjectId self, float) {
  // All touches share the one detector state: a second finger restarts the reference point.
  for (const rt::Touch& t : w.input().touches) {
    switch (t.phase) {
      case rt::TouchPhase::Began:
        // fingerUpPosition keeps the starting point and fingerDownPosition follows the finger,
        // whatever their names suggest.
        fingerUpPosition = fingerDownPosition = t.position;
        swiping = true;
        break;
      case rt::TouchPhase::Moved:
        if (swiping) {
          fingerDownPosition = t.position;
          DetectSwipe(w, self);
        }
        break;
      case rt::TouchPhase::Ended:
        swiping = false;
        break;
      default:
        break;
    }
  }
}

float SwipeDetector::VerticalMovementDistance() const {
  return std::abs(fingerDownPosition.y - fingerUpPosition.y);
}
float SwipeDetector::HorizontalMovementDistance() const {
  return std::abs(fingerDownPosition.x - fingerUpPosition.x);
}
// Each axis is tested alone and must exceed the limit: with 40, a move of 30 across and 30 up is
// not yet a swipe.
bool SwipeDetector::SwipeDistanceCheckMet() const {
  return VerticalMovementDistance() > minDistanceForSwipe ||
         HorizontalMovementDistance() > minDistanceForSwipe;
}
bool SwipeDetector::IsVerticalSwipe() const {
  return VerticalMovementDistance() > HorizontalMovementDistance();
}

void SwipeDetector::DetectSwipe(rt::World& w, rt::ObjectId) {
  if (!SwipeDistanceCheckMet()) return;
  // Without this, every later move of the same touch could send another swipe.
  swiping = false;
  SwipeDirection d;
  // Equal distances count as horizontal.
  if (IsVerticalSwipe())
    d = fingerDownPosition.y - fingerUpPosition.y > 0 ? SwipeDirection::Up : SwipeDirection::Down;
  else
    d = fingerDownPosition.x - fingerUpPosition.x > 0 ? SwipeDirection::Right
                                                      : SwipeDirection::Left;
  SendSwipe(w, d);
  // Moved only after sending, because SendSwipe passes both points to the handlers.
  fingerUpPosition = fingerDownPosition;
}

void SwipeDetector::SendSwipe(rt::World& w, SwipeDirection d) {
  SwipeData data{fingerDownPosition, fingerUpPosition, d};
  // Handlers are looked up afresh: one may have been destroyed by an earlier one.
  std::vector<SwipeHandler> handlers = OnSwipe;
  // Walks a copy, so a handler that changes the subscriptions does not disturb this loop.
  for (const SwipeHandler& h : handlers) {
    rt::SceneObject* o = w.get(h.target);
    if (!o) continue;
    if (rt::Component* c = o->findKind(h.kind)) h.send(*c, w, h.target, data);
  }
}

// Writes only the target ids, in subscription order.
void dumpField(rt::FieldWriter& out, const char* name, const std::vector<SwipeHandler>& v) {
  std::vector<rt::ObjectId> subs;
  for (const SwipeHandler& h : v) subs.push_back(h.target);
  out.field(name, subs);
}

void SwipeLogger::start(rt::World& w, rt::ObjectId self) {
  rt::ObjectId det = w.find("SwipeDetector");
  if (SwipeDetector* d = w.component<SwipeDetector>(det)) d->subscribe<SwipeLogger>(self);
}

void SwipeLogger::onSwipe(rt::World& w, rt::ObjectId, const SwipeData& data) {
  w.log(std::string("Swipe in Direction: ") + swipeDirectionName(data.Direction));
}

}  // namespace game
