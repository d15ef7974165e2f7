// Helpers of the robustness tests: fresh folders, and the program run as a separate process with
// an environment of the test's choosing.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "support/program_run.h"

namespace robust {

// An environment variable, read as a whole number; `fallback` when unset or not a number.
long envNumber(const char* name, long fallback);

using support::ProgramOptions;
using support::ProgramRun;
using support::readFile;
using support::runProgram;
using support::TempDir;
using support::writeFile;

// Counts the non-overlapping occurrences of `what` in `text`.
int count(const std::string& text, const std::string& what);

}  // namespace robust
