// The settings store: 32-bit integers by string key. Reading an absent key gives the default
// (0 unless one is passed). The platform keeps it on disk; the store only marks itself changed.
// It holds at most kMaxKeys keys: the game's own are some 300, the rest room for keys a file
// or a script brings that the game does not know.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <string>

namespace rt {

class Settings {
 public:
  static constexpr std::size_t kMaxKeys = 10000;

  std::int32_t get(const std::string& key, std::int32_t fallback = 0) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
  }
  bool has(const std::string& key) const { return values_.count(key) != 0; }
  // False (and nothing stored) for a new key when the store is full.
  bool set(const std::string& key, std::int32_t value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
      if (values_.size() >= kMaxKeys) return false;
      values_.emplace(key, value);
    } else if (it->second == value) {
      return true;
    } else {
      it->second = value;
    }
    ++revision_;
    return true;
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
