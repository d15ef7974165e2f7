// The headless driver: runs the game on the virtual clock from a script, one command a line.
//   wait SECONDS | frames N | swipe north|east|south|west | touch PHASE X Y | key NAME |
//   press NAME | set KEY VALUE | dump | screenshot FILE.png | # comment
// Only wait and frames advance time, in frames of exactly 1/60 s. Touches, swipes and keys are
// input for the frames still to run: a key goes into the next frame; each touch takes the frame
// after the touches already queued, and a swipe takes six (down at the centre, four moves to
// 200 pixels away, up). press, set, dump and screenshot act at once, between frames.
// A dump is one JSON object on one line of `out`. The whole script is parsed before anything
// runs; every bad line is reported as NAME:LINE: message on `err`.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/assets.h"

namespace plat {

struct HeadlessOptions {
  std::uint64_t seed = 1;
  std::string settingsFile;  // empty: settings live in memory only
  int width = 1080, height = 1920;
  std::string firstScene = "Game";  // "Loading" with --boot
  // Written over the loaded settings before the first scene (a shared level: its number).
  std::map<std::string, std::int32_t> startSettings;
  // When set, the run's sound is mixed into it as the audio device would play it: mono floats
  // at kHeadlessSampleRate, each frame's samples appended after the frame. Off unless asked for,
  // as mixing costs time and the clips must have been rendered to be heard.
  std::vector<float>* audio = nullptr;
};

constexpr int kHeadlessSampleRate = 44100;  // 735 samples to a frame of 1/60 s

// Returns the exit status: 0; 2 for a script error (a bad line, or pressing a missing button);
// 1 when the game cannot start (no such scene) or a screenshot cannot be written.
int runHeadless(std::shared_ptr<const rt::Assets> assets, const HeadlessOptions& options,
                std::istream& script, const std::string& scriptName, std::ostream& out,
                std::ostream& err);

}  // namespace plat
