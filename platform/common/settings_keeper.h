// Keeps a world's settings store on disk while the game runs: loads the file once at start and
// saves it whenever the store changed. Each kind of trouble is said once on `err`, and the game
// plays on: a damaged file is kept aside and what could be read is written back at once (so
// the next start finds it); a failing save is retried at the next change.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "runtime/settings.h"

namespace plat {

class SettingsKeeper {
 public:
  // An empty path keeps the settings in memory only.
  explicit SettingsKeeper(std::string path) : path_(std::move(path)) {}

  void load(rt::Settings& settings, std::ostream& err);
  // Saves when the store's revision differs from the one last loaded or saved.
  void saveIfChanged(const rt::Settings& settings, std::ostream& err);
  const std::string& path() const { return path_; }

 private:
  void save(const rt::Settings& settings, std::ostream& err);

  std::string path_;
  std::uint64_t savedRevision_ = 0;
  std::uint64_t failedRevision_ = ~std::uint64_t{0};
  bool saving_ = true;  // false when saving would overwrite a damaged file we could not move
  bool failureSaid_ = false;
};

}  // namespace plat
