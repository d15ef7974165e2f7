// Tweens: each frame every tween moves its object's property toward its target. Move-by, shake
// and punch add their change since the last frame to wherever the object is, so a jump made
// meanwhile stands; move-to, scale, rotate and fade set the interpolated value outright.
#include <algorithm>
#include <cmath>
#include <utility>

#include "runtime/world.h"

namespace rt {

// Clamps t first, so callers may pass a fraction slightly outside the range. The result itself may
// leave 0..1: OutBack gives about 1.09 at t = 0.5 before settling on 1.
float ease(Ease e, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (e) {
    case Ease::Linear:
      return t;
    case Ease::OutExpo:
      // The curve alone would stop at 1 - 2^-10, about 0.999, so the end is set to 1 by hand.
      return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutSine:
      return 0.5f - 0.5f * std::cos(t * 3.14159265f);
    case Ease::OutBack: {
      const float c1 = 1.70158f, c3 = c1 + 1;
      float u = t - 1;
      return 1 + c3 * u * u * u + c1 * u * u;
    }
  }
  return t;
}

namespace {

// The signed turn from one angle to the other, within -180..180. From 350 to 10, fmod gives -340,
// and adding 360 makes it 20. Whole turns vanish: from 0 to 360 is no turn at all.
float shortestAngle(float from, float to) {
  float d = std::fmod(to - from, 360.0f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}

// Punch: a spring that overshoots and settles back to zero.
float punchCurve(float t) {
  if (t <= 0 || t >= 1) return 0;
  // Three half waves under a falling line: about +0.83 at t = 1/6, -0.5 at 1/2 and +0.17 at 5/6.
  return std::sin(t * 3.14159265f * 3) * (1 - t);
}

}  // namespace

// Expects `begin` to hold the delay alone. A tween with neither delay nor duration is applied here
// on the local copy and never stored, so its effect is visible as soon as the call returns; one
// with only a delay waits in the list and finishes in a single step.
void World::addTween(Tween t) {
  t.seq = ++seq_;
  t.begin += now_;  // the delay, made absolute
  bool immediate = t.duration <= 0 && t.begin <= now_;
  if (immediate) {
    bool finished = false;
    beginTween(t);
    stepTween(t, finished);
    return;
  }
  tweens_.push_back(t);
}

namespace {
Tween makeTween(ObjectId id, TweenKind kind, Vec3 to, float time, const TweenOptions& o) {
  Tween t;
  t.target = id;
  t.kind = kind;
  t.to = to;
  t.duration = toTicks(std::max(0.0f, time));
  t.begin = toTicks(std::max(0.0f, o.delay));  // made absolute by addTween
  // A looping tween turns OutExpo, the default, into Linear, even when the caller asked for
  // OutExpo by name; other eases are kept.
  t.ease = o.loop == Loop::None ? o.ease : (o.ease == Ease::OutExpo ? Ease::Linear : o.ease);
  t.loop = o.loop;
  return t;
}
}  // namespace

void World::moveTo(ObjectId id, Vec3 to, float time, TweenOptions o) {
  if (alive(id)) addTween(makeTween(id, TweenKind::MoveTo, to, time, o));
}
void World::moveBy(ObjectId id, Vec3 by, float time, TweenOptions o) {
  if (alive(id)) addTween(makeTween(id, TweenKind::MoveBy, by, time, o));
}
void World::scaleTo(ObjectId id, Vec3 to, float time, TweenOptions o) {
  if (alive(id)) addTween(makeTween(id, TweenKind::ScaleTo, to, time, o));
}
void World::rotateTo(ObjectId id, float degrees, float time, TweenOptions o) {
  if (alive(id)) addTween(makeTween(id, TweenKind::RotateTo, {degrees, 0, 0}, time, o));
}
void World::rotateFrom(ObjectId id, float degrees, float time, TweenOptions o) {
  SceneObject* obj = get(id);
  if (!obj) return;
  // The object turns back to the rotation it has now, starting from `degrees` at once.
  float back = obj->rotation;
  // Set before any delay runs, so the object already shows `degrees` while it waits. beginTween
  // later reads the starting angle from the object.
  obj->rotation = degrees;
  addTween(makeTween(id, TweenKind::RotateFrom, {back, 0, 0}, time, o));
}
void World::fadeTo(ObjectId id, float alpha, float time, TweenOptions o) {
  if (alive(id)) addTween(makeTween(id, TweenKind::FadeTo, {alpha, 0, 0}, time, o));
}
void World::shake(ObjectId id, Vec2 amount, float time, TweenOptions o) {
  if (alive(id)) addTween(makeTween(id, TweenKind::Shake, {amount.x, amount.y, 0}, time, o));
}
void World::punchScale(ObjectId id, Vec3 amount, float time, TweenOptions o) {
  if (alive(id)) addTween(makeTween(id, TweenKind::PunchScale, amount, time, o));
}

void World::advanceTweens() {
  for (std::size_t i = 0; i < tweens_.size(); ++i) {
    Tween& t = tweens_[i];
    // A tween may have been marked dead by stopLoops or by a newer move-to; it must not write to
    // the object again.
    if (t.dead || now_ < t.begin) continue;
    if (!t.begun) beginTween(t);
    bool finished = false;
    stepTween(t, finished);
    // Finished tweens are only marked, so indices and the reference `t` stay valid during the
    // pass; the erase below sweeps them together.
    if (finished) t.dead = true;
  }
  tweens_.erase(
      std::remove_if(tweens_.begin(), tweens_.end(), [](const Tween& t) { return t.dead; }),
      tweens_.end());
}

// Removes every tween of the object at once, including those still waiting out their delay.
void World::stopTweens(ObjectId id) {
  tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(),
                               [&](const Tween& t) { return t.target == id; }),
                tweens_.end());
}

// Only marks the loops, which the next advanceTweens skips and sweeps. One-shot tweens of the
// object run on.
void World::stopLoops(ObjectId id) {
  for (Tween& t : tweens_)
    if (t.target == id && t.loop != Loop::None) t.dead = true;
}

void World::beginTween(Tween& t) {
  const SceneObject* o = std::as_const(*this).get(t.target);  // only read
  // Set even when the object is gone; stepTween then finds no object and reports the tween
  // finished.
  t.begun = true;
  if (!o) return;
  switch (t.kind) {
    // Only older move-tos that have begun are replaced. One still in its delay survives and starts
    // later from wherever the object is then.
    case TweenKind::MoveTo:
      t.from = o->position;
      // A newer move-to replaces any older one still running on the same object.
      for (Tween& u : tweens_)
        if (u.target == t.target && u.kind == TweenKind::MoveTo && u.seq < t.seq && u.begun)
          u.dead = true;
      break;
    case TweenKind::ScaleTo:
      t.from = o->scale;
      break;
    case TweenKind::RotateTo:
    case TweenKind::RotateFrom:
      t.from = {o->rotation, 0, 0};
      break;
    case TweenKind::FadeTo:
      t.from = {o->color.a, 0, 0};
      break;
    // Move-by, shake and punch need no starting value: they work from `applied` and `offset`,
    // which start at zero.
    default:
      break;
  }
}

void World::stepTween(Tween& t, bool& finished) {
  // Scale, turn and fade are only looks, which no list or body box depends on.
  const bool look = t.kind == TweenKind::ScaleTo || t.kind == TweenKind::RotateTo ||
                    t.kind == TweenKind::RotateFrom || t.kind == TweenKind::FadeTo ||
                    t.kind == TweenKind::PunchScale;
  SceneObject* o = look ? getLook(t.target) : get(t.target);
  if (!o) {
    finished = true;
    return;
  }
  float lin = 1;
  if (t.duration > 0) {
    // The fraction comes from the clock rather than from summed frame steps, so uneven frames do
    // not make it drift.
    double elapsed = static_cast<double>(now_ - t.begin) / static_cast<double>(t.duration);
    if (t.loop == Loop::None) {
      lin = static_cast<float>(std::min(1.0, elapsed));
      finished = elapsed >= 1;
    } else {
      // With a duration of 10 ticks, 13 ticks in is cycle 1 with fraction 0.3, which PingPong
      // mirrors to 0.7; at 23 ticks, cycle 2 runs forward again at 0.3. `finished` stays false
      // here, so a loop with a duration runs until it is stopped or replaced, or its object is
      // gone.
      double cycle = std::floor(elapsed);
      double frac = elapsed - cycle;
      lin = static_cast<float>(frac);
      if (t.loop == Loop::PingPong && static_cast<long long>(cycle) % 2 == 1) lin = 1 - lin;
    }
  } else {
    finished = true;
  }
  // A finished one-shot uses exactly 1, so it lands on its target without rounding from the curve.
  float e = finished && t.loop == Loop::None ? 1.0f : ease(t.ease, lin);
  switch (t.kind) {
    case TweenKind::MoveTo:
      o->position = lerp(t.from, t.to, e);
      break;
    case TweenKind::MoveBy: {
      // Adds only the share gained since the last step: going from 0.25 to 0.4 adds 0.15 of `to`.
      // When a loop turns or restarts the share is negative and takes the movement back.
      float delta = e - t.applied;
      t.applied = e;
      o->position = o->position + t.to * delta;
      break;
    }
    case TweenKind::ScaleTo:
      o->scale = lerp(t.from, t.to, e);
      break;
    case TweenKind::RotateTo:
    case TweenKind::RotateFrom:
      o->rotation = t.from.x + shortestAngle(t.from.x, t.to.x) * e;
      break;
    case TweenKind::FadeTo:
      o->color.a = lerp(t.from.x, t.to.x, e);
      break;
    case TweenKind::Shake: {
      // Jitter from the cosmetic stream: what only looks different never shifts play.
      Vec3 next{};
      if (!finished) {
        // The jitter shrinks as time runs: with `to.x` at 8 and lin at 0.75, it stays within 2
        // units either way. Shake and punch use `lin`, so the chosen ease has no effect on them.
        float left = 1 - lin;
        next = {cosmeticRandom_.range(-1.0f, 1.0f) * t.to.x * left,
                cosmeticRandom_.range(-1.0f, 1.0f) * t.to.y * left, 0};
      }
      // Takes off last frame's displacement before adding the new one, so jitter never piles up;
      // the final step adds zero. `shaken` must change by the same amounts, since it tells how
      // much of `position` is shake.
      o->position = o->position - t.offset + next;
      o->shaken = o->shaken - t.offset + next;
      t.offset = next;
      break;
    }
    case TweenKind::PunchScale: {
      Vec3 next = finished ? Vec3{} : t.to * punchCurve(lin);
      o->scale = o->scale - t.offset + next;
      t.offset = next;
      break;
    }
  }
}

}  // namespace rt
