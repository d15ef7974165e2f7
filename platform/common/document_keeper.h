// Keeps a world's documents (the player's own levels) as files in the settings folder while the
// game runs: each read once at the start, each written again whenever the game changed it, by
// the same atomic replace the settings file gets (a new file beside it, renamed over it), so a
// save cut short never leaves half a file. What is no regular file, or cannot be read, is left
// alone: said once, and the run keeps that document in memory. Documents are written only while
// the settings are kept on disk under their file's lock: a second game on the same folder (or a
// run whose settings stay in memory) keeps its documents in memory too, and says so once.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "runtime/documents.h"

namespace plat {

// The most a document file may hold.
constexpr std::size_t kMaxDocumentBytes = 1u << 20;

class DocumentKeeper {
 public:
  // `settingsFile`: the settings file whose folder holds the documents; empty keeps them in
  // memory only. `names`: the documents kept.
  DocumentKeeper(const std::string& settingsFile, std::vector<std::string> names);

  void load(rt::Documents& documents, std::ostream& err);
  // `holdsLock` is asked, only when something is to be written, whether this run holds the
  // settings file's lock (SettingsKeeper::holdLock); while it does not, nothing is written and
  // the changes wait in memory.
  void saveIfChanged(const rt::Documents& documents, const std::function<bool()>& holdsLock,
                     std::ostream& err);
  // Where a document is kept (empty in memory).
  std::string pathOf(const std::string& name) const;

 private:
  std::string folder_;
  std::vector<std::string> names_;
  std::set<std::string> notSaved_;  // documents this run keeps in memory only
  bool unlockedSaid_ = false;
  std::uint64_t savedRevision_ = 0;
  std::map<std::string, std::shared_ptr<const std::string>> saved_;
};

}  // namespace plat
