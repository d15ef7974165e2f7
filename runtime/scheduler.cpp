// Delayed calls and timed sequences. Calls are kept sorted by due time, then by the order they
// were scheduled, so calls due at the same moment run first-in, first-out.
#include <algorithm>

#include "runtime/world.h"

namespace rt {

namespace {
bool before(const DelayedCall& a, const DelayedCall& b) {
  return a.due != b.due ? a.due < b.due : a.seq < b.seq;
}
}  // namespace

void World::invoke(ObjectId target, Operation op, float delaySeconds, CallArgs args) {
  schedule(target, op, delaySeconds, args, 0);
}

void World::schedule(ObjectId target, Operation op, float delaySeconds, const CallArgs& args,
                     std::uint32_t sequence) {
  if (!alive(target)) return;
  DelayedCall c;
  c.due = now_ + toTicks(std::max(0.0f, delaySeconds));
  c.seq = ++seq_;
  c.target = target;
  c.op = op;
  c.args = args;
  c.sequence = sequence;
  calls_.insert(std::upper_bound(calls_.begin(), calls_.end(), c, before), std::move(c));
}

void World::cancelInvokes(ObjectId target, const void* kind) {
  calls_.erase(std::remove_if(calls_.begin(), calls_.end(),
                              [&](const DelayedCall& c) {
                                return c.target == target && c.op.kind() == kind && c.sequence == 0;
                              }),
               calls_.end());
}

bool World::isInvoking(ObjectId target, Operation op) const {
  return std::any_of(calls_.begin(), calls_.end(),
                     [&](const DelayedCall& c) { return c.target == target && c.op == op; });
}

std::uint32_t World::startSequence(ObjectId target, const std::vector<SequenceStep>& steps,
                                   CallArgs args) {
  std::uint32_t number = nextSequence_++;
  float at = 0;
  for (const SequenceStep& s : steps) {
    at += std::max(0.0f, s.wait);
    schedule(target, s.op, at, args, number);
  }
  return number;
}

void World::stopSequence(std::uint32_t sequence) {
  calls_.erase(std::remove_if(calls_.begin(), calls_.end(),
                              [&](const DelayedCall& c) { return c.sequence == sequence; }),
               calls_.end());
}

bool World::call(ObjectId target, Operation op, CallArgs args) {
  SceneObject* o = get(target);
  if (!o) return false;
  Component* c = o->findKind(op.kind());
  if (!c) return false;
  c->perform(*this, target, op.index(), args);
  return true;
}

void World::runDueCalls() {
  // A call may schedule or cancel others, so take them one at a time from the front.
  int guard = 0;
  while (!calls_.empty() && calls_.front().due <= now_ && guard++ < 100000) {
    DelayedCall c = std::move(calls_.front());
    calls_.erase(calls_.begin());
    call(c.target, c.op, c.args);
  }
}

}  // namespace rt
