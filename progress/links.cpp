/*
 * Reads the link buttons' addresses from JSON text into a map, and opens one of them when asked.
 * Parsing requires only that an address be a string; whether it may be opened is decided by
 * safeLink, which openLink asks on each call before handing the address to the platform. openLink
 * takes its addresses from gameData(w).links, so they must be put there first.
 */
#include "progress/links.h"

#include <nlohmann/json.hpp>

#include "board/game_data.h"
#include "runtime/text_file.h"

namespace game {

bool parseLinks(const std::string& text, const std::string& fileName,
                std::map<std::string, std::string>& out, std::string& error) {
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    error = fileName + ": " + e.what();
    return false;
  }
  if (!doc.is_object()) {
    error = fileName + ": expected {\"LinkName\": \"https://...\", ...}";
    return false;
  }
  // Gathered apart from `out`, which is assigned only once every check has passed, so a failed
  // parse leaves the caller's map as it was.
  std::map<std::string, std::string> links;
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    bool known = false;
    for (const char* n : kLinkNames) known = known || it.key() == n;
    if (!known) {
      error = fileName + ": " + it.key() + ": not a link button of the game";
      return false;
    }
    if (!it.value().is_string()) {
      error = fileName + ": " + it.key() + ": the address must be a string";
      return false;
    }
    links[it.key()] = it.value().get<std::string>();
  }
  // The loop above turned away unknown names; with missing ones refused too, the map holds exactly
  // the names in kLinkNames.
  for (const char* n : kLinkNames)
    if (!links.count(n)) {
      error = fileName + ": " + n + ": no address given";
      return false;
    }
  out = std::move(links);
  return true;
}

bool readLinks(const std::string& path, std::map<std::string, std::string>& out,
               std::string& error) {
  std::string text;
  return rt::readTextFile(path, text, error) && parseLinks(text, path, out, error);
}

bool safeLink(const std::string& url) {
  return rt::isOpenableAddress(url);
}

void openLink(rt::World& w, const std::string& name) {
  const auto& links = gameData(w).links;
  auto it = links.find(name);
  if (it == links.end()) {
    w.log("link " + name + ": no address set");
    return;
  }
  if (!safeLink(it->second)) {
    w.log("link " + name + ": refused to open \"" + it->second +
          "\": only https:// addresses are opened");
    return;
  }
  w.openUrl(it->second);
}

}  // namespace game
