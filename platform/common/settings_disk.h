// The settings file's dealings with the file system, shared by the one-shot load and save and
// the settings keeper: opening without following links or blocking, the advisory lock, and the
// atomic replace through a temporary file of a name no one else uses.
//
// The lock is an flock on the settings file itself. A save replaces the file by renaming a new
// one over it, so the new file is locked before the rename and the old one let go after: the
// file at the path is locked for as long as its keeper runs. A process that opened the old file
// just before the rename finds, once it holds that lock, that the path names another file, and
// tries again. The page (emscripten) is one process and has no locks.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>

namespace plat::disk {

// Which file an open descriptor is, taken when it is opened or made (the page's file system
// cannot tell it from the descriptor after a rename).
struct FileId {
  dev_t dev = 0;
  ino_t ino = 0;
};

struct Opened {
  enum class Kind { Missing, Regular, NotAFile, Link, Unreadable, TooLarge };
  Kind kind = Kind::Missing;
  int fd = -1;        // Regular only, when `locked` or the lock was not asked for
  bool busy = false;  // Regular: another process holds the lock
  std::string text;   // Regular: the whole file
  mode_t mode = 0;    // Regular: its permission bits
  FileId id;          // Regular
  std::string error;  // Unreadable: why
};

// Opens the regular file at `path` (never through a link, never waiting on a FIFO or device),
// with `lock` takes its lock without waiting, and reads it whole if it holds at most
// `maxBytes`. A busy file is still read (a reader never sees a half-written one) and closed.
Opened open(const std::string& path, bool lock, std::size_t maxBytes);

enum class Replace { Done, Taken, Failed };

// Writes `text` to a new temporary file beside `path` and renames it over `path`; with
// `createOnly`, only when nothing is at `path` (Taken when something is). On Done `newFd` is
// the new file, locked, `newId` which it is, and `oldFd` (when >= 0) has been closed. `mode` is
// the new file's permission bits (0 for the default).
Replace replace(const std::string& path, const std::string& text, bool createOnly, mode_t mode,
                int oldFd, int& newFd, FileId& newId, std::string& error);

// Whether the file at `path` (not following a link) is the file `id`; `missing` tells that
// nothing is at the path.
bool isFile(const std::string& path, const FileId& id, bool& missing);

// Drops temporary files that saves cut short left beside `path` (only regular files; call it
// while holding the lock, when no one else is saving).
void removeLeftovers(const std::string& path);

void closeFile(int fd);

// `path` with every link in it followed, when its last part is a link; `path` itself when not.
// False with `error` when the link leads nowhere it could be resolved.
bool resolveLink(const std::string& path, std::string& resolved, std::string& error);

}  // namespace plat::disk
