// Running the built program as a user would, for the tests that need a process of its own: fresh
// folders, files read and written whole, and the program run with an environment and standard
// input of the test's choosing, its exit status and both outputs captured.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace support {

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

}  // namespace support
