// The ninecells program from the outside: the command line, the headless script and its dump,
// screenshots and the settings file, run as a separate process exactly as a user or tool would.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "run_program.h"

namespace {

// The script name "-" means standard input, so the second argument of run() is the script.
const std::vector<std::string> kHeadless{"run", "--headless", "--script", "-"};

// Works on a copy, so the shared list stays as it is for the other tests.
std::vector<std::string> headlessWith(std::vector<std::string> more) {
  std::vector<std::string> args = kHeadless;
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// A newline ends a line and does not start another: "a\nb\n" and "a\nb" both give two lines, and
// empty text gives none. Empty lines in between are kept, so a count of lines is a count of dumps
// only if nothing else is printed.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> result;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    result.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return result;
}

// GoogleTest builds a new fixture for each test, so each has its own folder and no file passes
// from one test to another.
class HeadlessProgram : public ::testing::Test {
 protected:
  ProgramRun run(const std::vector<std::string>& args, const std::string& input = "") {
    return runNinecells(args, input);
  }
  TempFolder work;
};

TEST_F(HeadlessProgram, DumpIsOneLineOfJsonWithEveryKey) {
  // A script line that begins with # is a comment and prints nothing, so the dump stays the only
  // line of output.
  ProgramRun r = run(kHeadless, "# one second in\nwait 1\ndump\n");
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::string> out = lines(r.out);
  ASSERT_EQ(out.size(), 1u) << r.out;
  nlohmann::json dump = nlohmann::json::parse(out[0]);
  for (const char* key : {"time", "controller", "objects", "views", "labels", "sounds", "music",
                          "camera", "settings"})
    EXPECT_TRUE(dump.contains(key)) << "missing key " << key << " in " << out[0];
  // 1 s is exactly 60 frames, and the dump rounds to four places, so a near-exact comparison
  // holds.
  EXPECT_DOUBLE_EQ(dump["time"].get<double>(), 1.0);
  for (const char* key : {"x", "y", "size", "bg"})
    EXPECT_TRUE(dump["camera"].contains(key)) << "camera lacks " << key;
  bool cameraListed = false;
  // value() gives "" for an object without a name, where plain indexing of a const object would
  // need the key to be there.
  for (const auto& o : dump["objects"]) cameraListed |= o.value("name", "") == "Main Camera";
  EXPECT_TRUE(cameraListed) << "the camera is a scene object and belongs in objects";
}

// Only wait and frames move the clock, in whole 1/60 s frames; waits round up.
TEST_F(HeadlessProgram, TimeAdvancesInWholeFrames) {
  // The time is worked out from frames: 0.11 s is 6.6 frames, so 7 run and the clock stands at
  // 7/60, about 0.1167. With game speed 150, 60 frames count 1.5 s. In the last case 1 s at normal
  // speed and 0.5 s at double speed make 1 + 1 = 2 s.
  struct Case {
    const char* script;
    double time;
  } cases[] = {
      {"wait 0.1", 6 / 60.0},   // 6 frames, although 0.1 * 60 is a hair over 6 in binary
      {"wait 0.11", 7 / 60.0},  // a part frame rounds up
      {"wait 0", 0},
      {"frames 3", 3 / 60.0},
      {"wait 0.5\nwait 0.5", 1.0},
      {"swipe north\nkey r\ntouch began 10 10\nset k 1", 0},  // input and settings take no time
      // The dump's time is game time: a game speed of 2x or 1.5x covers that much more.
      {"set gamespeed 200\nwait 1", 2.0},
      {"set gamespeed 150\nwait 1", 1.5},
      {"wait 1\nset gamespeed 200\nwait 0.5", 2.0},
  };
  for (const Case& c : cases) {
    ProgramRun r = run(kHeadless, std::string(c.script) + "\ndump\n");
    ASSERT_EQ(r.status, 0) << c.script << "\n" << r.err;
    nlohmann::json dump = nlohmann::json::parse(r.out);
    // Rounding to four places is off by at most 0.00005, which is inside the tolerance, while one
    // frame too many or too few, about 0.0167 s, is far outside it.
    EXPECT_NEAR(dump["time"].get<double>(), c.time, 1e-4) << c.script;  // shown to 4 places
  }
}

TEST_F(HeadlessProgram, SameSeedAndScriptGiveTheSameOutput) {
  const std::string script =
      "wait 1\ndump\nswipe north\nwait 0.5\nswipe east\nswipe west\nframes 20\n"
      "touch began 300 400\ntouch moved 300 500\ntouch ended 300 500\nkey t\nkey escape\n"
      "set sound 1\nwait 2\ndump\nswipe south\nwait 3\ndump\n";
  // The two runs write the seed in the two accepted forms, so the comparison also shows that both
  // are read alike.
  ProgramRun first = run(headlessWith({"--seed", "42"}), script);
  ProgramRun second = run(headlessWith({"--seed=42"}), script);
  ASSERT_EQ(first.status, 0) << first.err;
  ASSERT_EQ(second.status, 0) << second.err;
  // Without this count, two runs that both printed nothing would pass as equal.
  EXPECT_EQ(lines(first.out).size(), 3u);
  EXPECT_EQ(first.out, second.out);
  nlohmann::json last = nlohmann::json::parse(lines(first.out).back());
  EXPECT_EQ(last["settings"]["sound"], 1);
}

// The whole script is checked before anything runs: nothing is dumped, every bad line is named.
TEST_F(HeadlessProgram, BadScriptLinesNameTheLineAndExit2) {
  struct Case {
    const char* script;
    const char* error;  // expected on stderr
  } cases[] = {
      {"dump\nwiat 1\n", "<stdin>:2: unknown command 'wiat'"},
      {"wait\n", "<stdin>:1: expected wait SECONDS"},
      {"wait -1\n", "<stdin>:1: '-1' is not a number of seconds"},
      {"wait nan\n", "<stdin>:1: 'nan' is not a number of seconds"},
      {"wait 1 2\n", "<stdin>:1: unexpected '2' after wait SECONDS"},
      {"wait 1e9\n", "<stdin>:1: wait of 1e9 s is longer"},
      {"frames 1.5\n", "<stdin>:1: '1.5' is not a whole number of frames"},
      {"\n\n  swipe up\n", "<stdin>:3: unknown swipe direction 'up'"},
      {"touch began 1\n", "<stdin>:1: expected touch PHASE X Y"},
      {"touch pressed 1 2\n", "<stdin>:1: unknown touch phase 'pressed'"},
      {"touch began 1 y\n", "<stdin>:1: 'y' is not a y position"},
      {"key q\n", "<stdin>:1: unknown key 'q'"},
      {"set k 1.5\n", "<stdin>:1: '1.5' is not a 32-bit integer"},
      {"set k 2147483648\n", "<stdin>:1: '2147483648' is not a 32-bit integer"},
      {"dump now\n", "<stdin>:1: unexpected 'now' after dump"},
      {"screenshot shot.jpg\n", "<stdin>:1: screenshot file 'shot.jpg' does not end in .png"},
      {"press\n", "<stdin>:1: expected press NAME"},
      {"wait 1 # no comments after a command\n", "<stdin>:1: unexpected '#'"},
      {"Wait 1\n", "<stdin>:1: unknown command 'Wait'"},
  };
  for (const Case& c : cases) {
    ProgramRun r = run(kHeadless, c.script);
    EXPECT_EQ(r.status, 2) << c.script;
    // The first script starts with a valid dump, so empty output shows that the check of all lines
    // comes before the first one runs.
    EXPECT_EQ(r.out, "") << c.script;
    EXPECT_NE(r.err.find(c.error), std::string::npos) << c.script << "\ngot: " << r.err;
  }
}

TEST_F(HeadlessProgram, EveryBadLineOfAScriptFileIsReportedUnderItsName) {
  const std::string script = work.file("moves.txt");
  writeFile(script, "wait 1\r\nswipe up\r\ndump\r\nkey\r\n");  // Windows line ends are fine
  ProgramRun r = run({"run", "--headless", "--script", script});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find(script + ":2: unknown swipe direction 'up'"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find(script + ":4: expected key NAME"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find(":1:"), std::string::npos) << r.err;
}

// Buttons are found when the line runs, so a wrong name stops the run there, after the dumps
// that came before it.
TEST_F(HeadlessProgram, PressingWhatIsNoButtonStopsAtThatLine) {
  struct Case {
    const char* script;
    const char* error;
  } cases[] = {
      {"dump\npress Nobody Here\ndump\n", "<stdin>:2: no object named 'Nobody Here'"},
      {"dump\npress Main Camera\ndump\n", "<stdin>:2: 'Main Camera' cannot be pressed"},
  };
  for (const Case& c : cases) {
    ProgramRun r = run(kHeadless, c.script);
    EXPECT_EQ(r.status, 2) << c.script;
    // Both scripts have a dump on either side of the press: one line of output means that the
    // first ran and the second was never reached. The status is still 2, as for a script refused
    // before it starts.
    EXPECT_EQ(lines(r.out).size(), 1u) << c.script;
    EXPECT_NE(r.err.find(c.error), std::string::npos) << c.script << "\ngot: " << r.err;
  }
}

// Screen y grows upwards, so a swipe north must move the heroine up the board. The first level
// is a corridor leading north, live 5.35 s after a first start.
TEST_F(HeadlessProgram, SwipeNorthMovesTheHeroineUp) {
  // 6 s is past the 5.35 s before the level is live, so the swipe counts as a move, and the second
  // after it leaves time for the step to end.
  ProgramRun r = run(kHeadless, "wait 6\ndump\nswipe north\nwait 1\ndump\n");
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::string> out = lines(r.out);
  ASSERT_EQ(out.size(), 2u);
  // Finds the heroine by her GameScript component and not by name. contains() looks up object
  // keys, so the components must be dumped as a JSON object, not as an array.
  auto heroineY = [](const std::string& line) {
    const nlohmann::json dump = nlohmann::json::parse(line);
    for (const auto& o : dump["objects"])
      if (o["components"].contains("GameScript")) return o["y"].get<double>();
    // ASSERT macros return without a value and cannot be used in a function that returns a double.
    // This one records the failure and goes on, hence the 0.0 below.
    ADD_FAILURE() << "no object carries the game controller";
    return 0.0;
  };
  // One step is one unit of y. The difference is compared, so the test does not depend on where
  // the level places her.
  EXPECT_NEAR(heroineY(out[1]) - heroineY(out[0]), 1.0, 1e-3);
}

TEST_F(HeadlessProgram, BadOptionsPrintUsageAndExit2) {
  // Covers unknown commands and options, missing, malformed, negative and repeated values, a value
  // given to a plain switch, and options that do not fit the way the game is run. Each must be
  // refused before the game prints anything.
  const std::vector<std::vector<std::string>> cases = {
      {"frobnicate"},
      {"--bogus"},
      {"run", "--headless", "--bogus"},
      {"run", "--headless", "--seed"},
      {"run", "--headless", "--seed", "x"},
      {"run", "--headless", "--seed", "-1"},
      {"run", "--headless", "--seed", "1", "--seed", "2"},
      {"run", "--headless", "--size", "100"},
      {"run", "--headless", "--size", "0x100"},
      {"run", "--headless", "--size", "100x100x3"},
      {"run", "--headless", "--settings="},
      {"run", "--headless=yes"},
      {"run", "--script", "-"},  // a script only drives the headless game
      {"run", "--boot"},
  };
  for (const auto& args : cases) {
    ProgramRun r = run(args);
    std::string shown;
    for (const auto& a : args) shown += a + " ";
    EXPECT_EQ(r.status, 2) << shown;
    EXPECT_EQ(r.out, "") << shown;
    // The message must open the error output, and the usage text may follow anywhere after it.
    EXPECT_EQ(r.err.rfind("ninecells: ", 0), 0u) << shown << "\ngot: " << r.err;
    EXPECT_NE(r.err.find("usage:"), std::string::npos) << shown;
  }
  // Help that was asked for is a success: it goes to standard output with status 0 and leaves the
  // error output empty, the reverse of the cases above. Each command's help must also mention the
  // headless run.
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"--help"},
                                             {"run", "--help"},
                                             {"solve", "--help"},
                                             {"verify", "-h"},
                                             {"monkey", "--help"},
                                             {"export-audio", "--help"}}) {
    ProgramRun help = run(args);
    EXPECT_EQ(help.status, 0) << args[0];
    EXPECT_NE(help.out.find("ninecells run --headless"), std::string::npos) << args[0];
    EXPECT_EQ(help.err, "") << args[0];
  }
}

TEST_F(HeadlessProgram, ScreenshotWritesAPng) {
  const std::string shot = work.file("shot.png");
  ProgramRun r = run(headlessWith({"--size", "90x160"}), "wait 0.5\nscreenshot " + shot + "\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string png = readFile(shot);
  ASSERT_GE(png.size(), 8u);
  // These are the eight bytes every PNG file begins with. The hex escape \x89 ends at the P, which
  // is no hex digit.
  EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));

  // The name ends in .png, so the script passes the check and the fault appears only when the line
  // runs. That is why the status is 1 and not 2, with the script line still named. The missing
  // folders must not be created.
  const std::string nowhere = work.file("no/such/folder/shot.png");
  ProgramRun failed = run(kHeadless, "dump\nscreenshot " + nowhere + "\n");
  EXPECT_EQ(failed.status, 1);
  EXPECT_NE(failed.err.find("<stdin>:2: screenshot " + nowhere), std::string::npos) << failed.err;
}

TEST_F(HeadlessProgram, SettingsFileCarriesValuesFromOneRunToTheNext) {
  const std::string settings = work.file("settings.txt");
  // Nothing asks for a save here: values that are set must be in the file by the time the program
  // ends.
  ProgramRun first = run(headlessWith({"--settings", settings}), "set sound 0\nset level 12\n");
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(first.err, "") << "a missing settings file is a first run, not a problem";

  // This run sets nothing, so the values in its dump can come only from the file.
  ProgramRun second = run(headlessWith({"--settings", settings}), "dump\n");
  ASSERT_EQ(second.status, 0) << second.err;
  nlohmann::json dump = nlohmann::json::parse(second.out);
  EXPECT_EQ(dump["settings"]["sound"], 0);
  EXPECT_EQ(dump["settings"]["level"], 12);
}

}  // namespace
