/*
 * Turns the program's arguments into one run of the game and an exit status. Control enters at
 * runMain, which answers help first, then offers the arguments to the subcommands, and only then
 * has them parsed into a CommandLine that picks text output, a headless run or a window. A run of
 * the game decodes the share code, starts video if a window needs it, loads the assets and hands
 * them to the platform layer; a step that fails ends the program there. The code here returns 2
 * for a command line or script it cannot use and 1 for work that failed.
 */
#include "app/cli.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <istream>
#include <map>
#include <ostream>

#include "app/game_assets.h"
#include "assembly/game_assets.h"
#include "board/progress_keys.h"
#include "board/share_code.h"
#include "platform/sdl/window.h"
#include "sound/export_audio.h"
#include "sound/wav.h"
#ifdef NC_HEADLESS
#include "platform/headless/driver.h"
#endif
#ifdef NC_LEVEL_TOOLS
#include "tools/solver/commands.h"
#endif
#ifdef NC_MONKEY
#include "tools/monkey/command.h"
#endif

namespace app {
namespace {

// Upper limit for either side of --size. The error text in parseRunOptions spells the same number
// out, so change both together.
constexpr int kMaxScreenSide = 16384;

// Succeeds only if the number fills the whole string: from_chars skips no spaces and accepts no
// plus sign, and an unsigned type refuses a minus. On failure `out` may still have changed: "12x"
// stores 12, stops at the x and returns false, so callers must not use the value then.
template <class T>
bool parseWhole(const std::string& s, T& out) {
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return !s.empty() && ec == std::errc() && ptr == s.data() + s.size();
}

// Splits at the first x, so "1080x1920" gives w = 1080 and h = 1920, while "10x20x30" fails
// because "20x30" is not a whole number. A refused size can leave w and h written, which is
// harmless only as long as the caller gives up on false.
bool parseSize(const std::string& s, int& w, int& h) {
  std::size_t x = s.find('x');
  if (x == std::string::npos) return false;
  return parseWhole(s.substr(0, x), w) && parseWhole(s.substr(x + 1), h) && w > 0 && h > 0 &&
         w <= kMaxScreenSide && h <= kMaxScreenSide;
}

// Expects `cl` to hold its defaults, as parseCommandLine leaves it, and starts at index 1 because
// args[0] is the word "run". Rules that join two options wait until the loop is over, so the
// options may come in any order.
bool parseRunOptions(const std::vector<std::string>& args, CommandLine& cl, std::string& error) {
  // Holds names after the value is split off, so `--seed=1 --seed 2` counts as a repeat.
  std::vector<std::string> seen;
  bool scriptGiven = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    std::string name = args[i], value;
    bool inlineValue = false;
    // Only words starting with two dashes are split, and at the first equals sign:
    // `--settings=a=b` gives the name --settings and the value "a=b".
    if (std::size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
      inlineValue = true;
    }
    for (const std::string& s : seen)
      if (s == name) {
        error = name + " is given twice";
        return false;
      }
    seen.push_back(name);

    // Help ends the parsing at once, so mistakes in later words go unreported and the mode checks
    // at the end are skipped.
    if (name == "--help" || name == "-h") {
      cl.mode = CommandLine::Mode::Help;
      return true;
    }
    if (name == "--headless" || name == "--boot") {
      if (inlineValue) {
        error = name + " takes no value";
        return false;
      }
      if (name == "--headless")
        cl.mode = CommandLine::Mode::Headless;
      else
        cl.boot = true;
      continue;
    }
    // An option that takes a value must be listed here and also have its own branch below. The
    // last branch there catches what is left as --catalogue, so a name added only here would
    // overwrite catalogueFile.
    if (name != "--seed" && name != "--settings" && name != "--size" && name != "--script" &&
        name != "--catalogue" && name != "--audio" && name != "--level") {
      // Quotes the word as typed, including any =value part that was cut from `name`.
      error = "unknown option '" + args[i] + "'";
      return false;
    }
    if (!inlineValue) {
      if (i + 1 >= args.size()) {
        error = name + " needs a value";
        return false;
      }
      // Takes the next word whatever it looks like, which is what lets `--script -` through; it
      // also means `--settings --boot` names a file called "--boot".
      value = args[++i];
    }
    if (name == "--seed") {
      if (!parseWhole(value, cl.seed)) {
        error = "--seed wants a whole number from 0 to 18446744073709551615, not '" + value + "'";
        return false;
      }
      // Zero is a valid seed, so the number alone cannot tell whether one was given.
      cl.seedGiven = true;
    } else if (name == "--size") {
      if (!parseSize(value, cl.width, cl.height)) {
        error =
            "--size wants WIDTHxHEIGHT in pixels (such as 1080x1920, each side 1 to 16384), "
            "not '" +
            value + "'";
        return false;
      }
    } else if (name == "--level") {
      if (value.empty()) {
        error = "--level needs a share code";
        return false;
      }
      cl.levelCode = value;
    } else if (value.empty()) {
      // Reached only by the options that take a file name; the seed, size and level branches above
      // judge an empty value themselves.
      error = name + " needs a file name";
      return false;
    } else if (name == "--settings") {
      cl.settingsFile = value;
    } else if (name == "--script") {
      cl.script = value;
      // cl.script already defaults to "-", so this flag is what shows that `--script -` was typed
      // and lets the check below refuse it for a window.
      scriptGiven = true;
    } else if (name == "--audio") {
      cl.audioFile = value;
    } else {
      cl.catalogueFile = value;
    }
  }
  // If both are given without --headless, the message names --script.
  if (cl.mode == CommandLine::Mode::Window && (scriptGiven || cl.boot)) {
    error = std::string(scriptGiven ? "--script" : "--boot") + " needs --headless";
    return false;
  }
  if (cl.mode == CommandLine::Mode::Window && !cl.audioFile.empty()) {
    error = "--audio needs --headless";
    return false;
  }
  // A shared level starts from settings of its own (sharedLevelSettings), which would compete with
  // those of a file.
  if (!cl.levelCode.empty() && !cl.settingsFile.empty()) {
    error = "--level plays apart from saved progress and takes no --settings";
    return false;
  }
  return true;
}

// `export-audio DIR`: every clip of the game's sound as a WAV file, to listen to outside the game.
int exportAudioCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // A leading dash is taken for a mistyped option, not a folder; such a folder can still be
  // reached as ./-name.
  if (args.size() != 2 || args[1].empty() || args[1].rfind("-", 0) == 0) {
    err << "ninecells: export-audio wants one folder to write the clips to\n\n" << usage();
    return 2;
  }
  int status = game::exportAudio(game::defaultAssetsDir(), args[1], err);
  if (status == 0) out << "ninecells: the game's sound written to " << args[1] << "\n";
  return status;
}

// `code LEVEL [--catalogue FILE]`: the share code of a catalogue level, on a line of its own.
int codeCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // Zero means no level read yet, which is why a second number falls through to the unknown option
  // error.
  int level = 0;
  std::string catalogueFile;
  std::string error;
  // Stops at the first error, so that is the one reported. It matters for "5x" too: parseWhole
  // leaves 5 in `level` but returns false, and the error set then keeps that 5 from being used.
  for (std::size_t i = 1; i < args.size() && error.empty(); ++i) {
    if (args[i] == "--catalogue") {
      if (i + 1 >= args.size() || args[i + 1].empty())
        error = "--catalogue needs a file name";
      else
        catalogueFile = args[++i];
    } else if (level == 0 && parseWhole(args[i], level)) {
      if (level < 1 || level > 120) error = "the level is a number from 1 to 120, not " + args[i];
    } else {
      error = "unknown option '" + args[i] + "' for code";
    }
  }
  if (error.empty() && level == 0) error = "code needs a level number";
  if (!error.empty()) {
    err << "ninecells: " << error << "\n\n" << usage();
    return 2;
  }
  if (catalogueFile.empty()) catalogueFile = game::defaultAssetsDir() + "/" + game::kCatalogueAsset;
  game::Catalogue catalogue;
  if (!game::loadCatalogueFile(catalogueFile, catalogue, error)) {
    err << "ninecells: " << error << '\n';
    return 1;
  }
  const game::LevelEntry* entry = catalogue.find(level);
  if (!entry) {
    err << "ninecells: " << catalogueFile << " has no level " << level << '\n';
    return 1;
  }
  out << game::writeShareCode(*entry) << '\n';
  return 0;
}

// The settings a shared level starts from: its own number, in normal mode.
std::map<std::string, std::int32_t> sharedLevelSettings(const game::LevelEntry& level) {
  return {{game::currentLevelKey(false), level.number}, {"challengeselected", 0}};
}

#ifdef NC_HEADLESS
// Declared ahead so that the wrapper that records sound can stand before the function that does
// the run.
int runHeadlessScript(std::shared_ptr<const rt::Assets> assets, const CommandLine& cl,
                      const game::LevelEntry& sharedLevel, plat::HeadlessOptions options,
                      std::istream& in, std::ostream& out, std::ostream& err);

// With --audio, the run's sound as the device would have played it, written once it is over.
int runHeadlessCommand(std::shared_ptr<const rt::Assets> assets, const CommandLine& cl,
                       const game::LevelEntry& sharedLevel, std::istream& in, std::ostream& out,
                       std::ostream& err) {
  std::vector<float> audio;
  // The options carry a pointer to the local `audio` vector, which outlives the run because the
  // run has returned before the vector is moved into the clip.
  plat::HeadlessOptions options;
  if (!cl.audioFile.empty()) options.audio = &audio;
  int status = runHeadlessScript(std::move(assets), cl, sharedLevel, options, in, out, err);
  // A run that ends with a non-zero status writes no WAV file, and its status is passed on
  // unchanged.
  if (status != 0 || cl.audioFile.empty()) return status;
  rt::Clip clip;
  clip.name = "run";
  clip.sampleRate = plat::kHeadlessSampleRate;
  clip.samples = std::make_shared<const std::vector<float>>(std::move(audio));
  std::string error;
  if (!game::writeWav(clip, cl.audioFile, error)) {
    err << "ninecells: " << error << '\n';
    return 1;
  }
  return 0;
}

int runHeadlessScript(std::shared_ptr<const rt::Assets> assets, const CommandLine& cl,
                      const game::LevelEntry& sharedLevel, plat::HeadlessOptions options,
                      std::istream& in, std::ostream& out, std::ostream& err) {
  if (cl.seedGiven) options.seed = cl.seed;
  options.settingsFile = cl.settingsFile;
  // Testing the width is enough: parseSize accepts only sizes with both sides above zero, so width
  // and height are given together or not at all.
  if (cl.width > 0) {
    options.width = cl.width;
    options.height = cl.height;
  }
  options.firstScene = cl.boot ? "Loading" : "Game";
  if (sharedLevel.number != 0) options.startSettings = sharedLevelSettings(sharedLevel);

  // A lone dash means the input stream handed to runMain; a file of that name needs a path such as
  // ./-.
  if (cl.script == "-")
    return plat::runHeadless(std::move(assets), options, in, "<stdin>", out, err);
  std::error_code ec;
  // Tested before opening, since on some systems a folder opens as a stream and fails only when
  // read. The error_code form does not throw, and a missing path simply goes on to the open below,
  // which reports it.
  if (std::filesystem::is_directory(cl.script, ec)) {
    err << "ninecells: cannot read script " << cl.script << ": it is a folder\n";
    return 2;
  }
  std::ifstream file(cl.script);
  if (!file) {
    err << "ninecells: cannot read script " << cl.script << ": " << std::strerror(errno) << '\n';
    return 2;
  }
  return plat::runHeadless(std::move(assets), options, file, cl.script, out, err);
}
#endif

}  // namespace

// Resets `out` first, so nothing from an earlier parse survives, and no arguments at all means a
// window with defaults. --version counts only when it stands alone; with more words after it, it
// ends as an unknown option.
bool parseCommandLine(const std::vector<std::string>& args, CommandLine& out, std::string& error) {
  out = CommandLine{};
  if (args.empty()) return true;
  const std::string& command = args[0];
  if (command == "--help" || command == "-h" || command == "help") {
    out.mode = CommandLine::Mode::Help;
    return true;
  }
  if (command == "--version" && args.size() == 1) {
    out.mode = CommandLine::Mode::Version;
    return true;
  }
  if (command == "run") return parseRunOptions(args, out, error);
  error = (command.rfind("-", 0) == 0 ? "unknown option '" : "unknown command '") + command + "'";
  return false;
}

// Neighbouring literals join before any + is applied, so the optional parts must leave a valid
// expression for each mix of build flags. The empty literals around monkeyUsage() do that: they
// give its plus signs a literal to join, whether or not the level commands came before.
std::string usage() {
  return "usage:\n"
         "  ninecells                   play in a window\n"
         "  ninecells run [OPTIONS]     play in a window with these options\n"
         "  ninecells run --headless [OPTIONS] [--script FILE|-] [--boot]\n"
         "                              play on the virtual clock, driven by a script\n"
#ifdef NC_LEVEL_TOOLS
         + levels::levelCommandsUsage() +
#endif
#ifdef NC_MONKEY
         "" + monkey::monkeyUsage() +
         ""
#endif
         "  ninecells code LEVEL [--catalogue FILE]\n"
         "                              print a level's share code (run or solve it with --level)\n"
         "  ninecells export-audio DIR  write every sound effect and music track to DIR as WAV\n"
         "  ninecells --version         print the version\n"
         "  ninecells --help            show this text\n"
         "\n"
         "options:\n"
         "  --seed N          random seed (headless: 1 unless given; window: from the clock)\n"
         "  --settings FILE   the settings file (headless: in memory unless given;\n"
         "                    window: the user's data folder)\n"
         "  --size WxH        screen size in pixels (headless: 1080x1920; window: 540x960)\n"
         "  --catalogue FILE  play this level catalogue instead of the one shipped\n"
         "  --script FILE|-   headless: the script to run; - (the default) reads standard input\n"
         "  --boot            headless: start at the loading scene, as the window does\n"
         "  --audio FILE.wav  headless: record the run's sound, music included, as WAV\n"
         "  --level CODE      play the level of a share code, apart from saved progress\n"
         "\n"
         "script lines: wait SECONDS | frames N | swipe north|east|south|west |\n"
         "  touch began|moved|stationary|ended|cancelled X Y | key NAME | press NAME |\n"
         "  set KEY VALUE | dump | screenshot FILE.png | # comment\n";
}

int runMain(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
            std::ostream& err) {
  // Help after any command (solve --help, monkey -h) is the usage, not an error. Only a word
  // of its own: a script or log file may be named anything.
  if (args.size() == 2 && (args[1] == "--help" || args[1] == "-h")) {
    out << usage();
    return 0;
  }
#ifdef NC_LEVEL_TOOLS
  // Must come before parseCommandLine, which knows only run, help and version and would refuse a
  // tool's command as unknown.
  if (levels::isLevelCommand(args)) return levels::runLevelCommand(args, out, err);
#endif
#ifdef NC_MONKEY
  if (monkey::isMonkeyCommand(args)) return monkey::runMonkeyCommand(args, out, err);
#endif
  if (!args.empty() && args[0] == "export-audio") return exportAudioCommand(args, out, err);
  if (!args.empty() && args[0] == "code") return codeCommand(args, out, err);
  CommandLine cl;
  std::string error;
  if (!parseCommandLine(args, cl, error)) {
    err << "ninecells: " << error << "\n\n" << usage();
    return 2;
  }
  if (cl.mode == CommandLine::Mode::Help) {
    out << usage();
    return 0;
  }
  if (cl.mode == CommandLine::Mode::Version) {
    out << "ninecells " << NC_VERSION << '\n';
    return 0;
  }
#ifndef NC_HEADLESS
  // The parser accepts --headless in every build, so a build without the driver has to turn it
  // away here, before anything is loaded.
  if (cl.mode == CommandLine::Mode::Headless) {
    err << "ninecells: this build has no headless mode\n";
    return 2;
  }
#endif

  game::LevelEntry sharedLevel;
  // Without a code, sharedLevel keeps number 0, which the code below and loadGameAssets read as
  // "no shared level". Decoding comes before video and assets, so a bad code is reported without
  // starting either.
  if (!cl.levelCode.empty() && !game::readShareCode(cl.levelCode, sharedLevel, error)) {
    err << "ninecells: --level: " << error << '\n';
    return 2;
  }
#ifndef __EMSCRIPTEN__
  // Help and version have returned by now, so any mode but Headless is a window. No message is
  // printed here when video does not start.
  if (cl.mode != CommandLine::Mode::Headless && !plat::startVideo()) return 1;
#endif
  GameAssetOptions assetOptions{cl.catalogueFile, sharedLevel};
#ifdef __EMSCRIPTEN__
  // The page uses slices whatever the mode; elsewhere headless uses batches and a window keeps the
  // default, threads.
  assetOptions.proofs = GameAssetOptions::Proofs::Slices;
#else
  if (cl.mode == CommandLine::Mode::Headless)
    assetOptions.proofs = GameAssetOptions::Proofs::Batches;
#endif
  std::shared_ptr<const rt::Assets> assets = loadGameAssets(assetOptions, error);
  if (!assets) {
    err << "ninecells: " << error << '\n';
    return 1;
  }

#ifdef NC_HEADLESS
  if (cl.mode == CommandLine::Mode::Headless)
    return runHeadlessCommand(std::move(assets), cl, sharedLevel, in, out, err);
#else
  (void)in;
#endif
  plat::WindowOptions options;
  if (cl.seedGiven) options.seed = cl.seed;
  options.settingsFile = cl.settingsFile;
  // A shared level runs with keepProgress off and its own start settings; this is the other half
  // of the rule that --level takes no --settings.
  if (sharedLevel.number != 0) {
    options.keepProgress = false;
    options.startSettings = sharedLevelSettings(sharedLevel);
  }
  if (cl.width > 0) {
    options.width = cl.width;
    options.height = cl.height;
  }
  return plat::runWindow(std::move(assets), options);
}

}  // namespace app
