// The page's settings folder: a file system in memory, mounted over IndexedDB by the page
// before the program starts (storage.js) and written back after each change. The settings
// file in it is the desktop's, so a damaged store is set aside and reported as a damaged file.
#include <emscripten.h>

#include "platform/web/page.h"

namespace {

// clang-format off
EM_JS(void, persistSettingsFolder, (), {
  if (Module['ninecellsPersist']) Module['ninecellsPersist']();
});

// clang-format on

}  // namespace

namespace plat {

std::string webSettingsPath() {
  return "/settings/settings.txt";
}

void webKeepStorage() {
  persistSettingsFolder();
}

}  // namespace plat
