// The outside pages behind the six link buttons. Their addresses are settings of the game, kept
// in assets/links.json as {"MoreApps": "https://...", ...}, one address per link button.
#pragma once

#include <map>
#include <string>

#include "runtime/world.h"

namespace game {

// The link buttons' names, which are also the keys of the file.
inline constexpr const char* kLinkNames[] = {"MoreApps",      "ReviewApp",     "FacebookVantor",
                                             "TwitterVantor", "WebsiteVantor", "TwitterPelwin"};

// Reads and checks a links file: every link named once, each address a string. On failure
// `error` names the file and the entry at fault.
bool readLinks(const std::string& path, std::map<std::string, std::string>& out,
               std::string& error);
bool parseLinks(const std::string& text, const std::string& fileName,
                std::map<std::string, std::string>& out, std::string& error);

// Only https addresses with a host and no blanks or control characters are ever opened.
bool safeLink(const std::string& url);

// Asks the platform to open the page of link `name`; anything unsafe or missing is refused with
// a line in the debug log instead.
void openLink(rt::World& w, const std::string& name);

}  // namespace game
