// How many threads the level tools run: the CPUs this process may run on (its affinity mask, as
// `taskset` sets it), not every core of the machine.
#pragma once

#include <thread>

#ifdef __linux__
#include <sched.h>
#endif

namespace levels {

inline unsigned usableCores() {
#ifdef __linux__
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) {
    int n = CPU_COUNT(&set);
    if (n > 0) return static_cast<unsigned>(n);
  }
#endif
  unsigned n = std::thread::hardware_concurrency();
  return n ? n : 1;
}

}  // namespace levels
