// Writing and reading share codes; the format is described in share_code.h.
#include "board/share_code.h"

#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

namespace game {

namespace {

// A character's place in this string is its six-bit value, and letterValue works out the same
// mapping by ranges. The two must change together, or codes would be read back as other bytes.
constexpr const char* kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
// A letter's place here is its two-bit value. Four letters cover 0 to 3, so readSwipes can index
// with whatever two bits it reads.
constexpr const char* kSwipes = "NESW";

// Field widths, in bits. Wide enough for every value the catalogue allows; what else they can
// hold is left for the catalogue's checks to refuse.
constexpr int kNumberBits = 7, kMovesBits = 7, kHalvesBits = 4, kSizeBits = 4, kCellsBits = 7;
constexpr int kCodeBits = 7;
// The longest Elias gamma number read: 2^24 swipes is more than any code could hold.
constexpr int kMostGammaZeros = 24;
constexpr std::size_t kCrcBytes = 4;

// The -1 is for readShareCode, which refuses such a letter before anything is decoded;
// fromBase64url uses the value unchecked.
int letterValue(char ch) {
  if (ch >= 'A' && ch <= 'Z') return ch - 'A';
  if (ch >= 'a' && ch <= 'z') return ch - 'a' + 26;
  if (ch >= '0' && ch <= '9') return ch - '0' + 52;
  if (ch == '-') return 62;
  if (ch == '_') return 63;
  return -1;
}

// Packs fields into bytes from the high bit down. A byte is added as zeros when its first bit
// arrives, so the string is padded at every moment and bytes() needs no closing step.
class BitWriter {
 public:
  // Writes just the low `bits` bits: a value too large for its field loses its high part without
  // notice, so callers must pass values that fit. With zero bits it writes nothing.
  void put(std::uint32_t value, int bits) {
    for (int b = bits - 1; b >= 0; --b) bit((value >> b) & 1u);
  }
  // `bits` ends as the number of binary digits of n less one. For n = 5 it is 2: two zeros, then
  // 101 in three bits, giving 00101. For n = 1 the output is the single bit 1.
  void gamma(std::uint32_t n) {  // n >= 1
    int bits = 0;
    while ((n >> bits) > 1) ++bits;
    put(0, bits);
    put(n, bits + 1);
  }
  std::string bytes() const { return bytes_; }

 private:
  void bit(std::uint32_t b) {
    if (used_ == 0) bytes_.push_back('\0');
    if (b) bytes_.back() = static_cast<char>(bytes_.back() | (0x80 >> used_));
    used_ = (used_ + 1) % 8;
  }
  std::string bytes_;
  int used_ = 0;
};

class BitReader {
 public:
  explicit BitReader(const std::string& bytes) : bytes_(bytes) {}
  // False once the bits have run out; the value is then 0.
  bool get(int bits, std::uint32_t& value) {
    value = 0;
    for (int b = 0; b < bits; ++b) {
      if (at_ >= bytes_.size() * 8) return false;
      unsigned byte = static_cast<unsigned char>(bytes_[at_ / 8]);
      value = (value << 1) | ((byte >> (7 - at_ % 8)) & 1u);
      ++at_;
    }
    return true;
  }
  bool get(int bits, int& value) {
    std::uint32_t v = 0;
    bool ok = get(bits, v);
    value = static_cast<int>(v);
    return ok;
  }
  // Undoes BitWriter::gamma. From 00101 it counts two zeros, takes the 1 as the leading digit,
  // reads 01 as the rest and gives (1 << 2) | 1 = 5. The result is never 0.
  bool gamma(std::uint32_t& n) {
    int zeros = 0;
    std::uint32_t b = 0;
    for (;;) {
      if (!get(1, b)) return false;
      if (b) break;
      // The cap keeps the shift below within 32 bits however many zeros the input holds.
      if (++zeros > kMostGammaZeros) return false;
    }
    std::uint32_t rest = 0;
    if (!get(zeros, rest)) return false;
    n = (1u << zeros) | rest;
    return true;
  }
  // The bits left after the last field: only the zeros that fill the last byte.
  bool onlyPaddingLeft() const { return bytes_.size() * 8 - at_ < 8; }

 private:
  // A reference, not a copy: the string given to the constructor must outlive the reader.
  const std::string& bytes_;
  std::size_t at_ = 0;
};

// Bits already written stay in `acc` and are masked off or shifted out at the top, so it is never
// cleared. The single byte 0xFF gives 63, then its last two bits moved up by four, 48: "_w".
std::string base64url(const std::string& bytes) {
  std::string out;
  std::uint32_t acc = 0;
  int bits = 0;
  for (char ch : bytes) {
    acc = (acc << 8) | static_cast<unsigned char>(ch);
    bits += 8;
    while (bits >= 6) {
      bits -= 6;
      out += kAlphabet[(acc >> bits) & 63u];
    }
  }
  if (bits > 0) out += kAlphabet[(acc << (6 - bits)) & 63u];
  return out;
}

// The whole bytes the letters hold; the bits of a last partial byte are dropped.
std::string fromBase64url(const std::string& letters) {
  std::string out;
  std::uint32_t acc = 0;
  int bits = 0;
  for (char ch : letters) {
    acc = (acc << 6) | static_cast<std::uint32_t>(letterValue(ch));
    bits += 6;
    // At most 7 bits wait from before and a letter adds 6, so no more than one byte is ever ready;
    // an `if` is enough.
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((acc >> bits) & 0xFFu);
    }
  }
  return out;
}

// The loop tests at its end so that 0 still takes one byte. 300 becomes 0xAC 0x02: the low seven
// bits with the continue bit set, then 2.
std::string leb128(std::size_t n) {
  std::string out;
  do {
    unsigned char byte = n & 0x7Fu;
    n >>= 7;
    if (n) byte |= 0x80u;
    out += static_cast<char>(byte);
  } while (n);
  return out;
}

// The number at the start of `bytes` and how many bytes it took; false when it never ends
// within the bytes or is beyond any code's size.
bool readLeb128(const std::string& bytes, std::size_t& n, std::size_t& used) {
  n = 0;
  // Four bytes of seven bits keep the number below 2^28, so the caller can add the other sizes to
  // it without overflow.
  for (used = 0; used < bytes.size() && used < 4; ++used) {
    unsigned byte = static_cast<unsigned char>(bytes[used]);
    n |= static_cast<std::size_t>(byte & 0x7Fu) << (7 * used);
    if (!(byte & 0x80u)) {
      ++used;
      return true;
    }
  }
  return false;
}

std::string bigEndian(std::uint32_t v) {
  std::string out;
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFFu);
  return out;
}

// Needs four bytes from `at` on; readShareCode compares the sizes before it calls this.
std::uint32_t readBigEndian(const std::string& bytes, std::size_t at) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < kCrcBytes; ++i)
    v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
  return v;
}

// Letters a code of this many bytes takes, the version letter included.
std::size_t lettersFor(std::size_t bytes) {
  // Adding 5 rounds up to whole letters: 7 bytes are 56 bits, 61 / 6 = 10 letters, and 11 with the
  // version.
  return 1 + (bytes * 8 + 5) / 6;
}

// 3.5 becomes 7. The four-bit fields this goes into hold 0 to 15, so values from 0 to 7.5 in steps
// of a half come back unchanged.
std::uint32_t halves(float v) {
  return static_cast<std::uint32_t>(std::lround(v * 2));
}

void writeCode(BitWriter& w, int code) {
  if (code == 0) {
    w.put(0, 1);
  } else if (code == 1) {
    w.put(2, 2);
  } else {
    w.put(3, 2);
    w.put(static_cast<std::uint32_t>(code), kCodeBits);
  }
}

// None of the three forms begins another, so one or two bits settle which form follows.
bool readCode(BitReader& r, int& code) {
  std::uint32_t b = 0;
  if (!r.get(1, b)) return false;
  if (!b) {
    code = 0;
    return true;
  }
  if (!r.get(1, b)) return false;
  if (!b) {
    code = 1;
    return true;
  }
  return r.get(kCodeBits, code);
}

// The count goes up by one because gamma cannot write 0; an empty solution is then the single bit
// 1. The search stops at 3 without a comparison, so any letter but N, E and S is written as W.
void writeSwipes(BitWriter& w, const std::vector<std::string>& swipes) {
  w.gamma(static_cast<std::uint32_t>(swipes.size() + 1));
  for (const std::string& s : swipes) {
    std::uint32_t v = 0;
    while (v < 3 && kSwipes[v] != s[0]) ++v;
    w.put(v, 2);
  }
}

// Starts at 1 because the stored number is the count plus one. A count larger than the data ends
// at the first failed read. Swipes are appended, so the list must come in empty.
bool readSwipes(BitReader& r, std::vector<std::string>& swipes) {
  std::uint32_t n = 0;
  if (!r.gamma(n)) return false;
  for (std::uint32_t i = 1; i < n; ++i) {
    std::uint32_t v = 0;
    if (!r.get(2, v)) return false;
    swipes.emplace_back(1, kSwipes[v]);
  }
  return true;
}

// The order and widths here are the format: readLevelBits must read the same fields in the same
// order.
std::string levelBits(const LevelEntry& e) {
  BitWriter w;
  w.put(static_cast<std::uint32_t>(e.number), kNumberBits);
  w.put(static_cast<std::uint32_t>(e.moves), kMovesBits);
  w.put(static_cast<std::uint32_t>(e.hardMoves), kMovesBits);
  w.put(halves(e.cameraX), kHalvesBits);
  w.put(halves(e.k), kHalvesBits);
  w.put(static_cast<std::uint32_t>(std::lround(e.f)), kSizeBits);
  w.put(e.facesLeft ? 1 : 0, 1);
  w.put(static_cast<std::uint32_t>(e.grid.size()), kCellsBits);
  // Each pass takes one run of equal codes. The cells 0 0 0 1 become 0 011 and 10 1: a wall three
  // times, then a floor once.
  for (std::size_t i = 0; i < e.grid.size();) {
    std::size_t end = i + 1;
    while (end < e.grid.size() && e.grid[end] == e.grid[i]) ++end;
    writeCode(w, e.grid[i]);
    w.gamma(static_cast<std::uint32_t>(end - i));
    i = end;
  }
  writeSwipes(w, e.solutionNormal);
  writeSwipes(w, e.solutionHard);
  return w.bytes();
}

// The level's bytes into an entry, unchecked; false with `error` when they do not make one.
bool readLevelBits(const std::string& bytes, LevelEntry& e, std::string& error) {
  const std::string incomplete = "the share code's level ends part way: the code is damaged";
  BitReader r(bytes);
  int cameraX = 0, k = 0, f = 0, facesLeft = 0, cells = 0;
  // `||` evaluates left to right and stops at the first failure, which keeps the reads in the
  // order levelBits wrote them.
  if (!r.get(kNumberBits, e.number) || !r.get(kMovesBits, e.moves) ||
      !r.get(kMovesBits, e.hardMoves) || !r.get(kHalvesBits, cameraX) || !r.get(kHalvesBits, k) ||
      !r.get(kSizeBits, f) || !r.get(1, facesLeft) || !r.get(kCellsBits, cells)) {
    error = incomplete;
    return false;
  }
  e.cameraX = static_cast<float>(cameraX) / 2;
  e.k = static_cast<float>(k) / 2;
  e.f = static_cast<float>(f);
  e.facesLeft = facesLeft != 0;
  // A run is at least 1, so the grid grows on each pass and the loop ends.
  while (static_cast<int>(e.grid.size()) < cells) {
    int code = 0;
    std::uint32_t run = 0;
    if (!readCode(r, code) || !r.gamma(run)) {
      error = incomplete;
      return false;
    }
    // Tested before the insert, so a huge run length cannot fill memory. The loop condition keeps
    // the subtraction above zero.
    if (run > static_cast<std::uint32_t>(cells) - e.grid.size()) {
      error = "the share code's grid runs past its " + std::to_string(cells) +
              " cells: the code is damaged";
      return false;
    }
    e.grid.insert(e.grid.end(), run, code);
  }
  if (!readSwipes(r, e.solutionNormal) || !readSwipes(r, e.solutionHard)) {
    error = incomplete;
    return false;
  }
  if (!r.onlyPaddingLeft()) {
    error = "the share code runs on after its level: the code is damaged";
    return false;
  }
  return true;
}

}  // namespace

// Works bit by bit without a table: 0 - (crc & 1) is all ones when the low bit is set and 0
// otherwise, so the polynomial is applied only for a set bit.
std::uint32_t crc32(const std::string& bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (char ch : bytes) {
    crc ^= static_cast<unsigned char>(ch);
    for (int b = 0; b < 8; ++b) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

std::string wrapShareCode(const std::string& levelBytes) {
  std::string body = leb128(levelBytes.size()) + levelBytes;
  return kShareCodeVersion + base64url(body + bigEndian(crc32(body)));
}

std::string writeShareCode(const LevelEntry& level) {
  return wrapShareCode(levelBits(level));
}

// The checks build on each other: letters before decoding, sizes before the checksum is located,
// the checksum before the fields are read.
bool readShareCode(const std::string& code, LevelEntry& out, std::string& error) {
  if (code.empty()) {
    error = "the share code is empty";
    return false;
  }
  for (std::size_t i = 0; i < code.size(); ++i) {
    if (letterValue(code[i]) < 0) {
      unsigned char ch = static_cast<unsigned char>(code[i]);
      std::string shown = ch > ' ' && ch < 0x7F ? "'" + std::string(1, code[i]) + "'"
                                                : "byte " + std::to_string(ch);
      error = "the share code's letter " + std::to_string(i + 1) + " (" + shown +
              ") is not one of A-Z, a-z, 0-9, - and _";
      return false;
    }
  }
  if (code[0] != kShareCodeVersion) {
    error = std::string("the share code is of version '") + code[0] +
            "'; this game reads version '" + kShareCodeVersion + "'";
    return false;
  }
  const std::string bytes = fromBase64url(code.substr(1));
  std::size_t length = 0, used = 0;
  if (!readLeb128(bytes, length, used)) {
    error = "the share code is cut short: " + std::to_string(code.size()) +
            " letters do not hold a level";
    return false;
  }
  const std::size_t whole = used + length + kCrcBytes;
  if (bytes.size() < whole) {
    error = "the share code is cut short: " + std::to_string(code.size()) +
            " letters where its level takes " + std::to_string(lettersFor(whole));
    return false;
  }
  // Compared in letters, since decoding drops a partial byte: 42 bytes take 57 letters, and a 58th
  // would still decode to 42 bytes.
  if (code.size() > lettersFor(whole)) {
    error = "the share code runs on: " + std::to_string(code.size()) +
            " letters where its level takes " + std::to_string(lettersFor(whole));
    return false;
  }
  if (crc32(bytes.substr(0, used + length)) != readBigEndian(bytes, used + length)) {
    error = "the share code's checksum does not match: a letter is wrong, missing or extra";
    return false;
  }
  // Filled apart from `out`, which is assigned only after the last check, so a failure leaves the
  // caller's level as it was.
  LevelEntry entry;
  if (!readLevelBits(bytes.substr(used, length), entry, error)) return false;
  std::string why;
  if (!checkLevelEntry(entry, why)) {
    error = "the share code's level is not one the catalogue holds: " + why;
    return false;
  }
  out = std::move(entry);
  return true;
}

}  // namespace game
