// The phone's vibration (navigator.vibrate) for the pulses the game asks for: a strike, a
// defeat. The settings key `haptics` turns it off (0) or on (1); without the key it is on where
// the screen is a touch screen.
#include <emscripten.h>

#include "platform/web/page.h"

namespace {

// clang-format off
EM_JS(void, vibrate, (int milliseconds, int setting), {
  var on = setting >= 0 ? setting !== 0 : (navigator.maxTouchPoints || 0) > 0;
  if (!on || typeof navigator.vibrate !== 'function') return;
  try {
    navigator.vibrate(milliseconds);
  } catch (e) {
    // A browser that refuses (no user gesture yet, say) simply gives no pulse.
  }
});
// clang-format on

}  // namespace

namespace plat {

void webPulse(int milliseconds, int setting) {
  vibrate(milliseconds, setting);
}

}  // namespace plat
