// The settings file on disk: parsing that keeps what it can, and an atomic save.
#include "platform/common/settings_file.h"

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/common/settings_disk.h"
#include "runtime/text_file.h"

namespace plat {
namespace {

namespace fs = std::filesystem;

// Turns settings text into key/value pairs and back, and does one-shot loads and saves through the
// disk layer. Loading opens and reads the file under its lock, parses it line by line, and moves
// it aside if the parser reported a problem; the pairs that could be read are returned either way.
// Saving builds the whole text first, then hands it to the atomic replace. The key check is shared
// by both directions, so a key that is written can also be read back.
constexpr const char* kHeader = "ninecells-settings 1";

// Accepts only bytes 0x21 to 0x7e. A space would end the key early and a newline would split the
// pair over two lines.
bool validKey(const std::string& key) {
  if (key.empty()) return false;
  for (unsigned char c : key)
    if (c < 0x21 || c > 0x7e) return false;
  return true;
}

// One "KEY VALUE" line; on failure `why` says what is wrong with it.
bool parsePair(const std::string& line, std::string& key, std::int32_t& value, std::string& why) {
  // Splits at the first space only, so a second space lands in the value and makes the number
  // check fail.
  std::size_t space = line.find(' ');
  if (space == std::string::npos) {
    why = line.empty() ? "empty line" : "no value after the key";
    return false;
  }
  key = line.substr(0, space);
  if (!validKey(key)) {
    why = key.empty() ? "line starts with a space" : "key contains a character that is not allowed";
    return false;
  }
  const char* first = line.data() + space + 1;
  const char* last = line.data() + line.size();
  if (first == last) {
    why = "no value after the key";
    return false;
  }
  // from_chars takes a leading minus but skips no blanks and takes no plus sign. "vol 5x" parses 5
  // but stops before the x, so `end != last` rejects it, as it does a trailing carriage return.
  auto [end, ec] = std::from_chars(first, last, value);
  if (ec == std::errc::result_out_of_range) {
    why = "value " + std::string(first, last) + " does not fit in 32 bits";
    return false;
  }
  if (ec != std::errc() || end != last) {
    why = "value \"" + std::string(first, last) + "\" is not a whole number";
    return false;
  }
  return true;
}

}  // namespace

// Never fails outright: each fault is counted, the first is worded, and the pairs that parsed are
// returned beside it.
SettingsLoad parseSettingsText(const std::string& text, const std::string& path) {
  SettingsLoad result;
  result.existed = true;
  std::string firstProblem;
  int problems = 0;
  auto report = [&](std::size_t lineNumber, const std::string& what) {
    if (problems++ == 0)
      firstProblem = rt::printable(path + ":" + std::to_string(lineNumber) + ": " + what);
  };
  std::map<std::string, std::size_t> seenOn;

  std::size_t pos = 0, lineNumber = 0;
  // The loop below does not run on empty text, so this case has to be reported here.
  if (text.empty()) report(1, "empty file, expected \"" + std::string(kHeader) + "\"");
  while (pos < text.size()) {
    ++lineNumber;
    std::size_t end = text.find('\n', pos);
    bool complete = end != std::string::npos;
    std::string line = text.substr(pos, complete ? end - pos : std::string::npos);
    // Stepping past the newline means a file ending in one yields no extra empty line.
    pos = complete ? end + 1 : text.size();

    if (lineNumber == 1) {
      if (line == kHeader && complete) continue;
      // True when the unfinished line is a prefix of the header, such as "ninecells-set", and also
      // for the full header without its newline.
      if (!complete && std::string(kHeader).rfind(line, 0) == 0) {
        report(1, "file ends inside the first line");
        break;
      }
      if (line.rfind("ninecells-settings", 0) == 0) {
        report(1, "unknown settings format \"" + line + "\"");
        // Only the header line is skipped; the lines after it are still read as pairs.
        continue;
      }
      report(1, "not a ninecells settings file (expected \"" + std::string(kHeader) + "\")");
      // A file that lost only its header still gives its pairs, line 1 included.
    }
    if (!complete) {
      // The value may have been cut short, so it is not trusted; the kept-aside file holds it.
      report(lineNumber, "last line is cut short (no end of line)");
      break;
    }
    std::string key, why;
    std::int32_t value = 0;
    if (!parsePair(line, key, value, why)) {
      if (lineNumber != 1) report(lineNumber, why);
      continue;
    }
    auto [it, inserted] = seenOn.emplace(key, lineNumber);
    if (!inserted) {
      report(lineNumber, "key " + key + " appears again (first on line " +
                             std::to_string(it->second) + "), the first value is kept");
      continue;
    }
    // Checked after the duplicate test, so a repeated key in a full map is reported as a repeat
    // and does not end the reading.
    if (result.values.size() == kMaxSettingsFileKeys) {
      report(lineNumber, "more than " + std::to_string(kMaxSettingsFileKeys) + " keys, the first " +
                             std::to_string(kMaxSettingsFileKeys) + " are kept");
      break;
    }
    result.values[key] = value;
  }
  if (problems == 0) return result;
  result.problem = firstProblem;
  // With three faults the text is the first one followed by "(and 2 more)".
  if (problems > 1) result.problem += " (and " + std::to_string(problems - 1) + " more)";
  return result;
}

bool settingsText(const SettingsValues& values, const std::string& path, std::string& text,
                  std::string& error) {
  text = std::string(kHeader) + "\n";
  for (const auto& [key, value] : values) {
    if (!validKey(key)) {
      error = rt::printable(path + ": cannot store the key \"" + key +
                            "\" (keys are printable, without spaces)");
      return false;
    }
    // The map iterates in key order, so equal values always give the same text.
    text += key + " " + std::to_string(value) + "\n";
  }
  return true;
}

bool keepDamagedAside(const std::string& path, bool stayAtPath, std::string& aside,
                      std::string& error) {
  const std::string base = path + ".damaged";
  for (int n = 1; n < 100000; ++n) {
    // Gives PATH.damaged for n = 1, then PATH.damaged.2, PATH.damaged.3 and so on.
    const std::string name = n == 1 ? base : base + "." + std::to_string(n);
    // A second name (link never replaces anything, so the first free name is taken without a
    // race); the file then leaves the path only when its replacement is renamed over it.
    if (link(path.c_str(), name.c_str()) == 0) {
      aside = name;
      if (!stayAtPath) unlink(path.c_str());
      return true;
    }
    if (errno == EEXIST) continue;
    // No hard links here (the page's file system): move it, at a name checked to be free.
    std::error_code ec;
    // rename would replace an existing file, so the name is checked first; symlink_status makes a
    // dangling link count as taken too. On this route the path is left empty even with
    // `stayAtPath`.
    if (fs::exists(fs::symlink_status(name, ec))) continue;
    if (std::rename(path.c_str(), name.c_str()) == 0) {
      aside = name;
      return true;
    }
    error = std::strerror(errno);
    return false;
  }
  error = "no free name beside it";
  return false;
}

SettingsLoad loadSettingsFile(const std::string& path) {
  SettingsLoad result;
  // The descriptor comes back open only for a regular file whose lock was taken, so the early
  // returns below have nothing to close.
  disk::Opened file = disk::open(path, /*lock=*/true, kMaxSettingsBytes);
  const std::string name = rt::printable(path);
  switch (file.kind) {
    case disk::Opened::Kind::Missing:
      return result;
    case disk::Opened::Kind::NotAFile:
    case disk::Opened::Kind::Link:
      result.existed = true;
      result.problem = name + ": is not a file; settings start empty and will not be saved there";
      return result;
    case disk::Opened::Kind::Unreadable:
      result.existed = true;
      result.problem = name + ": cannot be read: " + file.error;
      return result;
    case disk::Opened::Kind::TooLarge:
      result.existed = true;
      result.problem = name + ": is larger than " + rt::sizeName(kMaxSettingsBytes) +
                       ", the most a settings file may hold; it is left as it is";
      return result;
    case disk::Opened::Kind::Regular:
      break;
  }
  // A temporary file left by a save cut short before its rename: the real file is still the
  // last complete one. Only while no one else is saving.
  if (!file.busy) disk::removeLeftovers(path);
  result = parseSettingsText(file.text, path);
  if (!result.problem.empty()) {
    std::string aside, why;
    if (keepDamagedAside(path, /*stayAtPath=*/false, aside, why)) {
      result.keptAside = aside;
      result.problem += "; the file was moved to " + rt::printable(aside);
    } else {
      result.problem += "; the file could not be kept aside: " + why;
    }
  }
  // Closing releases the lock, so it comes after the damaged file has been moved. For a busy file
  // the descriptor is -1 and this does nothing.
  disk::closeFile(file.fd);
  return result;
}

bool saveSettingsFile(const std::string& path, const SettingsValues& values, std::string& error) {
  std::string text;
  // Built before the disk is touched, so a key that cannot be stored leaves the folder and the old
  // file as they were.
  if (!settingsText(values, path, text, error)) return false;
  fs::path folder = fs::path(path).parent_path();
  std::error_code ec;
  if (!folder.empty() && !fs::is_directory(folder, ec)) {
    fs::create_directories(folder, ec);
    if (ec) {
      error = path + ": cannot create the folder " + folder.string() + ": " + ec.message();
      return false;
    }
  }
  int fd = -1;
  disk::FileId id;
  // Replaces whatever file is at the path, with default permission bits and no earlier descriptor
  // to close. On failure `fd` stays -1, which closeFile ignores.
  disk::Replace r = disk::replace(path, text, false, 0, -1, fd, id, error);
  disk::closeFile(fd);
  return r == disk::Replace::Done;
}

}  // namespace plat
