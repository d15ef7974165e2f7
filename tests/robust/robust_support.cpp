/*
 * Reads a number from the environment and counts text matches for the tests' assertions.
 */
#include "robust_support.h"

#include <cstdlib>

namespace robust {

long envNumber(const char* name, long fallback) {
  const char* v = std::getenv(name);
  if (!v || !*v) return fallback;
  char* end = nullptr;
  long n = std::strtol(v, &end, 10);
  // Text left after the digits, as in 12x, gives the fallback.
  return *end == '\0' ? n : fallback;
}

int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos;
       at = text.find(what, at + what.size()))
    ++n;
  return n;
}

}  // namespace robust
