// The settings file on disk: parsing that keeps what it can, and an atomic save.
#include "platform/common/settings_file.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#if defined(_WIN32)
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace plat {
namespace {

namespace fs = std::filesystem;

constexpr const char* kHeader = "ninecells-settings 1";

bool validKey(const std::string& key) {
  if (key.empty()) return false;
  for (unsigned char c : key)
    if (c < 0x21 || c > 0x7e) return false;
  return true;
}

// One "KEY VALUE" line; on failure `why` says what is wrong with it.
bool parsePair(const std::string& line, std::string& key, std::int32_t& value, std::string& why) {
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

std::string errnoText() {
  return std::strerror(errno);
}

// The first free name of PATH.damaged, PATH.damaged.2, PATH.damaged.3 ...
std::string freeDamagedName(const std::string& path) {
  std::string base = path + ".damaged";
  std::error_code ec;
  if (!fs::exists(base, ec)) return base;
  for (int n = 2; n < 100000; ++n) {
    std::string name = base + "." + std::to_string(n);
    if (!fs::exists(name, ec)) return name;
  }
  return {};
}

bool syncFile(std::FILE* f) {
#if defined(_WIN32)
  return _commit(_fileno(f)) == 0;
#else
  return fsync(fileno(f)) == 0;
#endif
}

// Makes the rename itself durable; a failure here loses nothing already written, so it is ignored.
void syncFolder(const fs::path& folder) {
#if !defined(_WIN32)
  int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY);
  if (fd >= 0) {
    fsync(fd);
    close(fd);
  }
#else
  (void)folder;
#endif
}

}  // namespace

SettingsLoad loadSettingsFile(const std::string& path) {
  SettingsLoad result;

  // A temporary file left by a save that was cut short before its rename: the real file is
  // still the last complete one, so the leftover is dropped.
  std::error_code ec;
  if (fs::is_regular_file(path + ".tmp", ec)) fs::remove(path + ".tmp", ec);

  if (fs::exists(path, ec) && !fs::is_regular_file(path, ec)) {
    result.existed = true;
    result.problem = path + ": is not a file; settings start empty and will not be saved there";
    return result;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (fs::exists(path, ec)) result.problem = path + ": cannot be read: " + errnoText();
    return result;
  }
  result.existed = true;
  std::stringstream buffer;
  buffer << in.rdbuf();
  std::string text = buffer.str();
  in.close();

  std::string firstProblem;
  int problems = 0;
  auto report = [&](std::size_t lineNumber, const std::string& what) {
    if (problems++ == 0) firstProblem = path + ":" + std::to_string(lineNumber) + ": " + what;
  };
  std::map<std::string, std::size_t> seenOn;

  std::size_t pos = 0, lineNumber = 0;
  if (text.empty()) report(1, "empty file, expected \"" + std::string(kHeader) + "\"");
  while (pos < text.size()) {
    ++lineNumber;
    std::size_t end = text.find('\n', pos);
    bool complete = end != std::string::npos;
    std::string line = text.substr(pos, complete ? end - pos : std::string::npos);
    pos = complete ? end + 1 : text.size();

    if (lineNumber == 1) {
      if (line == kHeader && complete) continue;
      if (!complete && std::string(kHeader).rfind(line, 0) == 0) {
        report(1, "file ends inside the first line");
        break;
      }
      if (line.rfind("ninecells-settings", 0) == 0) {
        report(1, "unknown settings format \"" + line + "\"");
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
    result.values[key] = value;
  }
  if (problems == 0) return result;

  result.problem = firstProblem;
  if (problems > 1) result.problem += " (and " + std::to_string(problems - 1) + " more)";
  std::string aside = freeDamagedName(path);
  if (aside.empty()) {
    result.problem += "; the file could not be moved aside: no free name beside it";
  } else if (std::rename(path.c_str(), aside.c_str()) == 0) {
    result.keptAside = aside;
    result.problem += "; the file was moved to " + aside;
  } else {
    result.problem += "; the file could not be moved aside: " + errnoText();
  }
  return result;
}

bool saveSettingsFile(const std::string& path, const std::map<std::string, std::int32_t>& values,
                      std::string& error) {
  std::string text = std::string(kHeader) + "\n";
  for (const auto& [key, value] : values) {
    if (!validKey(key)) {
      error = path + ": cannot store the key \"" + key + "\" (keys are printable, without spaces)";
      return false;
    }
    text += key + " " + std::to_string(value) + "\n";
  }

  fs::path folder = fs::path(path).parent_path();
  std::error_code ec;
  if (!folder.empty() && !fs::is_directory(folder, ec)) {
    fs::create_directories(folder, ec);
    if (ec) {
      error = path + ": cannot create the folder " + folder.string() + ": " + ec.message();
      return false;
    }
  }

  std::string tmp = path + ".tmp";
  std::FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) {
    error = path + ": cannot write " + tmp + ": " + errnoText();
    return false;
  }
  bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  ok = ok && std::fflush(f) == 0;
  ok = ok && syncFile(f);
  std::string why = ok ? "" : errnoText();
  if (std::fclose(f) != 0 && ok) {
    ok = false;
    why = errnoText();
  }
  if (!ok) {
    std::remove(tmp.c_str());
    error = path + ": cannot write " + tmp + ": " + why;
    return false;
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    why = errnoText();
    std::remove(tmp.c_str());
    error = path + ": cannot replace the file: " + why;
    return false;
  }
  syncFolder(folder);
  return true;
}

}  // namespace plat
