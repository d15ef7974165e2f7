// Helpers of the robustness tests: the shipped game data, fresh folders, and the program run as
// a separate process with an environment of the test's choosing.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/assets.h"
#include "support/program_run.h"

namespace robust {

// The shipped assets, loaded once for the whole test program.
std::shared_ptr<const rt::Assets> gameAssets();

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
