/*
 * Reads small text files whole and makes file names and addresses fit to show or open. The reader
 * exists twice, once on POSIX descriptors and once on streams for Windows; both hand over the text
 * only on success, leaving the caller's output untouched on failure, and both pass the path
 * through the escaping helper before it enters an error message. That helper decodes UTF-8 one
 * sequence at a time and spells out what would not show.
 */
#include "runtime/text_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace rt {

// Picks the largest unit that divides the size exactly, so no figure is ever rounded: 4194304
// gives "4 MB", 1572864 gives "1536 KB" and 1536 gives "1536 bytes".
std::string sizeName(std::size_t bytes) {
  if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MB";
  if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KB";
  return std::to_string(bytes) + " bytes";
}

#if !defined(_WIN32)
bool readTextFile(const std::string& path, std::string& out, std::string& error,
                  std::size_t maxBytes) {
  const std::string name = printable(path);
  // O_NONBLOCK: opening a FIFO with no writer returns at once; its kind is refused below.
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    // The message is built before close(), which could itself change errno.
    error = name + ": cannot be read: " + std::strerror(errno);
    return false;
  }
  struct stat st {};
  if (fstat(fd, &st) != 0) {
    error = name + ": cannot be read: " + std::strerror(errno);
    close(fd);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    error = name + (S_ISDIR(st.st_mode) ? ": is a folder, not a file" : ": is not a regular file");
    close(fd);
    return false;
  }
  if (static_cast<std::size_t>(st.st_size) > maxBytes) {
    error = name + ": is larger than " + sizeName(maxBytes) + ", the most this file may hold";
    close(fd);
    return false;
  }
  // The reported size is only a first guess for the buffer. The loop reads until end of file, so a
  // file that reports 0 bytes or changes size meanwhile is still read to its real end.
  std::string text;
  text.resize(static_cast<std::size_t>(st.st_size));
  std::size_t have = 0;
  // One byte past the limit tells a file that grew while it was read.
  for (;;) {
    // When the buffer is full it grows by up to 64 KB, capped at maxBytes + 1. Even a file of
    // exactly the reported size passes here once, since only a read returning 0 proves the end.
    if (have == text.size()) text.resize(std::min(maxBytes + 1, have + 65536));
    ssize_t n = read(fd, &text[have], text.size() - have);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = name + ": cannot be read: " + std::strerror(errno);
      close(fd);
      return false;
    }
    if (n == 0) break;
    have += static_cast<std::size_t>(n);
    if (have > maxBytes) {
      error = name + ": is larger than " + sizeName(maxBytes) + ", the most this file may hold";
      close(fd);
      return false;
    }
  }
  close(fd);
  text.resize(have);
  out = std::move(text);
  return true;
}
#else
bool readTextFile(const std::string& path, std::string& out, std::string& error,
                  std::size_t maxBytes) {
  // Binary mode keeps line endings as they are in the file.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  if (in) text << in.rdbuf();
  if (!in || in.bad() || text.str().size() > maxBytes) {
    error = printable(path) + ": cannot read the file";
    return false;
  }
  out = text.str();
  return true;
}
#endif

namespace {

// The length of the UTF-8 sequence at s[i] and its code point; 0 when it is not one.
std::size_t decodeUtf8(const std::string& s, std::size_t i, char32_t& cp) {
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = b(i);
  std::size_t len = c < 0x80           ? 1
                    : (c >> 5) == 0x6  ? 2
                    : (c >> 4) == 0xe  ? 3
                    : (c >> 3) == 0x1e ? 4
                                       : 0;
  if (len == 0 || i + len > s.size()) return 0;
  cp = len == 1 ? c : len == 2 ? (c & 0x1f) : len == 3 ? (c & 0x0f) : (c & 0x07);
  for (std::size_t k = 1; k < len; ++k) {
    if ((b(i + k) & 0xc0) != 0x80) return 0;
    cp = (cp << 6) | (b(i + k) & 0x3f);
  }
  // Indexed by length: the smallest code point that needs that many bytes. It refuses overlong
  // forms, such as C0 80 for 0, along with surrogates and values past U+10FFFF.
  static const char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kLeast[len] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return 0;
  return len;
}

bool invisible(char32_t cp) {
  return cp < 0x20 || (cp >= 0x7f && cp <= 0x9f) || cp == 0xad || cp == 0xfeff ||
         (cp >= 0x200b && cp <= 0x200f) || (cp >= 0x2028 && cp <= 0x202e) ||
         (cp >= 0x2060 && cp <= 0x2069) || (cp >= 0xfff9 && cp <= 0xfffb);
}

}  // namespace

std::string printable(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  char buf[16];
  for (std::size_t i = 0; i < text.size();) {
    char32_t cp = 0;
    std::size_t len = decodeUtf8(text, i, cp);
    if (len == 0) {
      // Only one byte is skipped, so decoding picks up again at the next byte and a valid
      // character after a stray one survives.
      std::snprintf(buf, sizeof buf, "\\x%02X", static_cast<unsigned char>(text[i]));
      out += buf;
      ++i;
    } else if (invisible(cp)) {
      if (cp < 0x80)
        std::snprintf(buf, sizeof buf, "\\x%02X", static_cast<unsigned>(cp));
      else
        std::snprintf(buf, sizeof buf, "\\u{%04X}", static_cast<unsigned>(cp));
      out += buf;
      i += len;
    } else {
      out.append(text, i, len);
      i += len;
    }
  }
  return out;
}

bool isOpenableAddress(const std::string& url) {
  const std::string scheme = "https://";
  // The comparison is case-sensitive, and a bare scheme with nothing after it is refused.
  if (url.compare(0, scheme.size(), scheme) != 0 || url.size() == scheme.size()) return false;
  if (url[scheme.size()] == '/') return false;  // no host
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;
  return true;
}

}  // namespace rt
