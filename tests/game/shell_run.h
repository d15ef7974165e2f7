// The headless driver run in-process on the shipped game, for the sound and boot tests: a
// script in, the dumps out, each parsed.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/driver.h"
#include "scenario.h"

namespace shell_test {

// Runs `script` from the loading scene, as the window starts, unless `options` says otherwise.
inline std::vector<nlohmann::json> runScript(const std::string& script,
                                             plat::HeadlessOptions options = {},
                                             std::shared_ptr<const rt::Assets> assets = {}) {
  if (options.firstScene == "Game") options.firstScene = "Loading";
  std::istringstream in(script);
  std::ostringstream out, err;
  int status = plat::runHeadless(assets ? assets : scenario::shippedAssets(), options, in, "script",
                                 out, err);
  EXPECT_EQ(status, 0) << err.str();
  std::vector<nlohmann::json> dumps;
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) dumps.push_back(nlohmann::json::parse(line));
  return dumps;
}

// The dumped object of that name, or null.
inline nlohmann::json object(const nlohmann::json& dump, const std::string& name) {
  for (const nlohmann::json& o : dump["objects"])
    if (o["name"] == name) return o;
  return nullptr;
}

}  // namespace shell_test
