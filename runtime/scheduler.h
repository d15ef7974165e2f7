// Delayed calls and timed sequences, stored as data: target, operation, due time.
#pragma once

#include <cstdint>

#include "runtime/clock.h"
#include "runtime/component.h"
#include "runtime/object_id.h"

namespace rt {

struct DelayedCall {
  Tick due = 0;
  std::uint64_t seq = 0;  // scheduling order breaks ties between calls due at the same tick
  ObjectId target;
  Operation op;
  CallArgs args;
  std::uint32_t sequence = 0;  // non-zero: a step of that timed sequence
};

// One step of a timed sequence: wait `wait` seconds after the previous step, then run `op`.
struct SequenceStep {
  float wait = 0;
  Operation op;
};

}  // namespace rt
