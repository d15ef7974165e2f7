/*
 * Runs random-play sessions of the game from the command line, or replays one script, and turns
 * the outcome into an exit status. The arguments are parsed into one set of options, then the game
 * assets are loaded once and shared by whatever runs next. A replay file takes precedence and ends
 * the command after that one run. Otherwise sessions run one after another on consecutive seeds
 * until one breaks a rule or the count is reached.
 */
#include "tools/monkey/command.h"

#include <charconv>
#include <chrono>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>

#include "assembly/game_assets.h"
#include "tools/monkey/monkey.h"

namespace monkey {
namespace {

// Accepts a number only if it fills the whole string: for "12x" from_chars stops at the x, so the
// result is false. Spaces, a leading plus and values too large for T are refused too, and a minus
// when T is unsigned.
template <class T>
bool parseWhole(const std::string& s, T& out) {
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return !s.empty() && ec == std::errc() && ptr == s.data() + s.size();
}

struct CommandOptions {
  Options session;
  std::uint64_t seeds = 1;
  std::string replayFile, logFile, catalogueFile;
  bool verbose = false;
};

// Starts at 1 because args[0] is the command word. Every option but --verbose takes the next
// argument as its value, even one that starts with dashes, and a repeated option keeps its last
// value.
bool parse(const std::vector<std::string>& args, CommandOptions& o, std::string& error) {
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& name = args[i];
    if (name == "--verbose") {
      o.verbose = true;
      continue;
    }
    if (i + 1 >= args.size()) {
      error = name.rfind("--", 0) == 0 ? name + " needs a value" : "unexpected '" + name + "'";
      return false;
    }
    const std::string& value = args[++i];
    if (name == "--seed") {
      if (!parseWhole(value, o.session.seed)) {
        error = "--seed wants a whole number, not '" + value + "'";
        return false;
      }
    } else if (name == "--seeds") {
      if (!parseWhole(value, o.seeds) || o.seeds == 0) {
        error = "--seeds wants a whole number of sessions, 1 or more, not '" + value + "'";
        return false;
      }
    } else if (name == "--inputs") {
      if (!parseWhole(value, o.session.inputs) || o.session.inputs < 1) {
        error = "--inputs wants a whole number, 1 or more, not '" + value + "'";
        return false;
      }
    } else if (name == "--size") {
      // "1280x720" splits at index 4 into 1280 and 720. "1280x" fails on its empty height and
      // "1x2x3" on the height "2x3".
      std::size_t x = value.find('x');
      int w = 0, h = 0;
      if (x == std::string::npos || !parseWhole(value.substr(0, x), w) ||
          !parseWhole(value.substr(x + 1), h) || w < 1 || h < 1 || w > 16384 || h > 16384) {
        error = "--size wants WIDTHxHEIGHT in pixels, each 1 to 16384, not '" + value + "'";
        return false;
      }
      o.session.width = w;
      o.session.height = h;
    } else if (name == "--replay") {
      o.replayFile = value;
    } else if (name == "--log") {
      o.logFile = value;
    } else if (name == "--catalogue") {
      o.catalogueFile = value;
    } else {
      error = "unknown option '" + name + "'";
      return false;
    }
  }
  return true;
}

// The script goes out between two marker lines so it can be cut from the output and replayed.
void printFailure(const Report& r, const Options& o, std::ostream& err) {
  err << "monkey: seed " << o.seed << ": " << r.failure << "\n"
      << "monkey: the inputs that lead there, a headless script:\n"
      << r.script << "monkey: end of the inputs of seed " << o.seed << "\n";
}

}  // namespace

bool isMonkeyCommand(const std::vector<std::string>& args) {
  return !args.empty() && args[0] == "monkey";
}

std::string monkeyUsage() {
  return "  ninecells monkey [--seed S] [--seeds K] [--inputs N] [--size WxH] [--log FILE]\n"
         "                   [--verbose]  random play under the checks of the world's rules\n"
         "  ninecells monkey --replay FILE [--seed S] [--size WxH]\n"
         "                              a monkey's log (or any script) under the same checks\n";
}

int runMonkeyCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  CommandOptions o;
  // Set before parsing, so that --inputs can still override it.
  o.session.inputs = 10000;
  std::string error;
  if (!parse(args, o, error)) {
    err << "ninecells monkey: " << error << "\n\nusage:\n" << monkeyUsage();
    return 2;
  }
  auto assets = std::make_shared<rt::Assets>();
  if (!game::loadGameAssets(game::defaultAssetsDir(), o.catalogueFile, *assets, error)) {
    err << "ninecells monkey: " << error << '\n';
    return 1;
  }

  // In this branch --seeds, --log and --verbose have no effect.
  if (!o.replayFile.empty()) {
    std::ifstream in(o.replayFile);
    if (!in) {
      err << "ninecells monkey: cannot read " << o.replayFile << '\n';
      return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    // A filled error means the script did not parse and nothing was played, so it is tested before
    // the report.
    Report r = replay(assets, o.session, text.str(), error);
    if (!error.empty()) {
      err << "ninecells monkey: " << o.replayFile << ": " << error << '\n';
      return 2;
    }
    if (!r.ok) {
      err << "monkey: " << o.replayFile << ": " << r.failure << '\n';
      return 1;
    }
    out << "monkey: " << o.replayFile << ": every rule held; " << summary(r) << '\n';
    return 0;
  }

  // Opened before any play, so an unwritable path ends the command at once.
  std::ofstream log;
  if (!o.logFile.empty()) {
    log.open(o.logFile);
    if (!log) {
      err << "ninecells monkey: cannot write " << o.logFile << '\n';
      return 2;
    }
  }
  const std::uint64_t first = o.session.seed;
  for (std::uint64_t s = 0; s < o.seeds; ++s) {
    // A fresh copy for each session: with --seed 5 --seeds 3 the seeds are 5, 6 and 7.
    Options session = o.session;
    session.seed = first + s;
    if (log.is_open()) {
      // The log holds the session under way, so a crash leaves its inputs behind.
      log.close();
      log.open(o.logFile, std::ios::trunc);
      session.log = &log;
    }
    auto start = std::chrono::steady_clock::now();
    Report r = play(assets, session);
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!r.ok) {
      printFailure(r, session, err);
      return 1;
    }
    out << "monkey: seed " << session.seed << ": every rule held; " << summary(r) << "; "
        << static_cast<int>(seconds + 0.5) << " s\n";
    if (o.verbose)
      for (const auto& [what, n] : r.seen) out << "  " << what << ": " << n << '\n';
    // Flushed after each seed so that progress shows during a long run.
    out << std::flush;
  }
  return 0;
}

}  // namespace monkey
