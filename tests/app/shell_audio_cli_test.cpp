// The program's sound from the outside: export-audio writes every clip as a WAV file, and a
// headless run records what it would have played with --audio.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "run_program.h"

namespace {

// The number of samples of a 16-bit mono WAV file, or -1 when it is none.
long wavSamples(const std::string& bytes) {
  if (bytes.size() < 44 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
    return -1;
  return static_cast<long>(bytes.size() - 44) / 2;
}

TEST(SoundCommands, ExportAudioAndRecordingARun) {
  TempFolder work;
  ProgramRun exported = runNinecells({"export-audio", work.file("clips")}, "");
  ASSERT_EQ(exported.status, 0) << exported.err;
  int clips = 0;
  for (const auto& f : std::filesystem::directory_iterator(work.file("clips"))) {
    EXPECT_GT(wavSamples(readFile(f.path().string())), 0) << f.path();
    ++clips;
  }
  EXPECT_EQ(clips, 31) << "20 effects, 10 tracks, the win song";
  EXPECT_GT(wavSamples(readFile(work.file("clips/music-win.wav"))), 30 * 44100);

  const std::vector<std::vector<std::string>> bad = {
      {"export-audio"}, {"export-audio", "a", "b"}, {"run", "--audio", work.file("x.wav")}};
  for (const auto& args : bad) {
    ProgramRun r = runNinecells(args, "");
    EXPECT_EQ(r.status, 2) << args.back();
    EXPECT_NE(r.err.find("usage:"), std::string::npos) << args.back();
  }

  // Three seconds of the game from the loading scene: the first track has begun.
  const std::string wav = work.file("run.wav");
  ProgramRun recorded =
      runNinecells({"run", "--headless", "--boot", "--script", "-", "--audio", wav}, "wait 3\n");
  ASSERT_EQ(recorded.status, 0) << recorded.err;
  EXPECT_EQ(wavSamples(readFile(wav)), 3 * 44100);
}

}  // namespace
