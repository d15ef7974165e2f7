// The level commands of the program: `solve` and `verify` (see usage in commands.cpp).
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace levels {

// True when args[0] names a level command.
bool isLevelCommand(const std::vector<std::string>& args);

// Runs `solve` or `verify`; returns the exit status.
int runLevelCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

std::string levelCommandsUsage();

}  // namespace levels
