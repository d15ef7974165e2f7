// Web addresses go to SDL_OpenURL, which hands them to the system's opener without a shell; in
// a web page they open in a new tab.
// Only https addresses pass: anything else could name a local file or another program's scheme.
#include "platform/common/url_opener.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "runtime/text_file.h"

namespace plat {
#ifdef __EMSCRIPTEN__
namespace {

// In a page: a new tab that cannot reach back into the game's page.
// clang-format off
EM_JS(void, openInNewTab, (const char* url), {
  window.open(UTF8ToString(url), '_blank', 'noopener,noreferrer');
});
// clang-format on

}  // namespace
#endif

bool allowedUrl(const std::string& url) {
  return rt::isOpenableAddress(url);
}

bool openUrl(const std::string& url, std::string& error) {
  if (!allowedUrl(url)) {
    error = "refused to open \"" + url + "\": only https:// addresses are opened";
    return false;
  }
#ifdef __EMSCRIPTEN__
  openInNewTab(url.c_str());
#else
  if (SDL_OpenURL(url.c_str()) != 0) {
    error = "cannot open " + url + ": " + SDL_GetError();
    return false;
  }
#endif
  return true;
}

}  // namespace plat
