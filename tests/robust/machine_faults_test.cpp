// Faults of the machine the game runs on, each made to happen: no audio device, no display, a
// settings folder that cannot be written, and a window resized, minimised or losing focus in
// the middle of a move.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "board/game_script.h"
#include "platform/common/settings_file.h"
#include "platform/common/settings_keeper.h"
#include "platform/sdl/window_loop.h"
#include "robust_support.h"
#include "tests/game/scenario.h"

namespace {

constexpr int kNobody = 65534;

// True once the game has built a level and saved the count of builds: it is up and playing.
std::function<bool()> playing(const std::string& settingsFile) {
  return [settingsFile] {
    return robust::readFile(settingsFile).find("\ntries ") != std::string::npos;
  };
}

// ---- no audio device

// The window build on SDL's dummy display, with an audio driver that does not exist: it plays
// on, silent, and says so once. SIGTERM is how a test closes the window (SDL makes it a quit).
TEST(MachineFaults, NoAudioDeviceThePlayGoesOnSilentAndSaysSoOnce) {
  robust::TempDir dir;
  robust::writeFile(dir.file("settings.txt"), "ninecells-settings 1\nCurrentLevel 1\n");
  robust::ProgramOptions o;
  o.set = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=no-such-device"};
  o.terminateWhen = playing(dir.file("settings.txt"));
  o.terminateAfter = 100;
  o.timeoutSeconds = 120;
  robust::ProgramRun r =
      robust::runProgram(NC_EXE, {"run", "--settings", dir.file("settings.txt")}, o);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(robust::count(r.err, "no audio device"), 1) << r.err;
  EXPECT_NE(r.err.find("playing silent"), std::string::npos) << r.err;
  // It played: the level was built, and a build is counted in the settings it saved.
  plat::SettingsLoad saved = plat::loadSettingsFile(dir.file("settings.txt"));
  EXPECT_GE(saved.values["tries"], 1) << r.err;
}

TEST(MachineFaults, WithAnAudioDeviceNothingIsSaid) {
  robust::TempDir dir;
  robust::ProgramOptions o;
  o.set = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
  o.terminateWhen = playing(dir.file("settings.txt"));
  o.terminateAfter = 100;
  o.timeoutSeconds = 120;
  robust::ProgramRun r =
      robust::runProgram(NC_EXE, {"run", "--settings", dir.file("settings.txt")}, o);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(robust::count(r.err, "no audio device"), 0) << r.err;
}

// ---- no display

TEST(MachineFaults, NoDisplayForTheWindowIsAClearErrorAndExitCode1) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, std::vector<std::string>{"run", "--seed", "3"}}) {
    robust::ProgramOptions o;
    o.unset = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    o.timeoutSeconds = 120;
    robust::ProgramRun r = robust::runProgram(NC_EXE, args, o);
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("cannot open a window, no display is available"), std::string::npos)
        << r.err;
    // One line of its own, not a cascade (the system's libraries may add theirs).
    EXPECT_EQ(robust::count(r.err, "ninecells: "), 1) << r.err;
  }
}

// The same program on a display of its own (a virtual X server), as a control: the error above
// is about the display and nothing else.
TEST(MachineFaults, OnADisplayTheWindowOpens) {
  if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0)
    GTEST_SKIP() << "xvfb-run is not installed";
  robust::TempDir dir;
  robust::ProgramOptions o;
  o.unset = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
  o.set = {"SDL_AUDIODRIVER=dummy"};
  o.terminateWhen = playing(dir.file("settings.txt"));
  o.terminateAfter = 100;
  o.timeoutSeconds = 120;
  // -a: a free display number. The game, xvfb-run and its X server end together.
  robust::ProgramRun r =
      robust::runProgram("/bin/sh",
                         {"-c", std::string("exec xvfb-run -a ") + NC_EXE + " run --settings " +
                                    dir.file("settings.txt")},
                         o);
  EXPECT_EQ(r.err.find("no display"), std::string::npos) << r.err;
  EXPECT_TRUE(playing(dir.file("settings.txt"))()) << r.err;
}

// ---- a settings folder that cannot be written

// Runs `play` in a child process as an ordinary user (root writes anywhere) and gives back what
// it wrote on its pipe: "" when all went as it should.
std::string asOrdinaryUser(const std::function<std::string()>& play) {
  int fds[2];
  if (pipe(fds) != 0) return "no pipe";
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    std::string result;
    if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0))
      result = "cannot become an ordinary user";
    else
      result = play();
    if (write(fds[1], result.data(), result.size()) < 0) _exit(2);
    close(fds[1]);
    _exit(0);
  }
  close(fds[1]);
  std::string out;
  char buffer[512];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, n);
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) out += " (the child did not end well)";
  return out;
}

// In the middle of play the folder stops taking writes: play goes on, the trouble is said once,
// the file keeps the last progress that was saved, and once the folder takes writes again the
// next change saves everything.
TEST(MachineFaults, ASettingsFolderThatStopsTakingWrites) {
  robust::TempDir dir;
  const std::string result = asOrdinaryUser([&]() -> std::string {
    const std::string folder = dir.file("save"), file = folder + "/settings.txt";
    std::filesystem::create_directory(folder);
    scenario::Game game(scenario::shippedAssets(), {{"CurrentLevel", 1}});
    std::ostringstream said;
    plat::SettingsKeeper keeper(file);
    keeper.saveIfChanged(game.world.settings(), said);
    auto play = [&](const std::string& swipes) {
      for (char c : swipes) {
        game.swipe(c);
        for (int i = 0; i < 30; ++i) {
          game.frames(1);
          keeper.saveIfChanged(game.world.settings(), said);
        }
      }
    };
    game.untilLive();
    keeper.saveIfChanged(game.world.settings(), said);
    play("N");
    const auto before = plat::loadSettingsFile(file).values;
    if (before.count("swipe") == 0 || before.at("swipe") != 1)
      return "the first swipe was not saved";

    chmod(folder.c_str(), 0555);
    const double moves = game.g().movesRemaining;
    play("EW");  // refused by walls or not, each passes the gate and counts
    if (game.g().movesRemaining > moves) return "play did not go on";
    if (robust::count(said.str(), "settings not saved") != 1)
      return "said " + std::to_string(robust::count(said.str(), "settings not saved")) +
             " times: " + said.str();
    if (plat::loadSettingsFile(file).values != before) return "the saved file changed";
    if (std::filesystem::exists(file + ".tmp")) return "a half-written file was left behind";

    chmod(folder.c_str(), 0755);
    play("S");
    const auto after = plat::loadSettingsFile(file).values;
    if (after.count("swipe") == 0 || after.at("swipe") != game.world.settings().get("swipe"))
      return "the next change after the fault did not save everything";
    return "";
  });
  EXPECT_EQ(result, "");
}

// The headless driver in a folder it may never write: it plays the whole script, says so once
// and leaves the file as it found it.
TEST(MachineFaults, TheHeadlessDriverInAFolderItCannotWrite) {
  robust::TempDir dir;
  const std::string folder = dir.file("save"), file = folder + "/settings.txt";
  std::filesystem::create_directory(folder);
  const std::string saved = "ninecells-settings 1\nCurrentLevel 1\nswipe 40\n";
  robust::writeFile(file, saved);
  chmod(file.c_str(), 0444);
  chmod(folder.c_str(), 0555);
  robust::ProgramOptions o;
  o.runAsUser = kNobody;
  o.input = "wait 5\nswipe north\nwait 0.5\nswipe north\nwait 1\ndump\n";
  robust::ProgramRun r =
      robust::runProgram(NC_EXE, {"run", "--headless", "--settings", file, "--script", "-"}, o);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(robust::count(r.err, "settings not saved"), 1) << r.err;
  nlohmann::json dump = nlohmann::json::parse(r.out);
  EXPECT_EQ(dump["settings"]["swipe"], 42);  // it played on, counting from what it read
  EXPECT_EQ(robust::readFile(file), saved);
}

// ---- the window resized, minimised, losing focus mid-move

class WindowMidMove : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    robust::writeFile(dir.file("settings.txt"), "ninecells-settings 1\nCurrentLevel 1\n");
    plat::WindowOptions options;
    options.firstScene = "Game";
    options.seed = 7;
    options.settingsFile = dir.file("settings.txt");
    loop = std::make_unique<plat::WindowLoop>(scenario::shippedAssets(), options);
    ASSERT_TRUE(loop->open());
    for (Uint32 id = 1; id < 16 && !window; ++id) window = SDL_GetWindowFromID(id);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(stepUntil([&] { return state()["controller"]["levelstart"] == true; }, 60));
  }
  void TearDown() override { loop.reset(); }

  nlohmann::json state() { return nlohmann::json::parse(loop->dump()); }
  nlohmann::json heroine() {
    const nlohmann::json s = state();
    for (const auto& o : s["objects"])
      if (o["name"] == "Player") return o;
    return {};
  }
  // Steps in real time, as the window does, until `done` or `seconds` have passed.
  template <class Pred>
  bool stepUntil(Pred done, double seconds) {
    auto start = std::chrono::steady_clock::now();
    while (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() <
           seconds) {
      if (done()) return true;
      loop->step();
      SDL_Delay(4);
    }
    return done();
  }
  void stepFor(double seconds) {
    stepUntil([] { return false; }, seconds);
  }
  void push(SDL_Event e) { SDL_PushEvent(&e); }
  void windowEvent(Uint8 what, int a = 0, int b = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(window);
    e.window.event = what;
    e.window.data1 = a;
    e.window.data2 = b;
    push(e);
  }
  void mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.windowID = SDL_GetWindowID(window);
      e.motion.x = x;
      e.motion.y = y;
      e.motion.state = SDL_BUTTON_LMASK;
    } else {
      e.button.windowID = SDL_GetWindowID(window);
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.button.clicks = 1;
      e.button.x = x;
      e.button.y = y;
    }
    push(e);
  }
  // A finger (the mouse) from the middle of the window upwards, a step at a time.
  void swipeUp(bool release = true) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    mouse(SDL_MOUSEBUTTONDOWN, w / 2, h / 2);
    loop->step();
    for (int i = 1; i <= 4; ++i) {
      mouse(SDL_MOUSEMOTION, w / 2, h / 2 - 30 * i);
      loop->step();
    }
    if (release) {
      mouse(SDL_MOUSEBUTTONUP, w / 2, h / 2 - 120);
      loop->step();
    }
  }
  bool settled() {
    nlohmann::json c = state()["controller"];
    nlohmann::json p = heroine();
    auto whole = [](double v) { return std::abs(v - std::round(v)) < 1e-3; };
    return c["canmove"] == true && c["attacking"] == false && whole(p["x"]) && whole(p["y"]);
  }

  robust::TempDir dir;
  std::unique_ptr<plat::WindowLoop> loop;
  SDL_Window* window = nullptr;
};

TEST_F(WindowMidMove, ResizedMinimisedAndUnfocusedTheMoveCompletesOnce) {
  const nlohmann::json before = heroine();
  const int moves = state()["controller"]["movesRemaining"];
  swipeUp();
  // The step has begun and not ended.
  ASSERT_EQ(state()["controller"]["movesRemaining"], moves - 1);
  ASSERT_FALSE(settled());

  SDL_SetWindowSize(window, 900, 500);  // a landscape window, mid-step
  windowEvent(SDL_WINDOWEVENT_RESIZED, 900, 500);
  loop->step();
  loop->step();
  windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  loop->step();
  windowEvent(SDL_WINDOWEVENT_MINIMIZED);
  loop->step();
  const double pausedAt = state()["time"];
  stepFor(0.5);  // minimised: no game time passes
  EXPECT_EQ(state()["time"], pausedAt);
  windowEvent(SDL_WINDOWEVENT_RESTORED);
  windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  ASSERT_TRUE(stepUntil([&] { return settled(); }, 30));
  stepFor(0.5);

  const nlohmann::json after = heroine();
  EXPECT_EQ(after["x"], before["x"]);
  EXPECT_EQ(static_cast<double>(after["y"]), static_cast<double>(before["y"]) + 1)
      << "exactly one cell north";
  EXPECT_EQ(state()["controller"]["movesRemaining"], moves - 1) << "one move, spent once";
  EXPECT_EQ(state()["settings"]["swipe"], 1);
}

// The window cannot be made smaller than the size at which every button's label fits, so the
// game's screen never is either.
TEST_F(WindowMidMove, TheWindowKeepsTheSmallestSizeTheLabelsFit) {
  for (auto [w, h] : {std::pair{200, 300}, {800, 300}, {250, 900}}) {
    SDL_SetWindowSize(window, w, h);
    windowEvent(SDL_WINDOWEVENT_RESIZED, w, h);
    loop->step();
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GetRendererOutputSize(SDL_GetRenderer(window), &pw, &ph);
    EXPECT_EQ(ww, std::max(w, plat::WindowLoop::kMinimumWidth)) << w << "x" << h;
    EXPECT_EQ(wh, std::max(h, plat::WindowLoop::kMinimumHeight)) << w << "x" << h;
    EXPECT_GE(pw, plat::WindowLoop::kMinimumWidth) << w << "x" << h;
    EXPECT_GE(ph, plat::WindowLoop::kMinimumHeight) << w << "x" << h;
  }
}

// A finger still down when the window loses focus is let go: its swipe is not made later, when
// the button comes up in another window's time, nor twice.
TEST_F(WindowMidMove, AFingerDownWhenFocusIsLostMakesNoLateMove) {
  const nlohmann::json before = heroine();
  const int moves = state()["controller"]["movesRemaining"];
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  mouse(SDL_MOUSEBUTTONDOWN, w / 2, h / 2);
  loop->step();
  mouse(SDL_MOUSEMOTION, w / 2, h / 2 - 10);  // not yet far enough to be a swipe
  loop->step();
  windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  loop->step();
  mouse(SDL_MOUSEMOTION, w / 2, h / 2 - 200);
  mouse(SDL_MOUSEBUTTONUP, w / 2, h / 2 - 200);
  windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  stepFor(1);
  EXPECT_EQ(heroine()["y"], before["y"]);
  EXPECT_EQ(state()["controller"]["movesRemaining"], moves);
}

}  // namespace
