// The desktop game loop: one window, one world, one frame of game logic per frame drawn.
//
// The world's screen is the window's drawable size in pixels, so the game lays itself out for
// whatever shape the window has. Each frame feeds the real time since the last one, clamped to
// 0.1 s: a stall (a drag of the window, a slow disk) slows the game down for a moment instead
// of making it jump or run a burst of frames to catch up. A minimised window pauses the game
// and its sound together, so music and the game's idea of it stay in step.
#include "platform/sdl/window.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <iostream>

#include "platform/common/input_mapper.h"
#include "platform/common/renderer.h"
#include "platform/common/settings_keeper.h"
#include "platform/common/url_opener.h"
#include "platform/sdl/audio_device.h"
#include "runtime/draw_list.h"
#include "runtime/world.h"

namespace plat {
namespace {

constexpr double kLongestFrame = 0.1;  // seconds of game time one frame may cover

std::string settingsPath(const WindowOptions& options) {
  if (!options.settingsFile.empty()) return options.settingsFile;
  char* pref = SDL_GetPrefPath("ninecells", "ninecells");
  if (!pref) {
    std::cerr << "ninecells: no folder for saved settings (" << SDL_GetError()
              << "); progress will not be kept\n";
    return {};
  }
  std::string path = std::string(pref) + "settings.txt";
  SDL_free(pref);
  return path;
}

std::uint64_t seedFor(const WindowOptions& options) {
  if (options.seed != 0) return options.seed;
  auto now = std::chrono::system_clock::now().time_since_epoch().count();
  return static_cast<std::uint64_t>(now) | 1u;
}

// Everything the loop holds, torn down in reverse order on every way out.
struct Session {
  SDL_Window* window = nullptr;
  SDL_Renderer* sdl = nullptr;
  ~Session() {
    if (sdl) SDL_DestroyRenderer(sdl);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
  }
};

// What the world asked of the outside world during the frame.
void serveRequests(rt::World& world, AudioDevice& audio) {
  audio.apply(world.takeAudioEvents());
  for (const std::string& url : world.takeUrlRequests()) {
    std::string error;
    if (!openUrl(url, error)) std::cerr << "ninecells: " << error << "\n";
  }
  for (const std::string& line : world.takeLog()) std::cerr << line << "\n";
}

}  // namespace

int runWindow(std::shared_ptr<const rt::Assets> assets, const WindowOptions& options) {
  const bool hasFirst = assets->scenes.count(options.firstScene) != 0;
  if (!hasFirst && assets->scenes.count("Game") == 0) {
    std::cerr << "ninecells: the game data has no scene \"" << options.firstScene
              << "\" nor \"Game\" to start with\n";
    return 1;
  }

  // A touch is one finger, never also a mouse; a click is never also a touch.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::cerr << "ninecells: cannot open a window, no display is available (" << SDL_GetError()
              << ")\n";
    return 1;
  }
  Session session;
  // With no display SDL falls back to drivers that draw nowhere; a player would see nothing.
  // They still serve when asked for by name (SDL_VIDEODRIVER), as in a smoke test.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy") && !(asked && *asked)) {
    std::cerr << "ninecells: cannot open a window, no display is available (set DISPLAY or "
                 "WAYLAND_DISPLAY, or use run --headless)\n";
    return 1;
  }
  session.window =
      SDL_CreateWindow("ninecells", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                       options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!session.window) {
    std::cerr << "ninecells: cannot open a window: " << SDL_GetError() << "\n";
    return 1;
  }
  session.sdl =
      SDL_CreateRenderer(session.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!session.sdl) session.sdl = SDL_CreateRenderer(session.window, -1, 0);
  if (!session.sdl) {
    std::cerr << "ninecells: cannot draw in the window: " << SDL_GetError() << "\n";
    return 1;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(session.sdl, &info);
  const bool vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;

  rt::World world(assets, seedFor(options));
  SettingsKeeper keeper(settingsPath(options));
  keeper.load(world.settings(), std::cerr);

  AudioDevice audio;
  std::string audioError;
  if (!audio.open(assets, audioError))
    std::cerr << "ninecells: no audio device (" << audioError << "), playing silent\n";

  Renderer renderer(session.sdl, assets);
  InputMapper input;
  auto updateGeometry = [&] {
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(session.window, &ww, &wh);
    SDL_GetRendererOutputSize(session.sdl, &pw, &ph);
    input.setGeometry(ww, wh, pw, ph);
    world.screen().width = std::max(1, pw);
    world.screen().height = std::max(1, ph);
  };
  updateGeometry();

  if (hasFirst) {
    world.loadScene(options.firstScene);
  } else {
    std::cerr << "ninecells: no scene \"" << options.firstScene << "\", starting \"Game\"\n";
    world.loadSceneNow("Game");
  }

  const double tickSeconds = 1.0 / static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  bool running = true, minimised = false;
  while (running) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) running = false;
      if (e.type == SDL_RENDER_DEVICE_RESET) renderer.forgetTextures();
      if (e.type == SDL_WINDOWEVENT) {
        switch (e.window.event) {
          case SDL_WINDOWEVENT_MINIMIZED:
            minimised = true;
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED:
          case SDL_WINDOWEVENT_SHOWN:
            minimised = false;
            break;
          default:
            break;
        }
      }
      input.handle(e);
    }
    audio.pause(minimised);
    if (minimised) {
      SDL_WaitEventTimeout(nullptr, 100);
      last = SDL_GetPerformanceCounter();  // the time away is not game time
      continue;
    }

    Uint64 now = SDL_GetPerformanceCounter();
    double dt = std::min(kLongestFrame, static_cast<double>(now - last) * tickSeconds);
    last = now;
    updateGeometry();
    world.frame(rt::toTicks(dt), input.take());
    serveRequests(world, audio);
    keeper.saveIfChanged(world.settings(), std::cerr);

    SDL_SetRenderDrawColor(session.sdl, 0, 0, 0, 255);
    SDL_RenderClear(session.sdl);
    renderer.draw(rt::buildDrawList(world));
    SDL_RenderPresent(session.sdl);

    if (!vsync) {
      // Without a display's pace, keep to about 60 frames a second rather than spin.
      double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) * tickSeconds;
      if (spent < 1.0 / 60) SDL_Delay(static_cast<Uint32>((1.0 / 60 - spent) * 1000));
    }
  }
  keeper.saveIfChanged(world.settings(), std::cerr);
  return 0;
}

}  // namespace plat
