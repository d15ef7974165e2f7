// The settings file: the world's settings store kept on disk.
//
// Text, one "key value" pair a line after a first line "ninecells-settings 1". Saving writes a
// temporary file beside the real one, flushes it and renames it over the old one, so a crash at
// any moment leaves either the old or the new file, never a mix. A missing file is a first run.
// A damaged or foreign file is never overwritten: what could be read is used, the file is moved
// aside under a new name, and one line says so.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace plat {

struct SettingsLoad {
  std::map<std::string, std::int32_t> values;
  bool existed = false;
  std::string problem;    // empty when the file was sound (or absent)
  std::string keptAside;  // where a damaged file was moved, if it was
};

SettingsLoad loadSettingsFile(const std::string& path);
// false with `error` set when the file could not be written; the old file is then untouched.
bool saveSettingsFile(const std::string& path, const std::map<std::string, std::int32_t>& values,
                      std::string& error);

}  // namespace plat
