// Share codes: a level as a short text a player can paste or put in a link (`?level=CODE`).
//
// A code is a version letter ('1') and then, in base64url without padding (A-Z a-z 0-9 - _),
// these bytes:
//   - the length of the level's bytes, as a LEB128 number (7 bits a byte, low first);
//   - the level's bytes: a bit stream, each field high bit first, zero bits to a whole byte:
//       level number 7 bits, Moves 7, Hard moves 7, camera X and K 4 each as twice their
//       value, F 4, faces left 1, the number of cells 7;
//       the grid as runs, each a tile code and a length: code 0 (a wall) is the bit 0, code 1
//       (a floor) the bits 10, any other code 11 and the code in 7 bits; the length in Elias
//       gamma (n - 1 zero bits for an n-bit length, then the length);
//       the normal then the hard solution: its length + 1 in Elias gamma, then two bits a swipe
//       (N 0, E 1, S 2, W 3);
//   - a CRC-32 (the zip one) of the length and the level's bytes, 4 bytes, high first.
// A shipped level comes to about 50 letters. A code is read back by the catalogue's own checks,
// so it holds exactly the levels a catalogue file may hold.
#pragma once

#include <cstdint>
#include <string>

#include "board/catalogue.h"

namespace game {

inline constexpr char kShareCodeVersion = '1';

// The code of a level the catalogue holds (one read from a catalogue or a code). The same
// level always gives the same code.
std::string writeShareCode(const LevelEntry& level);

// Reads a code. On success fills `out` and returns true; otherwise leaves `out` untouched and
// sets `error` to what is wrong: a letter outside the alphabet, an unknown version, a code cut
// short or running on, a checksum that does not match, or a level the catalogue would refuse
// (with the catalogue's message).
bool readShareCode(const std::string& code, LevelEntry& out, std::string& error);

// The code around a level's bytes (the version letter, the length, the checksum, base64url):
// the last step of writeShareCode, for the fuzz target to reach past the checksum.
std::string wrapShareCode(const std::string& levelBytes);

// The CRC-32 of zip and PNG (reflected polynomial 0xEDB88320).
std::uint32_t crc32(const std::string& bytes);

}  // namespace game
