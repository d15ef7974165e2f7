// The monkey: the real game on the virtual clock, played by random hands. It swipes, touches
// anywhere, presses keys and presses whatever buttons are shown (through the same UI as a
// finger, or by name as the headless driver's `press`), starting from random saved progress in
// either mode, and after every frame checks the rules of monkey/invariants.h.
//
// It starts as the window does, at the loading scene (the driver's --boot), so the progress it
// sets before the first frame is what the game scene starts from.
//
// Every input it gives is a line of the headless script language, so the log of a session is a
// script: `ninecells run --headless --boot --seed S --size WxH --script LOG` plays the same game
// again (a crash comes back), and `ninecells monkey --replay LOG --seed S` plays it again under
// the checks (a broken rule comes back at the same frame).
#pragma once

#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless/script.h"
#include "platform/headless/script_input.h"
#include "runtime/world.h"
#include "tools/monkey/invariants.h"

namespace monkey {

struct Options {
  std::uint64_t seed = 1;      // the world's seed and the monkey's own
  std::int64_t inputs = 1000;  // script lines to give, waits included
  int width = 1080, height = 1920;
  Limits limits;
  std::ostream* log = nullptr;  // if set, gets the script line by line as it is played, flushed
};

struct Report {
  bool ok = true;
  std::string failure;  // "frame F (input I, line L): what is wrong"
  std::string script;   // the inputs given, as a headless script, up to the failure
  std::int64_t inputs = 0, frames = 0;
  std::size_t peakObjects = 0;
  // What the session reached, counted: "normal level 5", "hard level 1", "view MenuView",
  // "button Refresh", "key escape", "swipe", "url".
  std::map<std::string, int> seen;
};

// The first lines of a log: how it was made and how to play it again.
std::string scriptHeader(const Options& options);

class Session {
 public:
  Session(std::shared_ptr<const rt::Assets> assets, const Options& options);

  // Plays options.inputs random inputs (fewer if a rule breaks).
  void playRandom();
  // Plays the commands of a script, as the headless driver would.
  void playScript(const std::vector<plat::ScriptCommand>& commands,
                  const std::vector<std::string>& lines);

  const rt::World& world() const { return world_; }
  const Report& report() const { return report_; }

 private:
  bool give(const std::string& line);  // parses, logs and plays one line
  bool apply(const plat::ScriptCommand& c, const std::string& line);
  bool runFrame();
  bool check(const char* when);
  void observe();

  // The monkey's own choices: a fixed generator, the same with every compiler.
  std::uint64_t next();
  int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
  void chooseStart();
  void chooseInput();
  bool pressSomething();
  bool playSolution();
  std::string touchLine(const char* phase, int x, int y) const;

  rt::World world_;
  Options options_;
  std::uint64_t state_;
  Report report_;
  Watch watch_;
  plat::ScriptInput input_;
  std::string clipboard_;  // as the driver keeps it
  bool clipboardAsked_ = false;
  int lineNumber_ = 0;
  std::string lastLevel_;
};

// Convenience: one random session, or one script, from start to end.
Report play(std::shared_ptr<const rt::Assets> assets, const Options& options);
Report replay(std::shared_ptr<const rt::Assets> assets, const Options& options,
              const std::string& scriptText, std::string& parseError);

// A few lines on what a session reached and its size, for the end of a run.
std::string summary(const Report& r);

}  // namespace monkey
