// Tweens: timed changes of an object's transform or alpha, stored as data in the world.
#pragma once

#include <cstdint>

#include "runtime/clock.h"
#include "runtime/math.h"
#include "runtime/object_id.h"

namespace rt {

enum class TweenKind { MoveTo, MoveBy, ScaleTo, RotateTo, RotateFrom, FadeTo, Shake, PunchScale };
enum class Ease { OutExpo, Linear, InOutSine, OutBack };
enum class Loop { None, PingPong, Restart };

struct TweenOptions {
  float delay = 0;
  Ease ease = Ease::OutExpo;
  Loop loop = Loop::None;
};

struct Tween {
  ObjectId target;
  TweenKind kind = TweenKind::MoveTo;
  Vec3 from{};     // captured when the tween begins (after its delay)
  Vec3 to{};       // target value, amount (move-by, shake, punch) or angle in x
  Tick begin = 0;  // when the delay ends
  Tick duration = 0;
  Ease ease = Ease::OutExpo;
  Loop loop = Loop::None;
  bool begun = false;
  float applied = 0;  // move-by: the eased fraction already added
  Vec3 offset{};      // shake, punch: the displacement currently applied
  std::uint64_t seq = 0;
  bool dead = false;  // finished or replaced; swept after the frame's pass
};

// The eased fraction for a linear fraction t in [0, 1].
float ease(Ease e, float t);

}  // namespace rt
