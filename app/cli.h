// The command line: which way to run the game and with what, read from the program's arguments.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace app {

struct CommandLine {
  enum class Mode { Window, Headless, Help, Version };
  Mode mode = Mode::Window;
  std::uint64_t seed = 0;  // 0: not given
  bool seedGiven = false;
  std::string settingsFile;
  int width = 0, height = 0;  // 0: not given
  std::string script = "-";   // headless script; "-" is standard input
  bool boot = false;
  std::string catalogueFile;
  std::string audioFile;  // headless: write the run's sound here as WAV; empty: none
  std::string levelCode;  // a share code to play; empty: none
};

// Reads the arguments after the program name. False with `error` set for an unknown option, a
// missing or malformed value, or an option that does not fit the mode.
bool parseCommandLine(const std::vector<std::string>& args, CommandLine& out, std::string& error);

std::string usage();

// The whole program: parses, loads the game and runs it. Returns the exit status.
int runMain(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
            std::ostream& err);

}  // namespace app
