// ninecells: a swipe puzzle in a small dungeon. See cli.h for the command line.
#include <iostream>
#include <string>
#include <vector>

#include "app/cli.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  return app::runMain(args, std::cin, std::cout, std::cerr);
}
