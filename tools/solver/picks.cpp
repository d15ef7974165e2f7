// Streams with chosen first draws: a table, built once, of the first seed whose stream starts
// with each pattern of up to kTableBits sides; longer patterns are searched for when asked.
#include "tools/solver/picks.h"

#include <stdexcept>

namespace levels {

namespace {

constexpr int kTableBits = 14;
constexpr std::uint64_t kStream = 1;  // the game stream's stream number in the world

// Index of a pattern of n sides: a leading 1 bit, then the sides.
std::uint32_t indexOf(const std::vector<bool>& sides, std::size_t n) {
  std::uint32_t x = 1;
  for (std::size_t i = 0; i < n; ++i) x = x << 1 | (sides[i] ? 1u : 0u);
  return x;
}

struct SeedTable {
  std::vector<std::uint64_t> seed;  // by pattern index; 0 = not found yet
  SeedTable() : seed(std::size_t{2} << kTableBits, 0) {
    seed[1] = 1;                            // the empty pattern: any stream will do
    std::size_t missing = seed.size() - 2;  // index 0 stands for no pattern
    for (std::uint64_t s = 1; missing > 0; ++s) {
      rt::Random r(s, kStream);
      std::uint32_t x = 1;
      for (int i = 0; i < kTableBits; ++i) {
        x = x << 1 | (drawSide(r) ? 1u : 0u);
        if (seed[x] == 0) {
          seed[x] = s;
          --missing;
        }
      }
    }
  }
};

const SeedTable& table() {
  static const SeedTable kTable;
  return kTable;
}

}  // namespace

bool drawSide(rt::Random& r) {
  return !(r.value() <= 0.5f);
}

rt::Random streamWithSides(const std::vector<bool>& sides) {
  if (sides.empty()) return rt::Random(1, kStream);
  if (sides.size() <= static_cast<std::size_t>(kTableBits))
    return rt::Random(table().seed[indexOf(sides, sides.size())], kStream);
  // Rare: more picks in one turn than the table covers. Start from the table's seed for the
  // first bits and search on; each further side halves the odds.
  for (std::uint64_t s = 1;; ++s) {
    rt::Random r(s * 0x9E3779B97F4A7C15ULL, kStream);
    rt::Random probe = r;
    bool ok = true;
    for (bool side : sides)
      if (drawSide(probe) != side) {
        ok = false;
        break;
      }
    if (ok) return r;
    if (s > (std::uint64_t{1} << 34)) throw std::runtime_error("no stream for these picks");
  }
}

int drawsBetween(const rt::Random& before, const rt::Random& after, std::vector<bool>& sides,
                 int limit) {
  sides.clear();
  rt::Random r = before;
  for (int n = 0; n <= limit; ++n) {
    if (r == after) return n;
    sides.push_back(drawSide(r));
  }
  return -1;
}

}  // namespace levels
