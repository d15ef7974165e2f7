// One window, one world, one frame at a time: everything the window holds, and the body of its
// loop. The desktop calls step() in a loop of its own; the web page has the browser call it
// once per animation frame, since a page may never block.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>

#include "platform/common/document_keeper.h"
#include "platform/common/input_mapper.h"
#include "platform/common/renderer.h"
#include "platform/common/settings_keeper.h"
#include "platform/sdl/audio_device.h"
#include "platform/sdl/window.h"
#include "runtime/dump.h"
#include "runtime/world.h"

struct SDL_Window;
struct SDL_Renderer;

namespace plat {

class WindowLoop {
 public:
  enum class Step {
    Drew,  // a frame of the game was played and drawn
    Idle,  // the window is minimised: nothing was played; wait for events before the next
    Quit,  // the window was closed
  };

  // The window is never made smaller than this (points): every button's label fits it.
  static constexpr int kMinimumWidth = 300, kMinimumHeight = 480;

  WindowLoop(std::shared_ptr<const rt::Assets> assets, const WindowOptions& options);
  ~WindowLoop();
  WindowLoop(const WindowLoop&) = delete;
  WindowLoop& operator=(const WindowLoop&) = delete;

  // Opens the window, its renderer and the audio device, loads the settings and starts the
  // first scene. False when there is nothing to show; the reason has been said on stderr.
  bool open();
  // Takes the events, plays one frame of the real time since the last and draws it.
  Step step();
  // Saves what is left to save; the loop is over.
  void finish();

  bool paced() const { return vsync_; }  // true when presenting waits for the display
  // The headless driver's JSON dump of the running world, with the sounds, music and web
  // addresses asked for since the previous dump.
  std::string dump();

 private:
  void updateGeometry();
  void serveRequests();
  void keepSettings();

  std::shared_ptr<const rt::Assets> assets_;
  WindowOptions options_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  bool sdlStarted_ = false;
  bool vsync_ = false;
  bool minimised_ = false;
  bool audioTried_ = false;  // the audio device is opened once, after the first frames
  int framesDrawn_ = 0;
  std::uint64_t last_ = 0;  // performance counter at the previous frame
  double tickSeconds_ = 0;

  // Made once the window is open, in this order; torn down before the window.
  std::unique_ptr<rt::World> world_;
  std::unique_ptr<SettingsKeeper> keeper_;
  std::unique_ptr<DocumentKeeper> documents_;
  std::uint64_t keptDocuments_ = 0;
  bool clipboardAsked_ = false;
  std::uint64_t keptRevision_ = 0;
  std::unique_ptr<AudioDevice> audio_;
  std::unique_ptr<Renderer> renderer_;
  InputMapper input_;
  rt::DumpExtras extras_;  // gathered only for dump(), which the web page asks for
  bool gatherExtras_ = false;
};

}  // namespace plat
