// `ninecells monkey`: random play under the checks, from the command line, for as long as one
// likes; and the replay of a monkey's log under the same checks.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace monkey {

// True when the arguments (after the program name) start with "monkey".
bool isMonkeyCommand(const std::vector<std::string>& args);
// Returns the exit status: 0 when every rule held, 1 when one broke (the seed, the rule and the
// log are on `err`), 2 for a bad option.
int runMonkeyCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
// The lines the program's usage text gets.
std::string monkeyUsage();

}  // namespace monkey
