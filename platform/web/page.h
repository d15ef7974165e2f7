// The web page around the game: the browser's main loop, its storage, and what the page may ask
// of the running game. Built only for the web (emscripten).
#pragma once

#include <memory>
#include <string>

namespace plat {

class WindowLoop;

// Hands the loop to the browser, which runs one step per animation frame from now on, and
// gives the page window.ninecellsState(), the headless driver's dump of the running world as
// a JSON string. Does not return.
void runWebLoop(std::unique_ptr<WindowLoop> loop);

// True when the page can draw in the screen's own pixels (WebGL is there); without it SDL
// draws through a 2D canvas in CSS pixels, which the page scales up without smoothing.
bool webDrawsSharp();

// A vibration of `milliseconds` where the browser has one; `setting` is the `haptics` key's
// value, or -1 when it is not set (then on for touch screens only).
void webPulse(int milliseconds, int setting);

// The browser's clipboard: a text put on it, a request for its text, and the answer once it has
// come (false until then).
void webCopy(const std::string& text);
void webAskClipboard();
bool webTakeClipboard(std::string& text);

// The settings file in the folder the page keeps in the browser's storage (IndexedDB).
std::string webSettingsPath();
// Writes the settings folder on to the browser's storage, in the background.
void webKeepStorage();

}  // namespace plat
