// Runs the built ninecells program as a user would, with a given standard input, and captures
// its exit status and both outputs. Each TempFolder is fresh, so tests may run in parallel.
#pragma once

#include <string>
#include <vector>

struct ProgramRun {
  int status = -1;  // exit status, or -1 when it did not exit normally
  std::string out, err;
};

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// Runs NC_EXE with `args`, feeding `input` on standard input; `work` holds the capture files.
ProgramRun runNinecells(const std::vector<std::string>& args, const std::string& input,
                        const TempFolder& work);

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& text);
