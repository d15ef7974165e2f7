// Small helpers for the text the game reads and the addresses it may open.
#pragma once

#include <cstddef>
#include <string>

namespace rt {

// The most any file of the game's data may hold (a level catalogue, a scene, a sprite sheet, a
// score). The shipped ones are a few hundred kilobytes at most.
constexpr std::size_t kMaxDataFileBytes = 4u << 20;

// The whole file at `path`, when it is a regular file of at most `maxBytes`; otherwise false
// with `error` ("PATH: why"). Never waits on a FIFO or a device: the file's kind is checked on
// a descriptor opened without blocking before anything is read.
bool readTextFile(const std::string& path, std::string& out, std::string& error,
                  std::size_t maxBytes = kMaxDataFileBytes);

// `text` as it may be shown in a message: control characters, bytes that are not UTF-8 and
// invisible or direction-changing characters as \xNN or \u{XXXX}; the rest as it is.
std::string printable(const std::string& text);

// "4 MB", "1 MB", "512 KB": a size limit as a message names it.
std::string sizeName(std::size_t bytes);

// Whether a web address may be opened: https:// with a host, and no blanks or control
// characters that could change what an opener does with it.
bool isOpenableAddress(const std::string& url);

}  // namespace rt
