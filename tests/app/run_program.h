// Runs the built ninecells program as a user would, with a given standard input, and captures
// its exit status and both outputs. Each TempFolder is fresh, so tests may run in parallel.
#pragma once

#include <string>
#include <vector>

#include "support/program_run.h"

using support::ProgramRun;
using support::readFile;
using support::writeFile;
using TempFolder = support::TempDir;

// Runs NC_EXE with `args`, feeding `input` on standard input.
ProgramRun runNinecells(const std::vector<std::string>& args, const std::string& input);
