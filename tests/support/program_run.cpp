/*
 * Runs a program in a child process and collects what it did. runProgram puts the input in a file
 * inside a fresh TempDir, forks, and lets the child redirect its streams, adjust environment and
 * user, and exec. The parent polls until the child ends or time runs out, then reads the output
 * files before the TempDir removes them.
 */
#include "support/program_run.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace support {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "ninecells-test-XXXXXX").string();
  // mkdtemp writes the chosen name over the X's in place, so pattern holds the real path
  // afterwards.
  if (!mkdtemp(pattern.data())) ADD_FAILURE() << "cannot make a temporary folder";
  path_ = pattern;
  // Open to every user: some tests play as an unprivileged one.
  std::filesystem::permissions(path_, std::filesystem::perms::all);
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::permissions(path_, std::filesystem::perms::all, ec);
  // Folders a test has locked could not be emptied, so their permissions are opened before the
  // removal.
  for (const auto& e : std::filesystem::recursive_directory_iterator(path_, ec))
    if (e.is_directory(ec)) std::filesystem::permissions(e.path(), std::filesystem::perms::all, ec);
  std::filesystem::remove_all(path_, ec);
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void writeFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

ProgramRun runProgram(const std::string& program, const std::vector<std::string>& args,
                      const ProgramOptions& options) {
  TempDir work;
  const std::string in = work.file("in"), out = work.file("out"), err = work.file("err");
  writeFile(in, options.input);
  ProgramRun run;
  pid_t pid = fork();
  if (pid < 0) {
    ADD_FAILURE() << "fork failed";
    return run;
  }
  if (pid == 0) {
    // The child leads a group numbered by its own pid, which lets kill(-pid) reach its descendants
    // too.
    setpgid(0, 0);
    int fi = open(in.c_str(), O_RDONLY), fo = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666),
        fe = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    dup2(fi, 0);
    dup2(fo, 1);
    dup2(fe, 2);
    // Removal comes first, so a name in both lists ends up set.
    for (const std::string& name : options.unset) unsetenv(name.c_str());
    for (const std::string& kv : options.set) {
      // Splits at the first '=', so the value may contain more of them.
      std::size_t eq = kv.find('=');
      setenv(kv.substr(0, eq).c_str(), kv.substr(eq + 1).c_str(), 1);
    }
    if (options.runAsUser >= 0 && geteuid() == 0) {
      // The group must change first: after setuid the process no longer has the right to do it.
      if (setgid(static_cast<gid_t>(options.runAsUser)) != 0 ||
          setuid(static_cast<uid_t>(options.runAsUser)) != 0)
        _exit(126);
    }
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    // Reached only if execv failed. _exit skips the exit handlers and stream buffers inherited
    // from the test process.
    _exit(127);
  }
  auto start = std::chrono::steady_clock::now();
  bool terminated = false;
  int status = 0;
  for (;;) {
    pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!terminated && ((options.terminateAfter > 0 && t >= options.terminateAfter) ||
                        (options.terminateWhen && options.terminateWhen()))) {
      // Sent once at most; polling goes on so that the program can shut down by itself, still
      // within the timeout.
      kill(-pid, SIGTERM);
      terminated = true;
    }
    if (t >= options.timeoutSeconds) {
      kill(-pid, SIGKILL);
      // Collects the killed child, so signal is filled in along with timedOut.
      waitpid(pid, &status, 0);
      run.timedOut = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
  run.out = readFile(out);
  run.err = readFile(err);
  return run;
}

}  // namespace support
