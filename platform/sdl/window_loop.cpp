// The window's frame: events in, one frame of the game, requests served, settings kept, drawn.
//
// The world's screen is the window's drawable size in pixels, so the game lays itself out for
// whatever shape the window has. Each frame feeds the real time since the last one, clamped to
// 0.1 s: a stall (a drag of the window, a slow disk, a page in a background tab) slows the game
// down for a moment instead of making it jump or run a burst of frames to catch up. A minimised
// window pauses the game and its sound together, so music and the game's idea of it stay in step.
// The game speed option makes the world's clock run faster than this real time (World::frame);
// the sound device keeps real time, so music and effects keep their pitch and tempo.
#include "platform/sdl/window_loop.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <utility>

#include "platform/common/url_opener.h"
#include "runtime/draw_list.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/page.h"
#endif

namespace plat {
namespace {

constexpr double kLongestFrame = 0.1;  // seconds of real time one frame may cover

std::string settingsPath(const WindowOptions& options) {
  if (!options.settingsFile.empty()) return options.settingsFile;
#ifdef __EMSCRIPTEN__
  return webSettingsPath();
#else
  char* pref = SDL_GetPrefPath("ninecells", "ninecells");
  if (!pref) {
    std::cerr << "ninecells: no folder for saved settings (" << SDL_GetError()
              << "); progress will not be kept\n";
    return {};
  }
  std::string path = std::string(pref) + "settings.txt";
  SDL_free(pref);
  return path;
#endif
}

std::uint64_t seedFor(const WindowOptions& options) {
  if (options.seed != 0) return options.seed;
  auto now = std::chrono::system_clock::now().time_since_epoch().count();
  return static_cast<std::uint64_t>(now) | 1u;
}

}  // namespace

WindowLoop::WindowLoop(std::shared_ptr<const rt::Assets> assets, const WindowOptions& options)
    : assets_(std::move(assets)), options_(options) {}

WindowLoop::~WindowLoop() {
  renderer_.reset();
  audio_.reset();
  if (sdl_) SDL_DestroyRenderer(sdl_);
  if (window_) SDL_DestroyWindow(window_);
  if (sdlStarted_) SDL_Quit();
}

bool startVideo() {
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) return true;  // the program asked before loading
  // A touch is one finger, never also a mouse; a click is never also a touch.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::cerr << "ninecells: cannot open a window, no display is available (" << SDL_GetError()
              << ")\n";
    return false;
  }
  // With no display SDL falls back to drivers that draw nowhere; a player would see nothing.
  // They still serve when asked for by name (SDL_VIDEODRIVER), as in a smoke test.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy") && !(asked && *asked)) {
    std::cerr << "ninecells: cannot open a window, no display is available (set DISPLAY or "
                 "WAYLAND_DISPLAY, or use run --headless)\n";
    SDL_Quit();
    return false;
  }
  return true;
}

bool WindowLoop::open() {
  const bool hasFirst = assets_->scenes.count(options_.firstScene) != 0;
  if (!hasFirst && assets_->scenes.count("Game") == 0) {
    std::cerr << "ninecells: the game data has no scene \"" << options_.firstScene
              << "\" nor \"Game\" to start with\n";
    return false;
  }

  if (!startVideo()) return false;
  sdlStarted_ = true;
  Uint32 flags = SDL_WINDOW_RESIZABLE;
  if (options_.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
  window_ = SDL_CreateWindow("ninecells", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             options_.width, options_.height, flags);
  if (!window_) {
    std::cerr << "ninecells: cannot open a window: " << SDL_GetError() << "\n";
    return false;
  }
#ifndef __EMSCRIPTEN__
  // The smallest window the interface fits: in a smaller one the buttons are narrower than
  // their labels at the pixel font's smallest size. (The page's canvas follows the browser.)
  SDL_SetWindowMinimumSize(window_, kMinimumWidth, kMinimumHeight);
#endif
  sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!sdl_) sdl_ = SDL_CreateRenderer(window_, -1, 0);
  if (!sdl_) {
    std::cerr << "ninecells: cannot draw in the window: " << SDL_GetError() << "\n";
    return false;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(sdl_, &info);
  vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;

  world_ = std::make_unique<rt::World>(assets_, seedFor(options_));
  const std::string settingsFile = options_.keepProgress ? settingsPath(options_) : std::string();
  keeper_ = std::make_unique<SettingsKeeper>(settingsFile);
  keeper_->load(world_->settings(), std::cerr);
  // The player's own levels live beside the settings (a shared level's run keeps them too).
  documents_ =
      std::make_unique<DocumentKeeper>(settingsFile.empty() ? settingsPath(options_) : settingsFile,
                                       std::vector<std::string>{rt::kMyLevelsFile});
  documents_->load(world_->documents(), std::cerr);
  keptDocuments_ = world_->documents().revision();
  for (const auto& [key, value] : options_.startSettings) world_->settings().set(key, value);
  keptRevision_ = world_->settings().revision();
#ifdef __EMSCRIPTEN__
  // A damaged store is set aside and rewritten while loading: keep that too.
  webKeepStorage();
  gatherExtras_ = true;
#endif

  // The device itself opens after the first frames: the window shows before the sound starts.
  audio_ = std::make_unique<AudioDevice>(assets_);

  renderer_ = std::make_unique<Renderer>(sdl_, assets_);
  updateGeometry();

  if (hasFirst) {
    world_->loadScene(options_.firstScene);
  } else {
    std::cerr << "ninecells: no scene \"" << options_.firstScene << "\", starting \"Game\"\n";
    world_->loadSceneNow("Game");
  }
  tickSeconds_ = 1.0 / static_cast<double>(SDL_GetPerformanceFrequency());
  last_ = SDL_GetPerformanceCounter();
  return true;
}

void WindowLoop::updateGeometry() {
  int ww = 0, wh = 0, pw = 0, ph = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GetRendererOutputSize(sdl_, &pw, &ph);
  input_.setGeometry(ww, wh, pw, ph);
  world_->screen().width = std::max(1, pw);
  world_->screen().height = std::max(1, ph);
}

WindowLoop::Step WindowLoop::step() {
  bool quit = false;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) quit = true;
    if (e.type == SDL_RENDER_DEVICE_RESET) renderer_->forgetTextures();
    if (e.type == SDL_WINDOWEVENT) {
      switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
          minimised_ = true;
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
          minimised_ = false;
          break;
        default:
          break;
      }
    }
    input_.handle(e);
  }
  if (quit) return Step::Quit;
  audio_->pause(minimised_);
  if (minimised_) {
    last_ = SDL_GetPerformanceCounter();  // the time away is not game time
    return Step::Idle;
  }

  Uint64 now = SDL_GetPerformanceCounter();
  double dt = std::min(kLongestFrame, static_cast<double>(now - last_) * tickSeconds_);
  last_ = now;
  updateGeometry();
  rt::FrameInput frameInput = input_.take();
  if (clipboardAsked_) {
#ifdef __EMSCRIPTEN__
    std::string text;
    if (webTakeClipboard(text)) {
      frameInput.clipboard = std::move(text);
      clipboardAsked_ = false;
    }
#else
    char* text = SDL_GetClipboardText();
    frameInput.clipboard = text ? std::string(text) : std::string();
    SDL_free(text);
    clipboardAsked_ = false;
#endif
  }
  world_->frame(rt::toTicks(dt), std::move(frameInput));
  serveRequests();
  keepSettings();

  SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
  SDL_RenderClear(sdl_);
  renderer_->draw(rt::buildDrawList(*world_));
  SDL_RenderPresent(sdl_);
  // The sound starts once the first frame is on the screen: a page shows a frame only when the
  // step that drew it has returned, so the device opens after the second.
  if (!audioTried_ && ++framesDrawn_ == 2) {
    audioTried_ = true;
    std::string audioError;
    if (!audio_->open(audioError))
      std::cerr << "ninecells: no audio device (" << audioError << "), playing silent\n";
  }
  return Step::Drew;
}

void WindowLoop::finish() {
  if (keeper_) keepSettings();
}

// What the world asked of the outside world during the frame.
void WindowLoop::serveRequests() {
  std::vector<rt::AudioEvent> events = world_->takeAudioEvents();
  if (gatherExtras_)
    for (const rt::AudioEvent& a : events)
      if (a.kind == rt::AudioEvent::Kind::Play)
        (a.channel == rt::Channel::Effects ? extras_.sounds : extras_.music).push_back(a.cue);
  audio_->apply(events);
  for (const std::string& url : world_->takeUrlRequests()) {
    if (gatherExtras_) extras_.urls.push_back(url);
    std::string error;
    if (!openUrl(url, error)) std::cerr << "ninecells: " << error << "\n";
  }
  for (const std::string& line : world_->takeLog()) std::cerr << line << "\n";
  for (const std::string& text : world_->takeCopies()) {
    if (gatherExtras_) extras_.copies.push_back(text);
#ifdef __EMSCRIPTEN__
    webCopy(text);
#else
    SDL_SetClipboardText(text.c_str());
#endif
  }
  if (world_->takeClipboardAsk()) {
    clipboardAsked_ = true;
#ifdef __EMSCRIPTEN__
    webAskClipboard();
#endif
  }
  for (int milliseconds : world_->takePulses()) {
#ifdef __EMSCRIPTEN__
    const rt::Settings& s = world_->settings();
    webPulse(milliseconds, s.has("haptics") ? s.get("haptics") : -1);
#else
    (void)milliseconds;  // a desktop has nothing to vibrate
#endif
  }
}

void WindowLoop::keepSettings() {
  keeper_->saveIfChanged(world_->settings(), std::cerr);
  documents_->saveIfChanged(world_->documents(), std::cerr);
#ifdef __EMSCRIPTEN__
  // The page's files live in memory: each change goes on to the browser's storage.
  if (world_->settings().revision() != keptRevision_ ||
      world_->documents().revision() != keptDocuments_)
    webKeepStorage();
#endif
  keptRevision_ = world_->settings().revision();
  keptDocuments_ = world_->documents().revision();
}

std::string WindowLoop::dump() {
  std::string text = rt::dumpWorld(*world_, extras_);
  extras_ = {};
  return text;
}

}  // namespace plat
