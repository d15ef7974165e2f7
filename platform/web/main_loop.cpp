// The browser runs the game: one WindowLoop step per animation frame, never a blocking loop.
#include <emscripten.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/sdl/window_loop.h"
#include "platform/web/page.h"

namespace {

void stepOnce(void* arg) {
  auto* loop = static_cast<plat::WindowLoop*>(arg);
  if (loop->step() == plat::WindowLoop::Step::Quit) {
    loop->finish();
    emscripten_cancel_main_loop();
  }
}

// The page holds the loop's address and passes it back: the program keeps no global of its own.
// clang-format off
EM_JS(void, offerState, (void* loop), {
  window['ninecellsState'] = function() {
    var text = Module['_ninecells_state'](loop);
    try {
      return UTF8ToString(text);
    } finally {
      _free(text);
    }
  };
});

EM_JS(int, canvasHasWebGl, (), {
  try {
    var probe = document.createElement('canvas');
    return (probe.getContext('webgl') || probe.getContext('experimental-webgl')) ? 1 : 0;
  } catch (e) {
    return 0;
  }
});
// clang-format on

}  // namespace

// The dump of the loop's world, as text that the caller frees.
extern "C" EMSCRIPTEN_KEEPALIVE char* ninecells_state(void* arg) {
  std::string text = static_cast<plat::WindowLoop*>(arg)->dump();
  auto* out = static_cast<char*>(std::malloc(text.size() + 1));
  if (out) std::memcpy(out, text.c_str(), text.size() + 1);
  return out;
}

namespace plat {

bool webDrawsSharp() {
  return canvasHasWebGl() != 0;
}

void runWebLoop(std::unique_ptr<WindowLoop> loop) {
  // The loop lives as long as the page does.
  WindowLoop* running = loop.release();
  offerState(running);
  emscripten_set_main_loop_arg(&stepOnce, running, 0, 1);
}

}  // namespace plat
