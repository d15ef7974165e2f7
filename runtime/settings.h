// The settings store: 32-bit integers by string key. Reading an absent key gives the default
// (0 unless one is passed). The platform keeps it on disk; the store only marks itself changed.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <string>

namespace rt {

class Settings {
 public:
  std::int32_t get(const std::string& key, std::int32_t fallback = 0) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
  }
  bool has(const std::string& key) const { return values_.count(key) != 0; }
  void set(const std::string& key, std::int32_t value) {
    auto [it, inserted] = values_.emplace(key, value);
    if (!inserted && it->second == value) return;
    it->second = value;
    ++revision_;
  }
  // Adds to a count. A count stops at the largest (or smallest) value the store holds rather
  // than wrapping round.
  void add(const std::string& key, std::int32_t by) {
    using Limits = std::numeric_limits<std::int32_t>;
    const std::int64_t sum = static_cast<std::int64_t>(get(key)) + by;
    set(key,
        static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, Limits::min(), Limits::max())));
  }
  void erase(const std::string& key) {
    if (values_.erase(key)) ++revision_;
  }
  const std::map<std::string, std::int32_t>& values() const { return values_; }
  // Grows with every change; the platform saves when it differs from the revision it saved.
  std::uint64_t revision() const { return revision_; }
  void replaceAll(std::map<std::string, std::int32_t> v) {
    values_ = std::move(v);
    ++revision_;
  }

 private:
  std::map<std::string, std::int32_t> values_;
  std::uint64_t revision_ = 0;
};

}  // namespace rt
