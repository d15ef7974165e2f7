// The settings file: the world's settings store kept on disk.
//
// Text, one "key value" pair a line after a first line "ninecells-settings 1". Saving writes a
// temporary file of a name no one else uses (created exclusively, never through a link),
// flushes it and renames it over the old one, so a crash at any moment leaves either the old or
// the new file, never a mix. A missing file is a first run. A damaged or foreign file is never
// overwritten: what could be read is used, the file is kept aside under a new name, and one line
// says so. Only regular files of at most kMaxSettingsBytes are read; anything else at the path
// (a folder, a FIFO, a device, a link planted after the start) is left alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

namespace plat {

// A player's file is a few kilobytes (some 300 keys); a file beyond this is refused unread.
constexpr std::size_t kMaxSettingsBytes = 1u << 20;
// The most keys read from a file: keys the game does not know are kept, up to this many.
constexpr std::size_t kMaxSettingsFileKeys = 9000;

using SettingsValues = std::map<std::string, std::int32_t>;

struct SettingsLoad {
  SettingsValues values;
  bool existed = false;
  std::string problem;    // empty when the file was sound (or absent)
  std::string keptAside;  // where a damaged file was kept, if it was
};

// The values in a settings file's text; `problem` names the first fault ("PATH:LINE: what").
SettingsLoad parseSettingsText(const std::string& text, const std::string& path);

// The text a save writes; false with `error` when a key cannot be stored.
bool settingsText(const SettingsValues& values, const std::string& path, std::string& text,
                  std::string& error);

// Keeps the damaged file at `path` under the first free name of PATH.damaged, .damaged.2 ...;
// with `stayAtPath` it is also left at `path` where the file system allows (a second name), for
// a save to replace, so the path never stands empty. False with `error` when it cannot.
bool keepDamagedAside(const std::string& path, bool stayAtPath, std::string& aside,
                      std::string& error);

// Reads and checks the file once, keeping a damaged file aside. No lock is taken: the settings
// keeper (settings_keeper.h) is what a running game uses.
SettingsLoad loadSettingsFile(const std::string& path);
// false with `error` set when the file could not be written; the old file is then untouched.
bool saveSettingsFile(const std::string& path, const SettingsValues& values, std::string& error);

}  // namespace plat
