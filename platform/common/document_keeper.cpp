// The documents' life on disk during a run.
#include "platform/common/document_keeper.h"

#include <algorithm>
#include <filesystem>
#include <ostream>

#include "platform/common/settings_disk.h"
#include "runtime/text_file.h"

namespace plat {

// An empty `folder_` is the mark for memory only, which pathOf() and load() test. So a bare
// "settings.txt", whose parent path is empty, must become "." here, or its documents would never
// reach the disk.
DocumentKeeper::DocumentKeeper(const std::string& settingsFile, std::vector<std::string> names)
    : names_(std::move(names)) {
  if (settingsFile.empty()) return;
  // A bare file name lives in the folder the game runs in.
  std::filesystem::path folder = std::filesystem::path(settingsFile).parent_path();
  folder_ = (folder.empty() ? std::filesystem::path(".") : folder).native();
}

std::string DocumentKeeper::pathOf(const std::string& name) const {
  if (folder_.empty()) return {};
  return (std::filesystem::path(folder_) / name).native();
}

// Must run before the first saveIfChanged(): it fills `notSaved_`, which keeps a file that could
// not be read from being overwritten, and takes the snapshot that later changes are measured
// against.
void DocumentKeeper::load(rt::Documents& documents, std::ostream& err) {
  for (const std::string& name : names_) {
    if (folder_.empty()) {
      notSaved_.insert(name);
      continue;
    }
    const std::string path = pathOf(name);
    disk::Opened file = disk::open(path, /*lock=*/false, kMaxDocumentBytes);
    switch (file.kind) {
      // A missing file is not put in `notSaved_`, so the document's first change creates it.
      case disk::Opened::Kind::Missing:
        break;
      case disk::Opened::Kind::Regular:
        documents.load(name, std::move(file.text));
        break;
      case disk::Opened::Kind::TooLarge:
        err << "ninecells: " << rt::printable(path) << ": is larger than "
            << rt::sizeName(kMaxDocumentBytes) << "; it is left as it is and not read\n";
        notSaved_.insert(name);
        break;
      default:
        err << "ninecells: " << rt::printable(path)
            << ": is no file that can be read; it is left as it is and changes to it in this "
               "session will not be saved\n";
        notSaved_.insert(name);
        break;
    }
    disk::closeFile(file.fd);
  }
  // Taken after the loop, so that filling the documents from disk does not itself count as a
  // change to save.
  savedRevision_ = documents.revision();
  saved_ = documents.all();
}

void DocumentKeeper::saveIfChanged(const rt::Documents& documents,
                                   const std::function<bool()>& holdsLock, std::ostream& err) {
  if (documents.revision() == savedRevision_) return;
  // Recorded before any write, so a failed save is not retried at every call, only once the
  // revision moves again.
  savedRevision_ = documents.revision();
  int locked = -1;  // asked once, when first needed
  for (const auto& [name, text] : documents.all()) {
    auto before = saved_.find(name);
    // Compares the shared pointers, not the characters: a document given a new string is written
    // even when its text is the same.
    if (before != saved_.end() && before->second == text) continue;
    // Noted as saved although nothing is written, so the document is passed over until its text is
    // replaced again.
    if (notSaved_.count(name) || std::find(names_.begin(), names_.end(), name) == names_.end()) {
      saved_[name] = text;
      continue;
    }
    const std::string path = pathOf(name);
    if (locked < 0) locked = holdsLock() ? 1 : 0;
    if (!locked) {
      // Another game may be saving its own levels here: writing ours would lose theirs. Left
      // unsaved, so that a lock taken later still writes it.
      if (!unlockedSaid_)
        err << "ninecells: " << rt::printable(path)
            << ": the settings are not kept on disk by this game, so neither is this file; "
               "changes to it in this session will not be saved\n";
      unlockedSaid_ = true;
      continue;
    }
    saved_[name] = text;
    int fd = -1;
    disk::FileId id;
    std::string error;
    if (disk::replace(path, *text, /*createOnly=*/false, 0, -1, fd, id, error) !=
        disk::Replace::Done) {
      err << "ninecells: " << rt::printable(path) << ": cannot be saved: " << error
          << "; it will be tried again at the next change\n";
      // With no entry the document matches nothing, so the next pass tries it again even if
      // another document caused that pass.
      saved_.erase(name);
      continue;
    }
    disk::closeFile(fd);
  }
}

}  // namespace plat
