// Documents: named texts the platform keeps as files in the settings folder, as it keeps the
// settings (the player's own levels live in one). Game code reads and replaces a document whole;
// the platform saves it when the revision moved. Copies of a world share the texts.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace rt {

// The documents the platform keeps: the player's own levels (maker/my_levels.h).
inline constexpr const char* kMyLevelsFile = "mylevels.txt";

class Documents {
 public:
  // The text of `name`; empty when there is none.
  const std::string& get(const std::string& name) const {
    static const std::string none;
    auto it = texts_.find(name);
    return it == texts_.end() ? none : *it->second;
  }
  bool has(const std::string& name) const { return texts_.count(name) != 0; }
  void set(const std::string& name, std::string text) {
    auto it = texts_.find(name);
    if (it != texts_.end() && *it->second == text) return;
    texts_[name] = std::make_shared<const std::string>(std::move(text));
    ++revision_;
  }
  // What the platform read at the start: no change to save.
  void load(const std::string& name, std::string text) {
    texts_[name] = std::make_shared<const std::string>(std::move(text));
  }
  const std::map<std::string, std::shared_ptr<const std::string>>& all() const { return texts_; }
  std::uint64_t revision() const { return revision_; }

 private:
  std::map<std::string, std::shared_ptr<const std::string>> texts_;
  std::uint64_t revision_ = 0;
};

}  // namespace rt
