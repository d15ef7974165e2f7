// Opens web addresses the game asks for in the system browser, https only.
#pragma once

#include <string>

namespace plat {

// True when `url` may be opened: an https address with a host and no spaces or control bytes.
bool allowedUrl(const std::string& url);
// Opens an allowed address with SDL_OpenURL (never through a shell); false with `error` otherwise.
bool openUrl(const std::string& url, std::string& error);

}  // namespace plat
