// The WAV writer: a RIFF header with one "fmt " and one "data" chunk, little-endian throughout.
#include "sound/wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

namespace game {

namespace {

void put16(std::vector<char>& out, std::uint32_t v) {
  out.push_back(static_cast<char>(v & 0xff));
  out.push_back(static_cast<char>((v >> 8) & 0xff));
}

void put32(std::vector<char>& out, std::uint32_t v) {
  put16(out, v & 0xffff);
  put16(out, v >> 16);
}

void putTag(std::vector<char>& out, const char* tag) {
  out.insert(out.end(), tag, tag + 4);
}

}  // namespace

bool writeWav(const rt::Clip& clip, const std::string& path, std::string& error) {
  const std::size_t count = clip.samples ? clip.samples->size() : 0;
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(count * 2);
  const std::uint32_t rate = static_cast<std::uint32_t>(clip.sampleRate);
  std::vector<char> out;
  out.reserve(44 + dataBytes);
  putTag(out, "RIFF");
  put32(out, 36 + dataBytes);
  putTag(out, "WAVE");
  putTag(out, "fmt ");
  put32(out, 16);  // size of the format chunk
  put16(out, 1);   // PCM
  put16(out, 1);   // mono
  put32(out, rate);
  put32(out, rate * 2);  // bytes per second
  put16(out, 2);         // bytes per frame
  put16(out, 16);        // bits per sample
  putTag(out, "data");
  put32(out, dataBytes);
  for (std::size_t i = 0; i < count; ++i) {
    const float x = std::clamp((*clip.samples)[i], -1.0f, 1.0f);
    const long v = std::lround(x * 32767.0f);
    put16(out, static_cast<std::uint32_t>(static_cast<std::int16_t>(v)) & 0xffff);
  }
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(out.data(), static_cast<std::streamsize>(out.size()));
  file.close();
  if (!file) {
    error = path + ": cannot be written";
    return false;
  }
  return true;
}

}  // namespace game
