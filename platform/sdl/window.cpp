// The desktop game loop: WindowLoop's frames, paced by the display or, without one, by a timer.
// In a web page the browser paces the frames instead (platform/web/main_loop.cpp).
#include "platform/sdl/window.h"

#include <SDL.h>

#include "platform/sdl/window_loop.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/page.h"
#endif

namespace plat {

int runWindow(std::shared_ptr<const rt::Assets> assets, const WindowOptions& options) {
#ifdef __EMSCRIPTEN__
  WindowOptions web = options;
  web.highDpi = webDrawsSharp();
  auto loop = std::make_unique<WindowLoop>(std::move(assets), web);
  if (!loop->open()) return 1;
  runWebLoop(std::move(loop));  // does not return while the page is open
  return 0;
#else
  WindowLoop loop(std::move(assets), options);
  if (!loop.open()) return 1;
  const double tickSeconds = 1.0 / static_cast<double>(SDL_GetPerformanceFrequency());
  for (;;) {
    Uint64 start = SDL_GetPerformanceCounter();
    WindowLoop::Step step = loop.step();
    if (step == WindowLoop::Step::Quit) break;
    if (step == WindowLoop::Step::Idle) {
      SDL_WaitEventTimeout(nullptr, 100);
      continue;
    }
    if (!loop.paced()) {
      // Without a display's pace, keep to about 60 frames a second rather than spin.
      double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) * tickSeconds;
      if (spent < 1.0 / 60) SDL_Delay(static_cast<Uint32>((1.0 / 60 - spent) * 1000));
    }
  }
  loop.finish();
  return 0;
#endif
}

}  // namespace plat
