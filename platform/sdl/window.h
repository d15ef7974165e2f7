// The desktop (and web) platform: a resizable portrait window, letterboxed, with mouse and touch
// as one finger, the keyboard, an audio device that mixes the game's clips, the settings file in
// SDL's pref path, and the https-only web address opener.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "runtime/assets.h"

namespace plat {

struct WindowOptions {
  std::string firstScene = "Loading";
  std::uint64_t seed = 0;    // 0: seed from the wall clock
  std::string settingsFile;  // empty: SDL's pref path
  // False: the settings live in memory only and the saved ones are neither read nor written, so
  // a shared level is played apart from the player's progress.
  bool keepProgress = true;
  // Written over the loaded settings before the first scene (a shared level: its number).
  std::map<std::string, std::int32_t> startSettings;
  int width = 540, height = 960;  // initial window size
  bool highDpi = true;            // draw in the display's own pixels where they are finer
};

// Starts SDL's video and says whether a window can be shown: false, with the reason said on
// stderr, when no display is available. Cheap, so the program asks before its slow loading (the
// music is rendered then) and a player without a display hears at once why nothing opens.
bool startVideo();

// Runs until the window closes. Returns the process exit code (1 when no display is available).
// In a web page the browser runs the loop: this returns only when the game cannot start.
int runWindow(std::shared_ptr<const rt::Assets> assets, const WindowOptions& options);

}  // namespace plat
