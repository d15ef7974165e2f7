// ninecells_audio_levels: the level of every clip of the game's sound, measured over the whole
// clip (the limiter's ceiling and the gain that brings it to its 'level'), which the game cannot
// do as it plays. Without options, checks that each score's 'measured' line is current and
// says which are not; with --write, writes them into the score files.
//
//   ninecells_audio_levels [--write] [ASSETS_DIR]
//
// The clips are measured in parallel on the CPUs the process may use.
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <locale>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "assembly/game_assets.h"
#include "sound/audio_assets.h"
#include "sound/synth.h"

namespace {

unsigned usableCpus() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
  return std::max(1u, std::thread::hardware_concurrency());
}

// Every digit a double needs, so the game reads back the very value measured.
std::string measuredLine(const game::Levels& levels) {
  std::ostringstream s;
  s.imbue(std::locale::classic());
  s << std::setprecision(17) << "measured gain " << levels.gain;
  if (levels.limit > 0) s << " limit " << levels.limit;
  s << "  # by ninecells_audio_levels";
  return s.str();
}

bool isMeasuredLine(const std::string& line) {
  const std::size_t at = line.find_first_not_of(" \t");
  return at != std::string::npos && line.compare(at, 8, "measured") == 0 &&
         (line.size() == at + 8 || line[at + 8] == ' ' || line[at + 8] == '\t');
}

// The file with its 'measured' lines replaced: one after each clip line in `after`.
bool rewrite(const std::string& file, const std::map<int, std::string>& after) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream out;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (isMeasuredLine(line)) continue;
    out << line << '\n';
    if (auto it = after.find(number); it != after.end()) out << it->second << '\n';
  }
  in.close();
  std::ofstream write(file, std::ios::binary | std::ios::trunc);
  write << out.str();
  return static_cast<bool>(write);
}

}  // namespace

int main(int argc, char** argv) {
  bool write = false;
  std::string dir = game::defaultAssetsDir();
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--write") {
      write = true;
    } else if (a == "-h" || a == "--help") {
      std::cout << "usage: ninecells_audio_levels [--write] [ASSETS_DIR]\n";
      return 0;
    } else if (!a.empty() && a[0] != '-') {
      dir = a;
    } else {
      std::cerr << "ninecells_audio_levels: unknown option '" << a << "'\n";
      return 2;
    }
  }
  std::vector<game::ClipScore> clips;
  std::string error;
  if (!game::readAudioScores(dir, clips, error)) {
    std::cerr << "ninecells_audio_levels: " << error << '\n';
    return 1;
  }

  std::vector<game::Levels> levels(clips.size());
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t k = next++; k < clips.size(); k = next++)
      levels[k] = game::measureLevels(clips[k].score, game::kSampleRate);
  };
  std::vector<std::thread> threads;
  const unsigned workers = std::min<unsigned>(usableCpus(), static_cast<unsigned>(clips.size()));
  for (unsigned t = 1; t < workers; ++t) threads.emplace_back(work);
  work();
  for (std::thread& t : threads) t.join();

  int stale = 0;
  std::map<std::string, std::map<int, std::string>> byFile;
  for (std::size_t k = 0; k < clips.size(); ++k) {
    const game::ClipScore& c = clips[k];
    const std::string line = measuredLine(levels[k]);
    byFile[c.file][c.line] = line;
    const bool current = c.score.hasLevels && c.score.levels.gain == levels[k].gain &&
                         c.score.levels.limit == levels[k].limit;
    if (!current) {
      ++stale;
      std::cout << c.file << ":" << c.line << ": clip " << c.name
                << (c.score.hasLevels ? " measures " : " has no 'measured' line; it is ") << line
                << '\n';
    }
  }
  if (!write) {
    if (stale > 0)
      std::cout << stale << " clips to update: run ninecells_audio_levels --write\n";
    else
      std::cout << "every clip's level is current\n";
    return stale > 0 ? 1 : 0;
  }
  for (const auto& [file, after] : byFile) {
    if (!rewrite(file, after)) {
      std::cerr << "ninecells_audio_levels: " << file << ": cannot be rewritten\n";
      return 1;
    }
  }
  std::cout << "levels written for " << clips.size() << " clips (" << stale << " changed)\n";
  return 0;
}
