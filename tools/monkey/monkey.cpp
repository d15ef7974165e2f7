#include "tools/monkey/monkey.h"

#include <cmath>
#include <ostream>
#include <sstream>
#include <utility>

#include "board/game_data.h"
#include "board/game_script.h"

namespace monkey {
namespace {

const char* const kKeyNames[] = {"escape", "r", "t", "up", "down", "left", "right",    "enter",
                                 "w",      "a", "s", "d",  "m",    "z",    "backspace"};
const char* const kDirections[] = {"north", "east", "south", "west"};
const char* const kPhases[] = {"began", "moved", "stationary", "ended", "cancelled"};

// The finaliser of splitmix64: neighbouring seeds give unrelated streams.
std::uint64_t mix(std::uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

const game::GameScript* controller(const rt::World& w) {
  for (rt::ObjectId id : w.objects())
    if (const auto* g = w.component<game::GameScript>(id)) return g;
  return nullptr;
}

}  // namespace

std::string scriptHeader(const Options& o) {
  const std::string size = std::to_string(o.width) + "x" + std::to_string(o.height);
  const std::string seed = std::to_string(o.seed);
  return "# ninecells monkey --seed " + seed + " --inputs " + std::to_string(o.inputs) +
         " --size " + size + "\n# under the checks: ninecells monkey --replay THIS_FILE --seed " +
         seed + " --size " + size + "\n# as a plain game: ninecells run --headless --boot --seed " +
         seed + " --size " + size + " --script THIS_FILE\n";
}

Session::Session(std::shared_ptr<const rt::Assets> assets, const Options& options)
    : world_(std::move(assets), options.seed),
      options_(options),
      state_(mix(options.seed ^ 0x6D6F6E6B6579ull)) {
  world_.screen().width = options.width;
  world_.screen().height = options.height;
  report_.script = scriptHeader(options);
  for (char ch : report_.script) lineNumber_ += ch == '\n';
  if (options_.log) *options_.log << report_.script << std::flush;
  // As the driver starts the game with --boot: the loading scene, built a step a frame, then
  // the game scene in the background. Saved progress set before the first frame is thus in the
  // store when the game scene starts, as if it had been read from the file.
  if (world_.assets().scenes.count("Loading"))
    world_.loadScene("Loading");
  else
    world_.loadSceneNow("Game");
  world_.takeAudioEvents();
  world_.takeUrlRequests();
  world_.takeLog();
}

std::uint64_t Session::next() {
  return mix(state_ += 0x9E3779B97F4A7C15ull);  // splitmix64
}

bool Session::check(const char* when) {
  report_.peakObjects = std::max(report_.peakObjects, world_.objectCount());
  std::string why = checkWorld(world_, watch_, options_.limits);
  if (why.empty()) return true;
  std::ostringstream s;
  s << "frame " << report_.frames << " (" << world_.sceneTime() << " s into the scene, " << when
    << " on script line " << lineNumber_ << "): " << why;
  report_.ok = false;
  report_.failure = s.str();
  return false;
}

void Session::observe() {
  for (std::string& text : world_.takeCopies()) clipboard_ = std::move(text);
  if (world_.takeClipboardAsk()) clipboardAsked_ = true;
  world_.takeAudioEvents();
  report_.seen["url"] += static_cast<int>(world_.takeUrlRequests().size());
  world_.takeLog();
  const game::GameScript* g = controller(world_);
  if (!g) return;
  std::string view = shownView(world_);
  if (!view.empty() && view != watch_.view) ++report_.seen["view " + view];
  if (g->levelstart) {
    std::string level =
        std::string(g->challenge ? "hard" : "normal") + " level " + std::to_string(g->LevelNumber);
    if (level != lastLevel_) ++report_.seen[level];
    lastLevel_ = level;
  } else {
    lastLevel_.clear();
  }
}

bool Session::runFrame() {
  // The clipboard served as the headless driver serves it, so a run replays the same there.
  rt::FrameInput in = input_.next();
  if (clipboardAsked_) in.clipboard = clipboard_;
  clipboardAsked_ = false;
  world_.frame(rt::kHeadlessFrame, in);
  ++report_.frames;
  observe();
  return check("in a frame");
}

bool Session::apply(const plat::ScriptCommand& c, const std::string& line) {
  ++report_.inputs;
  if (options_.log) *options_.log << line << '\n' << std::flush;
  using Kind = plat::ScriptCommand::Kind;
  switch (c.kind) {
    case Kind::Frames:
      for (std::int64_t i = 0; i < c.frames; ++i)
        if (!runFrame()) {
          // The script ends with the frame that broke the rule.
          report_.script += "frames " + std::to_string(i + 1) + "\n";
          return false;
        }
      break;
    case Kind::Swipe:
      input_.queue(c, world_.screen());
      ++report_.seen["swipe"];
      break;
    case Kind::Touch:
    case Kind::Key:
      input_.queue(c, world_.screen());
      break;
    case Kind::Press: {
      report_.script += line + "\n";
      rt::ObjectId id = world_.find(c.text);
      const rt::Button* b = world_.component<rt::Button>(id);
      const bool pressable = b && b->interactable && world_.activeInHierarchy(id);
      if (!world_.press(id)) {
        report_.ok = false;
        report_.failure = "script line " + std::to_string(lineNumber_) + ": ";
        if (pressable)
          report_.failure += "the button " + c.text +
                             " is shown and interactable, but nothing "
                             "answers its operation " +
                             b->op.component() + "." + b->op.name();
        else
          report_.failure += "'" + c.text +
                             "' cannot be pressed (no button, hidden or not "
                             "interactable)";
        return false;
      }
      observe();
      return check("after a press");
    }
    case Kind::Set:
      world_.settings().set(c.text, c.value);
      break;
    case Kind::Type:
      input_.queueText(c.text);
      break;
    case Kind::Clipboard:
      clipboard_ = c.text;
      break;
    case Kind::Dump:
    case Kind::Screenshot:
      break;  // nothing to see here: the checks look at every frame
  }
  report_.script += line + "\n";
  return true;
}

bool Session::give(const std::string& line) {
  ++lineNumber_;
  std::istringstream in(line + "\n");
  std::vector<plat::ScriptError> errors;
  std::vector<plat::ScriptCommand> commands = plat::parseScript(in, errors);
  if (!errors.empty() || commands.size() != 1) {
    report_.ok = false;
    report_.failure = "the monkey wrote a line the driver would refuse: " + line;
    return false;
  }
  return apply(commands[0], line);
}

void Session::playScript(const std::vector<plat::ScriptCommand>& commands,
                         const std::vector<std::string>& lines) {
  // The script's own text is the log, comments included, so its line numbers stay.
  report_.script.clear();
  std::size_t copied = 0;
  for (const plat::ScriptCommand& c : commands) {
    const std::size_t i = static_cast<std::size_t>(c.line - 1);
    for (; copied < i && copied < lines.size(); ++copied) report_.script += lines[copied] + "\n";
    copied = i + 1;
    lineNumber_ = c.line;
    if (!apply(c, i < lines.size() ? lines[i] : "")) return;
  }
}

std::string Session::touchLine(const char* phase, int x, int y) const {
  return std::string("touch ") + phase + " " + std::to_string(x) + " " + std::to_string(y);
}

void Session::chooseStart() {
  // A quarter of the sessions start from a fresh store; the rest from saved progress somewhere
  // in either mode, mostly on a level the catalogue has.
  // The options, as a player may have set them on the tab (the monkey presses its buttons too).
  if (below(3) == 0) give("set gamespeed " + std::to_string(50 * (2 + below(3))));
  if (below(4) == 0) give("set headings 0");
  if (below(4) == 0) return;
  const auto& entries = game::gameData(world_).catalogue.entries();
  auto level = [&] {
    if (below(4) == 0) return 15 * (1 + below(8));  // a story level: a verse after its win
    if (!entries.empty() && below(3) != 0)
      return entries[static_cast<std::size_t>(below(static_cast<int>(entries.size())))].number;
    return 1 + below(120);
  };
  give("set challengeselected " + std::to_string(below(2)));
  if (below(2)) give("set Challenge 1");
  give("set CurrentLevel " + std::to_string(level()));
  give("set CurrentLevelb " + std::to_string(level()));
  give("set LevelNumber " + std::to_string(below(121)));
  give("set LevelNumberb " + std::to_string(below(121)));
  if (below(3) == 0) give("set mute " + std::to_string(1 + below(2)));
  if (below(3) == 0) give("set losestreak " + std::to_string(below(5)));
  // A few levels won before, with the fewest moves they took.
  for (int n = below(4); n > 0; --n)
    give(std::string(below(2) ? "set FewestMovesb" : "set FewestMoves") +
         std::to_string(1 + below(120)) + " " + std::to_string(1 + below(20)));
}

bool Session::pressSomething() {
  std::vector<rt::ObjectId> buttons;
  for (rt::ObjectId id : world_.objects()) {
    const rt::Button* b = world_.component<rt::Button>(id);
    if (b && b->interactable && world_.activeInHierarchy(id)) buttons.push_back(id);
  }
  if (buttons.empty()) return false;
  rt::ObjectId id = buttons[static_cast<std::size_t>(below(static_cast<int>(buttons.size())))];
  const std::string name = world_.get(id)->name;
  ++report_.seen["button " + name];
  const bool byName = !name.empty() && name.find_first_of(" \t") != 0 &&
                      name.find_last_of(" \t") != name.size() - 1 && world_.find(name) == id;
  if (byName && below(2) == 0) return give("press " + name);
  // A finger down and up in the middle of it, as a player taps.
  float x, y, w, h;
  world_.canvasRect(id, x, y, w, h);
  int cx = static_cast<int>(std::lround(x + w / 2)), cy = static_cast<int>(std::lround(y + h / 2));
  return give(touchLine("began", cx, cy)) && give(touchLine("ended", cx, cy)) && give("frames 2");
}

bool Session::playSolution() {
  // Now and then the monkey knows the way: the level's stored solution, a swipe each time the
  // heroine is ready. So wins come, and with them verses, treasures and the next levels.
  const game::GameScript* g = controller(world_);
  if (!g || !g->levelstart || g->menushowing) return false;
  const game::LevelEntry* e = game::gameData(world_).catalogue.find(g->LevelNumber);
  if (!e) return false;
  const auto& swipes = g->challenge ? e->solutionHard : e->solutionNormal;
  if (swipes.empty()) return false;
  ++report_.seen["solution"];
  for (const std::string& s : swipes) {
    const char* d = s == "N" ? "north" : s == "E" ? "east" : s == "S" ? "south" : "west";
    if (!give(std::string("swipe ") + d) || !give("frames 45")) return true;
  }
  return true;
}

void Session::chooseInput() {
  const int width = options_.width, height = options_.height;
  auto x = [&] { return below(width + 40) - 20; };
  auto y = [&] { return below(height + 40) - 20; };
  const int roll = below(100);
  if (roll < 4 && playSolution()) return;
  if (roll < 30) {
    give(std::string("swipe ") + kDirections[below(4)]);
    // Mostly a player waits for the step to end; sometimes she swipes again at once.
    if (below(4) != 0) give("frames " + std::to_string(6 + below(40)));
  } else if (roll < 44) {
    if (!pressSomething()) give("frames " + std::to_string(1 + below(30)));
  } else if (roll < 50) {
    int tx = x(), ty = y();
    if (give(touchLine("began", tx, ty))) give(touchLine("ended", tx, ty));
  } else if (roll < 55) {
    // Touches in no particular order: moves without a start, ends twice, cancels.
    for (int n = 1 + below(6); n > 0; --n)
      if (!give(touchLine(kPhases[below(5)], x(), y()))) return;
  } else if (roll < 61) {
    // A drag from anywhere, of any length: some too short to be a swipe, some across menus.
    int tx = x(), ty = y(), dx = below(3) - 1, dy = below(3) - 1, len = 10 + below(400);
    int steps = 1 + below(6);
    if (!give(touchLine("began", tx, ty))) return;
    for (int i = 1; i <= steps; ++i)
      if (!give(touchLine("moved", tx + dx * len * i / steps, ty + dy * len * i / steps))) return;
    give(touchLine(below(5) ? "ended" : "cancelled", tx + dx * len, ty + dy * len));
  } else if (roll < 70) {
    give(std::string("key ") + kKeyNames[below(13)]);
    ++report_.seen["key"];
  } else if (roll < 92) {
    give("frames " + std::to_string(1 + below(60)));
  } else {
    // Long enough for a level to end and the next one to be built.
    give("frames " + std::to_string(60 + below(300)));
  }
}

void Session::playRandom() {
  chooseStart();
  give("frames 1");
  while (report_.ok && report_.inputs < options_.inputs) chooseInput();
  // Let what the last inputs started run out.
  if (report_.ok) give("frames 180");
}

Report play(std::shared_ptr<const rt::Assets> assets, const Options& options) {
  Session s(std::move(assets), options);
  s.playRandom();
  return s.report();
}

Report replay(std::shared_ptr<const rt::Assets> assets, const Options& options,
              const std::string& scriptText, std::string& parseError) {
  std::istringstream in(scriptText);
  std::vector<plat::ScriptError> errors;
  std::vector<plat::ScriptCommand> commands = plat::parseScript(in, errors);
  if (!errors.empty()) {
    parseError = "line " + std::to_string(errors[0].line) + ": " + errors[0].message;
    return {};
  }
  std::vector<std::string> lines;
  std::istringstream again(scriptText);
  for (std::string line; std::getline(again, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  Session s(std::move(assets), options);
  s.playScript(commands, lines);
  return s.report();
}

std::string summary(const Report& r) {
  int normal = 0, hard = 0, views = 0, buttons = 0;
  for (const auto& [what, n] : r.seen) {
    normal += what.rfind("normal level ", 0) == 0;
    hard += what.rfind("hard level ", 0) == 0;
    views += what.rfind("view ", 0) == 0;
    buttons += what.rfind("button ", 0) == 0;
  }
  std::ostringstream s;
  s << r.inputs << " inputs, " << r.frames << " frames (" << r.frames / 60 << " s of play), "
    << "at most " << r.peakObjects << " objects; " << normal << " levels of normal mode and "
    << hard << " of hard mode played, " << views << " kinds of view opened, " << buttons
    << " different buttons pressed";
  return s.str();
}

}  // namespace monkey
