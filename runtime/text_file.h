// Small helpers for the text the game reads and the addresses it may open.
#pragma once

#include <string>

namespace rt {

// The whole file at `path`; false with `error` ("PATH: cannot read the file") when it cannot.
bool readTextFile(const std::string& path, std::string& out, std::string& error);

// Whether a web address may be opened: https:// with a host, and no blanks or control
// characters that could change what an opener does with it.
bool isOpenableAddress(const std::string& url);

}  // namespace rt
