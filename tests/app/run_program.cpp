#include "run_program.h"

ProgramRun runNinecells(const std::vector<std::string>& args, const std::string& input) {
  support::ProgramOptions options;
  options.input = input;
  options.timeoutSeconds = 240;  // within ctest's limit of 300 s a test
  return support::runProgram(NC_EXE, args, options);
}
