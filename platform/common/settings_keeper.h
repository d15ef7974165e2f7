// Keeps a world's settings store on disk while the game runs, the same on every platform (the
// window, the page, the headless driver): loads the file once at start and saves it whenever
// the store changed. Each kind of trouble is said once on `err`, and the game plays on:
// - a damaged file is kept aside and what could be read is written back at once (so the next
//   start finds it); a failing save is retried at the next change;
// - what is not a regular file (a folder, a FIFO, a device), a file that cannot be read or is
//   larger than kMaxSettingsBytes is never written: the run plays on in memory;
// - the file is locked (an advisory flock) while its keeper runs: a second process on a locked
//   file reads it and plays on in memory, saving nothing;
// - a path that is itself a link is followed once, at the start, and its target kept; a link
//   or file someone else puts at the path later is never written through or over.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "platform/common/settings_disk.h"
#include "runtime/settings.h"

namespace plat {

class SettingsKeeper {
 public:
  // An empty path keeps the settings in memory only.
  explicit SettingsKeeper(std::string path) : path_(std::move(path)) {}
  ~SettingsKeeper();
  SettingsKeeper(const SettingsKeeper&) = delete;
  SettingsKeeper& operator=(const SettingsKeeper&) = delete;

  void load(rt::Settings& settings, std::ostream& err);
  // Saves when the store's revision differs from the one last loaded or saved.
  void saveIfChanged(const rt::Settings& settings, std::ostream& err);
  // The file saved to (a link at the path given is followed at the start).
  const std::string& path() const { return path_; }
  // False once this run plays in memory only.
  bool saving() const { return saving_; }
  // True while this run keeps its settings on disk and holds the file's lock; a first run makes
  // the file now to take it. What is kept beside the settings (My levels) is written only then,
  // so two games on one folder never save over each other's files.
  bool holdLock(const rt::Settings& settings, std::ostream& err);

 private:
  void save(const rt::Settings& settings, std::ostream& err);
  void stopSaving(const std::string& why, std::ostream& err);

  std::string path_;
  int fd_ = -1;  // the file at path_, locked, once this keeper has read or written it
  disk::FileId id_;
  mode_t mode_ = 0;
  std::uint64_t savedRevision_ = 0;
  std::uint64_t failedRevision_ = ~std::uint64_t{0};
  bool saving_ = true;
  bool failureSaid_ = false;
};

}  // namespace plat
