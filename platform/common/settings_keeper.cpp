// The settings store's life on disk during a run.
#include "platform/common/settings_keeper.h"

#include <ostream>

#include "platform/common/settings_file.h"

namespace plat {

void SettingsKeeper::load(rt::Settings& settings, std::ostream& err) {
  if (path_.empty()) {
    savedRevision_ = settings.revision();
    return;
  }
  SettingsLoad loaded = loadSettingsFile(path_);
  settings.replaceAll(std::move(loaded.values));
  savedRevision_ = settings.revision();
  if (loaded.problem.empty()) return;
  err << "ninecells: settings: " << loaded.problem << "\n";
  if (loaded.keptAside.empty()) {
    // The damaged file is still where the next save would go: leave it for the player.
    saving_ = false;
    err << "ninecells: settings: changes in this session will not be saved\n";
    return;
  }
  save(settings, err);
}

void SettingsKeeper::saveIfChanged(const rt::Settings& settings, std::ostream& err) {
  if (path_.empty() || !saving_) return;
  if (settings.revision() == savedRevision_ || settings.revision() == failedRevision_) return;
  save(settings, err);
}

void SettingsKeeper::save(const rt::Settings& settings, std::ostream& err) {
  std::string error;
  if (saveSettingsFile(path_, settings.values(), error)) {
    savedRevision_ = settings.revision();
    return;
  }
  // Remembered as unsaved, so the next change tries again.
  failedRevision_ = settings.revision();
  if (!failureSaid_) err << "ninecells: settings not saved: " << error << "\n";
  failureSaid_ = true;
}

}  // namespace plat
