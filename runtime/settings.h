// The settings store: 32-bit integers by string key. Reading an absent key gives the default
// (0 unless one is passed). The platform keeps it on disk; the store only marks itself changed.
// It holds at most kMaxKeys keys: the game's own are some 300, the rest room for keys a file
// or a script brings that the game does not know.
//
// A scratch layer lets the game play something apart from what is saved (a level of the
// player's own): while it is on, writes go to the layer and reads see the layer first, except
// for the keys passed through (options the player may change meanwhile); values() and the
// revision stay those of the saved store, and turning the layer off forgets it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <set>
#include <string>

namespace rt {

class Settings {
 public:
  static constexpr std::size_t kMaxKeys = 10000;

  std::int32_t get(const std::string& key, std::int32_t fallback = 0) const {
    if (scratch_) {
      auto s = scratchValues_.find(key);
      if (s != scratchValues_.end()) return s->second;
      if (scratchErased_.count(key)) return fallback;
    }
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
  }
  bool has(const std::string& key) const {
    if (scratch_ && scratchValues_.count(key)) return true;
    if (scratch_ && scratchErased_.count(key)) return false;
    return values_.count(key) != 0;
  }
  // False (and nothing stored) for a new key when the store is full.
  bool set(const std::string& key, std::int32_t value) {
    if (scratch_ && !passThrough_.count(key)) {
      scratchErased_.erase(key);
      scratchValues_[key] = value;
      return true;
    }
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
    if (scratch_ && !passThrough_.count(key)) {
      scratchValues_.erase(key);
      scratchErased_.insert(key);
      return;
    }
    if (values_.erase(key)) ++revision_;
  }
  // Starts the scratch layer (again: afresh); `passThrough` keys are still written to the store.
  void beginScratch(std::set<std::string> passThrough) {
    scratch_ = true;
    scratchValues_.clear();
    scratchErased_.clear();
    passThrough_ = std::move(passThrough);
  }
  void endScratch() {
    scratch_ = false;
    scratchValues_.clear();
    scratchErased_.clear();
    passThrough_.clear();
  }
  bool scratch() const { return scratch_; }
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
  bool scratch_ = false;
  std::map<std::string, std::int32_t> scratchValues_;
  std::set<std::string> scratchErased_, passThrough_;
};

}  // namespace rt
