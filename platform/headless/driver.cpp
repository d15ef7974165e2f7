/*
 * Plays a parsed script against one world without a window and keeps what the game asked of the
 * platform for the dumps. runHeadless parses the script, then a Session loads the settings, the
 * documents and the first scene, and runs the commands in order until one returns a non-zero
 * status. Input commands only queue into ScriptInput; a frame takes the front of that queue, steps
 * the world by a fixed time, and collect then drains the world's requests. start must succeed
 * before run, since press and dump work on the loaded scene.
 */
#include "platform/headless/driver.h"

#include <istream>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

#include "platform/common/document_keeper.h"
#include "platform/common/mixer.h"
#include "platform/common/settings_keeper.h"
#include "platform/headless/screenshot.h"
#include "platform/headless/script.h"
#include "platform/headless/script_input.h"
#include "runtime/dump.h"
#include "runtime/world.h"

namespace plat {
namespace {

class Session {
 public:
  // options and scriptName are kept by reference, so the caller must keep both alive as long as
  // the session.
  Session(std::shared_ptr<const rt::Assets> assets, const HeadlessOptions& options,
          const std::string& scriptName, std::ostream& out, std::ostream& err)
      : world_(std::move(assets), options.seed),
        options_(options),
        scriptName_(scriptName),
        out_(out),
        err_(err),
        keeper_(options.settingsFile),
        documents_(options.settingsFile, {rt::kMyLevelsFile}) {
    world_.screen().width = options.width;
    world_.screen().height = options.height;
    // The assets come from the world because the parameter was moved into it and is empty by now.
    if (options.audio) mixer_ = std::make_unique<Mixer>(world_.sharedAssets(), kHeadlessSampleRate);
  }

  // Loads the settings and the first scene; false (after saying why) when the game cannot start.
  bool start() {
    keeper_.load(world_.settings(), err_);
    documents_.load(world_.documents(), err_);
    // Set after the file is loaded so these values win, and before the scene loads so it starts
    // with them.
    for (const auto& [key, value] : options_.startSettings) world_.settings().set(key, value);

    const std::string& scene = options_.firstScene;
    if (world_.assets().scenes.count(scene) == 0) {
      err_ << "ninecells: the game has no scene named '" << scene << "'\n";
      return false;
    }
    // The loading scene is built a step a frame, as in the window, so its progress shows.
    if (scene == "Loading")
      world_.loadScene(scene);
    else
      world_.loadSceneNow(scene);
    // Takes what loading produced, so its log lines come out before the first command runs.
    collect();
    saveSettingsIfChanged();
    return true;
  }

  int run(const std::vector<ScriptCommand>& commands) {
    for (const ScriptCommand& c : commands) {
      int status = runCommand(c);
      // Comes before the status check, so changes made by a command that then fails are still
      // offered to the keepers.
      saveSettingsIfChanged();
      if (status != 0) return status;
    }
    out_.flush();
    return 0;
  }

 private:
  // Returns 0 to go on, or the exit status that ends the run.
  int runCommand(const ScriptCommand& c) {
    switch (c.kind) {
      case ScriptCommand::Kind::Frames:
        for (std::int64_t i = 0; i < c.frames; ++i) runFrame();
        return 0;
      case ScriptCommand::Kind::Swipe:
      case ScriptCommand::Kind::Touch:
      case ScriptCommand::Kind::Key:
        input_.queue(c, world_.screen());
        return 0;
      case ScriptCommand::Kind::Press: {
        // Names are looked up only now, as objects exist only in a running world; a wrong name
        // ends the run after the earlier commands have taken effect.
        rt::ObjectId id = world_.find(c.text);
        if (!id) return scriptError(c, "no object named '" + c.text + "'");
        if (!world_.press(id))
          return scriptError(
              c, "'" + c.text + "' cannot be pressed (no button, hidden or not interactable)");
        // Without this, a paste asked for by the press would be noticed only after the next frame
        // and answered one frame late.
        collect();
        return 0;
      }
      case ScriptCommand::Kind::Set:
        if (!world_.settings().set(c.text, c.value))
          return scriptError(
              c, "the settings hold at most " + std::to_string(rt::Settings::kMaxKeys) + " keys");
        return 0;
      case ScriptCommand::Kind::Dump:
        collect();
        out_ << rt::dumpWorld(world_, extras_) << '\n' << std::flush;
        // Emptied so that a dump lists only what happened since the one before.
        extras_ = {};
        return 0;
      case ScriptCommand::Kind::Type:
        input_.queueText(c.text);
        return 0;
      case ScriptCommand::Kind::Clipboard:
        clipboard_ = c.text;
        return 0;
      case ScriptCommand::Kind::Screenshot: {
        std::string error;
        if (!writeScreenshot(world_, c.text, error)) {
          err_ << scriptName_ << ':' << c.line << ": screenshot " << c.text << ": " << error
               << '\n';
          return 1;
        }
        return 0;
      }
    }
    return 0;
  }

  int scriptError(const ScriptCommand& c, const std::string& what) {
    err_ << scriptName_ << ':' << c.line << ": " << what << '\n';
    return 2;
  }

  void runFrame() {
    rt::FrameInput in = input_.next();
    if (clipboardAsked_) in.clipboard = clipboard_;
    // Cleared before the world runs: an ask made during this frame is set again by collect and
    // answered in the next.
    clipboardAsked_ = false;
    world_.frame(rt::kHeadlessFrame, in);
    collect();
    // Mixed after collect, so a sound started in this frame is already in its samples.
    if (mixer_) {
      std::vector<float>& out = *options_.audio;
      // The cast cuts off the fraction, so 0.5 is added to round to the nearest: 44100 / 60 gives
      // 735 even if the product falls just short.
      const std::size_t n =
          static_cast<std::size_t>(rt::toSeconds(rt::kHeadlessFrame) * kHeadlessSampleRate + 0.5);
      out.resize(out.size() + n);
      mixer_->render(out.data() + out.size() - n, n);
    }
    saveSettingsIfChanged();
  }

  // Takes what the world asks of the platform: sounds to play, addresses to open, log lines.
  // Headless plays and opens nothing; it records them for the next dump.
  void collect() {
    for (const rt::AudioEvent& e : world_.takeAudioEvents()) {
      if (mixer_) mixer_->apply(e);
      // The mixer gets events of other kinds too; the dump lists only sounds that started.
      if (e.kind != rt::AudioEvent::Kind::Play) continue;
      (e.channel == rt::Channel::Effects ? extras_.sounds : extras_.music).push_back(e.cue);
    }
    for (std::string& url : world_.takeUrlRequests()) extras_.urls.push_back(std::move(url));
    for (const std::string& line : world_.takeLog()) err_ << "log: " << line << '\n';
    // The clipboard is the script's: a copy replaces it, a paste reads it in the next frame.
    for (std::string& text : world_.takeCopies()) {
      // With several copies in one frame the last stays on the clipboard, while extras_ records
      // each.
      clipboard_ = text;
      extras_.copies.push_back(std::move(text));
    }
    if (world_.takeClipboardAsk()) clipboardAsked_ = true;
  }

  // The same keeper as the window's: the same rules for what is written and what is said.
  void saveSettingsIfChanged() {
    keeper_.saveIfChanged(world_.settings(), err_);
    // The lock is passed as a function, not a value, because asking for it may create the settings
    // file.
    documents_.saveIfChanged(
        world_.documents(), [this] { return keeper_.holdLock(world_.settings(), err_); }, err_);
  }

  rt::World world_;
  const HeadlessOptions& options_;
  const std::string& scriptName_;
  std::ostream& out_;
  std::ostream& err_;

  ScriptInput input_;
  rt::DumpExtras extras_;
  std::unique_ptr<Mixer> mixer_;  // with options_.audio only
  SettingsKeeper keeper_;
  DocumentKeeper documents_;
  std::string clipboard_;
  bool clipboardAsked_ = false;
};

}  // namespace

int runHeadless(std::shared_ptr<const rt::Assets> assets, const HeadlessOptions& options,
                std::istream& script, const std::string& scriptName, std::ostream& out,
                std::ostream& err) {
  std::vector<ScriptError> errors;
  // Parsed before the session exists, so a script with a bad line never touches the settings file.
  std::vector<ScriptCommand> commands = parseScript(script, errors);
  if (!errors.empty()) {
    for (const ScriptError& e : errors)
      err << scriptName << ':' << e.line << ": " << e.message << '\n';
    return 2;
  }
  Session session(std::move(assets), options, scriptName, out, err);
  if (!session.start()) return 1;
  return session.run(commands);
}

}  // namespace plat
