// Seeded random streams. PCG32 with our own mapping to ranges, so the same seed gives the same
// numbers on every compiler and standard library (std:: distributions differ between them).
#pragma once

#include <cstdint>

namespace rt {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1, std::uint64_t stream = 1) { reseed(seed, stream); }

  void reseed(std::uint64_t seed, std::uint64_t stream = 1) {
    state_ = 0;
    inc_ = (stream << 1u) | 1u;
    next();
    state_ += seed;
    next();
  }

  std::uint32_t next() {
    std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<std::uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32 - rot) & 31));
  }

  // Uniform float in [0, 1].
  float value() { return static_cast<float>(next() >> 8) / static_cast<float>(1u << 24); }
  // Uniform float in [lo, hi].
  float range(float lo, float hi) { return lo + (hi - lo) * value(); }
  // Uniform integer in [lo, hiExclusive); lo when the range is empty.
  int range(int lo, int hiExclusive) {
    if (hiExclusive <= lo) return lo;
    auto span = static_cast<std::uint32_t>(hiExclusive - lo);
    return lo + static_cast<int>(next() % span);
  }

  friend bool operator==(const Random& a, const Random& b) {
    return a.state_ == b.state_ && a.inc_ == b.inc_;
  }

 private:
  std::uint64_t state_ = 0;
  std::uint64_t inc_ = 1;
};

}  // namespace rt
