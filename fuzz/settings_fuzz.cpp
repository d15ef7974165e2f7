// Fuzz target: the settings file. The bytes are written to a file in a private folder and
// loaded as the game loads its settings at start: whatever was read must save and load again
// unchanged, and a damaged file must be kept aside, never lost.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/common/settings_file.h"

namespace {

namespace fs = std::filesystem;

void require(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "settings fuzz: %s\n", what);
  std::abort();
}

const fs::path& folder() {
  static const fs::path dir = [] {
    // A saved file is flushed to the disk; in memory that costs nothing, so runs go faster.
    std::error_code ec;
    fs::path base =
        fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    fs::path d = base / ("ninecells-settings-fuzz-" + std::to_string(getpid()));
    fs::create_directories(d);
    return d;
  }();
  return dir;
}

std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path file = folder() / "settings.txt";
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder(), ec)) fs::remove(entry.path(), ec);
  {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }

  plat::SettingsLoad load = plat::loadSettingsFile(file.string());
  require(load.existed, "a file that exists was taken for a first run");
  if (load.problem.empty()) {
    require(load.keptAside.empty(), "a sound file was moved aside");
  } else {
    require(load.problem.rfind(file.string() + ":", 0) == 0, "a problem does not name the file");
    require(!load.keptAside.empty(), "a damaged file was not kept aside");
    require(readAll(load.keptAside) == std::string(reinterpret_cast<const char*>(data), size),
            "the kept-aside file differs from the damaged one");
  }

  // What was read saves, and loads again as it was, without a problem.
  std::string error;
  require(plat::saveSettingsFile(file.string(), load.values, error),
          "what was read cannot be saved");
  plat::SettingsLoad again = plat::loadSettingsFile(file.string());
  require(again.problem.empty(), "a saved file reads back with a problem");
  require(again.values == load.values, "a saved file reads back different values");
  return 0;
}
