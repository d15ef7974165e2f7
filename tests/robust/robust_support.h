// Helpers of the robustness tests: the shipped game data, fresh folders, and the program run as
// a separate process with an environment of the test's choosing.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/assets.h"

namespace robust {

// The shipped assets, loaded once for the whole test program.
std::shared_ptr<const rt::Assets> gameAssets();

// An environment variable, read as a whole number; `fallback` when unset or not a number.
long envNumber(const char* name, long fallback);

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& text);

struct ProgramRun {
  int status = -1;  // exit status, or -1 when it did not exit by itself
  int signal = 0;   // the signal that ended it, if one did
  bool timedOut = false;
  std::string out, err;
};

struct ProgramOptions {
  std::vector<std::string> set;         // "NAME=value" added to the environment
  std::vector<std::string> unset;       // names taken out of it
  std::string input;                    // standard input
  double timeoutSeconds = 60;           // then it is killed
  double terminateAfter = 0;            // > 0: SIGTERM after this many seconds (a window's close)
  std::function<bool()> terminateWhen;  // or as soon as this holds (polled)
  int runAsUser = -1;                   // >= 0 and running as root: drop to this user id first
};

// Runs `program` with `args`, in a process group of its own: SIGTERM goes to the whole group.
ProgramRun runProgram(const std::string& program, const std::vector<std::string>& args,
                      const ProgramOptions& options = {});

// Counts the non-overlapping occurrences of `what` in `text`.
int count(const std::string& text, const std::string& what);

}  // namespace robust
