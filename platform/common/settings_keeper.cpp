// The settings store's life on disk during a run.
#include "platform/common/settings_keeper.h"

#include <filesystem>
#include <ostream>
#include <system_error>

#include "platform/common/settings_disk.h"
#include "platform/common/settings_file.h"
#include "runtime/text_file.h"

namespace plat {

SettingsKeeper::~SettingsKeeper() {
  disk::closeFile(fd_);
}

// One line, once: from here on the run plays in memory.
void SettingsKeeper::stopSaving(const std::string& why, std::ostream& err) {
  if (saving_)
    err << "ninecells: settings: " << why << "; changes in this session will not be saved\n";
  saving_ = false;
}

void SettingsKeeper::load(rt::Settings& settings, std::ostream& err) {
  savedRevision_ = settings.revision();
  if (path_.empty()) return;
  std::string resolved, why;
  if (!disk::resolveLink(path_, resolved, why)) {
    stopSaving(rt::printable(why), err);
    return;
  }
  path_ = resolved;
  const std::string name = rt::printable(path_);

  disk::Opened file = disk::open(path_, /*lock=*/true, kMaxSettingsBytes);
  switch (file.kind) {
    case disk::Opened::Kind::Missing:
      return;  // a first run: the first save makes the file
    case disk::Opened::Kind::NotAFile:
    case disk::Opened::Kind::Link:
      err << "ninecells: settings: " << name
          << ": is not a file; settings start empty and will not be saved there\n";
      saving_ = false;
      return;
    case disk::Opened::Kind::Unreadable:
      stopSaving(name + ": cannot be read: " + file.error + "; it is left as it is", err);
      return;
    case disk::Opened::Kind::TooLarge:
      stopSaving(name + ": is larger than " + rt::sizeName(kMaxSettingsBytes) +
                     ", the most a settings file may hold; it is left as it is",
                 err);
      return;
    case disk::Opened::Kind::Regular:
      break;
  }
  SettingsLoad loaded = parseSettingsText(file.text, path_);
  settings.replaceAll(std::move(loaded.values));
  savedRevision_ = settings.revision();
  if (file.busy) {
    // The other process saves its own progress; writing ours over it would lose some.
    stopSaving(name +
                   ": is in use by another ninecells (it holds the file's lock); this one "
                   "plays on from what it read" +
                   (loaded.problem.empty() ? "" : " (" + loaded.problem + ")"),
               err);
    return;
  }
  fd_ = file.fd;
  id_ = file.id;
  mode_ = file.mode;
  disk::removeLeftovers(path_);  // no one else saves while the lock is ours
  if (loaded.problem.empty()) return;

  std::string aside;
  if (!keepDamagedAside(path_, /*stayAtPath=*/true, aside, why)) {
    // The damaged file is still where the next save would go: leave it for the player.
    stopSaving(loaded.problem + "; the file could not be moved aside: " + why, err);
    return;
  }
  err << "ninecells: settings: " << loaded.problem << "; the file was moved to "
      << rt::printable(aside) << "\n";
  save(settings, err);
}

void SettingsKeeper::saveIfChanged(const rt::Settings& settings, std::ostream& err) {
  if (path_.empty() || !saving_) return;
  if (settings.revision() == savedRevision_ || settings.revision() == failedRevision_) return;
  save(settings, err);
}

bool SettingsKeeper::holdLock(const rt::Settings& settings, std::ostream& err) {
  if (path_.empty() || !saving_) return false;
  // A failed attempt waits for the next change, as a failed save does.
  if (fd_ < 0 && settings.revision() != failedRevision_) save(settings, err);
  return saving_ && fd_ >= 0;
}

void SettingsKeeper::save(const rt::Settings& settings, std::ostream& err) {
  std::string text, error;
  if (!settingsText(settings.values(), path_, text, error)) {
    failedRevision_ = settings.revision();
    if (!failureSaid_) err << "ninecells: settings not saved: " << error << "\n";
    failureSaid_ = true;
    return;
  }
  // Only over the file this keeper read or wrote last: anything else at the path now (a link,
  // a file another program put there) is not ours to replace.
  bool createOnly = fd_ < 0;
  if (fd_ >= 0) {
    bool missing = false;
    if (!disk::isFile(path_, id_, missing)) {
      if (!missing) {
        stopSaving(rt::printable(path_) + ": was replaced by something this game did not write",
                   err);
        return;
      }
      createOnly = true;  // removed while the game ran: made again
    }
  }
  std::error_code ec;
  std::filesystem::path folder = std::filesystem::path(path_).parent_path();
  if (createOnly && !folder.empty() && !std::filesystem::is_directory(folder, ec))
    std::filesystem::create_directories(folder, ec);

  int fd = -1;
  switch (disk::replace(path_, text, createOnly, mode_, fd_, fd, id_, error)) {
    case disk::Replace::Done:
      fd_ = fd;
      savedRevision_ = settings.revision();
      return;
    case disk::Replace::Taken:
      stopSaving(rt::printable(path_) + ": was made by another program while this game ran", err);
      return;
    case disk::Replace::Failed:
      // Remembered as unsaved, so the next change tries again.
      failedRevision_ = settings.revision();
      if (!failureSaid_) err << "ninecells: settings not saved: " << rt::printable(error) << "\n";
      failureSaid_ = true;
      return;
  }
}

}  // namespace plat
