// POSIX file handling for the settings file: no links followed, no blocking opens, an flock
// handed from file to file across each save.
#include "platform/common/settings_disk.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace plat::disk {
namespace {

namespace fs = std::filesystem;

std::string errnoText(int e) {
  return std::strerror(e);
}

// Without waiting: true when taken; false with `busy` when another process holds it. A file
// system with no locks at all is taken as free: there is nothing better to do there.
bool lockFile(int fd, bool& busy) {
  busy = false;
#if defined(__EMSCRIPTEN__)
  (void)fd;
  return true;
#else
  while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    if (errno == EWOULDBLOCK) {
      busy = true;
      return false;
    }
    return true;  // ENOLCK, EINVAL: locks not kept here
  }
  return true;
#endif
}

bool sameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool readWhole(int fd, std::size_t size, std::size_t maxBytes, std::string& text, int& err) {
  text.assign(std::min(size, maxBytes) + 1, '\0');
  std::size_t have = 0;
  for (;;) {
    if (have == text.size()) {
      if (have > maxBytes) break;
      text.resize(std::min(maxBytes + 1, have * 2));
    }
    ssize_t n = read(fd, &text[have], text.size() - have);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      err = errno;
      return false;
    }
    if (n == 0) break;
    have += static_cast<std::size_t>(n);
  }
  text.resize(have);
  return true;
}

bool writeAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

void syncFolder(const std::string& path) {
  fs::path folder = fs::path(path).parent_path();
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    fsync(fd);  // makes the rename durable; a failure here loses nothing already written
    ::close(fd);
  }
}

// Unlinks `name` only while it is still the file `fd` (not what someone put there since).
void removeOwn(const std::string& name, int fd) {
  struct stat a {
  }, b{};
  if (fstat(fd, &a) == 0 && lstat(name.c_str(), &b) == 0 && sameFile(a, b)) unlink(name.c_str());
}

std::string temporaryPrefix(const std::string& path) {
  return path + ".tmp-";
}

}  // namespace

void closeFile(int fd) {
  if (fd >= 0) ::close(fd);
}

Opened open(const std::string& path, bool lock, std::size_t maxBytes) {
  Opened r;
  for (int attempt = 0; attempt < 20; ++attempt) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
      const int e = errno;
      if (e == ENOENT) {
        r.kind = Opened::Kind::Missing;
      } else if (e == ELOOP) {
        r.kind = Opened::Kind::Link;
      } else {
        r.kind = Opened::Kind::Unreadable;
        r.error = errnoText(e);
      }
      return r;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0) {
      r.kind = Opened::Kind::Unreadable;
      r.error = errnoText(errno);
      ::close(fd);
      return r;
    }
    if (!S_ISREG(st.st_mode)) {
      r.kind = Opened::Kind::NotAFile;
      ::close(fd);
      return r;
    }
    bool held = true;
    if (lock) {
      held = lockFile(fd, r.busy);
      struct stat now {};
      // Replaced between the open and the lock: the lock is on a file no longer there.
      if (held && (lstat(path.c_str(), &now) != 0 || !sameFile(st, now))) {
        ::close(fd);
        continue;
      }
    }
    r.kind = Opened::Kind::Regular;
    r.mode = st.st_mode & 07777;
    r.id = FileId{st.st_dev, st.st_ino};
    if (static_cast<std::size_t>(st.st_size) > maxBytes) {
      r.kind = Opened::Kind::TooLarge;
      ::close(fd);
      return r;
    }
    int err = 0;
    if (!readWhole(fd, static_cast<std::size_t>(st.st_size), maxBytes, r.text, err)) {
      r.kind = Opened::Kind::Unreadable;
      r.error = errnoText(err);
      ::close(fd);
      return r;
    }
    if (r.text.size() > maxBytes) {  // it grew while being read
      r.kind = Opened::Kind::TooLarge;
      r.text.clear();
      ::close(fd);
      return r;
    }
    if (held)
      r.fd = fd;
    else
      ::close(fd);
    return r;
  }
  r.kind = Opened::Kind::Unreadable;
  r.error = "it is replaced faster than it can be opened";
  return r;
}

Replace replace(const std::string& path, const std::string& text, bool createOnly, mode_t mode,
                int oldFd, int& newFd, FileId& newId, std::string& error) {
  // A name of this process's own, created exclusively: never a file another process is
  // writing, never through a link planted at the name.
  static std::atomic<unsigned> counter{0};
  const auto stamp =
      static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
  std::string tmp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    tmp = temporaryPrefix(path) + std::to_string(getpid()) + "-" +
          std::to_string(counter.fetch_add(1)) + "-" + std::to_string(stamp % 1000000007ull);
    fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                mode ? mode : 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    error = path + ": cannot write " + tmp + ": " + errnoText(errno);
    return Replace::Failed;
  }
  bool busy = false;
  lockFile(fd, busy);  // a name no one knows yet: free
  struct stat made {};
  fstat(fd, &made);
  if (mode) fchmod(fd, mode);  // as the file it replaces, whatever the umask
  if (!writeAll(fd, text) || fsync(fd) != 0) {
    const int e = errno;
    removeOwn(tmp, fd);
    ::close(fd);
    error = path + ": cannot write " + tmp + ": " + errnoText(e);
    return Replace::Failed;
  }

  if (createOnly) {
    // link() fails when anything is at the path, so a file another process made meanwhile is
    // never replaced. A file system with no hard links (the page's) gets a rename after a look.
    if (link(tmp.c_str(), path.c_str()) == 0) {
      unlink(tmp.c_str());
    } else if (errno == EEXIST) {
      removeOwn(tmp, fd);
      ::close(fd);
      return Replace::Taken;
    } else {
      struct stat st {};
      if (lstat(path.c_str(), &st) == 0) {
        removeOwn(tmp, fd);
        ::close(fd);
        return Replace::Taken;
      }
      if (rename(tmp.c_str(), path.c_str()) != 0) {
        const int e = errno;
        removeOwn(tmp, fd);
        ::close(fd);
        error = path + ": cannot create the file: " + errnoText(e);
        return Replace::Failed;
      }
    }
  } else if (rename(tmp.c_str(), path.c_str()) != 0) {
    const int e = errno;
    removeOwn(tmp, fd);
    ::close(fd);
    error = path + ": cannot replace the file: " + errnoText(e);
    return Replace::Failed;
  }
  syncFolder(path);
  closeFile(oldFd);  // the new file is locked already: the lock passes without a gap
  newFd = fd;
  newId = FileId{made.st_dev, made.st_ino};
  return Replace::Done;
}

bool isFile(const std::string& path, const FileId& id, bool& missing) {
  struct stat st {};
  missing = false;
  if (lstat(path.c_str(), &st) != 0) {
    missing = errno == ENOENT;
    return false;
  }
  return st.st_dev == id.dev && st.st_ino == id.ino;
}

void removeLeftovers(const std::string& path) {
  const fs::path p(path);
  const std::string old = p.filename().string() + ".tmp";
  const std::string prefix = fs::path(temporaryPrefix(path)).filename().string();
  std::error_code ec;
  const fs::path folder = p.parent_path().empty() ? fs::path(".") : p.parent_path();
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name != old && name.rfind(prefix, 0) != 0) continue;
    std::error_code kind;
    if (it->symlink_status(kind).type() == fs::file_type::regular) fs::remove(it->path(), kind);
  }
}

bool resolveLink(const std::string& path, std::string& resolved, std::string& error) {
  std::error_code ec;
  resolved = path;
  if (!fs::is_symlink(fs::symlink_status(path, ec))) return true;
  // Followed by hand: a link to a file not made yet (a first run) has no canonical form.
  fs::path at = fs::absolute(path, ec);
  std::error_code absent;  // a missing last part is a first run, not an error
  for (int hops = 0; !ec && fs::is_symlink(fs::symlink_status(at, absent)); ++hops) {
    fs::path target = fs::read_symlink(at, ec);
    if (hops == 40) ec = std::make_error_code(std::errc::too_many_symbolic_link_levels);
    at = target.is_absolute() ? target : at.parent_path() / target;
  }
  if (!ec) at = fs::weakly_canonical(at, ec);
  if (ec || at.empty()) {
    error = path + ": is a link that cannot be followed: " + ec.message();
    return false;
  }
  resolved = at.string();
  return true;
}

}  // namespace plat::disk
