// `ninecells solve LEVEL [--hard]` and `ninecells verify`: the level commands.
#include "tools/solver/commands.h"

#include <charconv>
#include <cstdio>
#include <ostream>

#include "assembly/game_assets.h"
#include "board/game_data.h"
#include "board/share_code.h"
#include "tools/solver/both_modes.h"
#include "tools/solver/explore.h"
#include "tools/solver/solver.h"
#include "tools/solver/verify.h"

namespace levels {

namespace {

// Takes the text only if the whole of it is one number: "12x" and a value too large for an int are
// refused. A refusal can still have written to `out` (12 in the first case), so callers must go by
// the result and not by `out`.
bool parseInt(const std::string& s, int& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return !s.empty() && ec == std::errc() && p == s.data() + s.size();
}

// The command line as parsed. Zero or an empty string means "not given" for level, moves, threads,
// catalogue and code; the ranges in parse() keep a user from giving 0 for the numbers, so the two
// cases cannot be confused.
struct Options {
  std::string command;
  int level = 0;
  bool hard = false;
  bool both = false;  // solve: both modes, from one search where it answers both
  int threads = 0;
  int seeds = 64;
  // 0 leaves the level's own limit in force.
  int moves = 0;
  std::string catalogue;
  // The levels named for verify, one for each --level, in the order given.
  std::vector<int> only;
  std::string code;  // solve --level CODE: a shared level
};

// Reads args[0] without a test, so the list must not be empty; isLevelCommand sees to that. Stops
// at the first mistake with `error` set, and `o` is then half filled and not to be used.
bool parse(const std::vector<std::string>& args, Options& o, std::string& error) {
  o.command = args[0];
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Reads the number after the current option and steps `i` past it, so the loop does not take
    // it for an argument of its own. `out` is written before its range is tested, which does no
    // harm because each caller gives up on false.
    auto value = [&](int& out, int lo, int hi) {
      if (i + 1 >= args.size() || !parseInt(args[i + 1], out) || out < lo || out > hi) {
        error =
            a + " wants a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
        return false;
      }
      ++i;
      return true;
    };
    // Options are matched together with the commands that take them, so one given to the wrong
    // command falls through to the last branch: `verify --hard` ends as an unknown option.
    if (a == "--hard" && o.command != "verify") {
      o.hard = true;
    } else if (a == "--both" && o.command == "solve") {
      o.both = true;
    } else if (a == "--threads") {
      if (!value(o.threads, 1, 1024)) return false;
    } else if (a == "--seeds" && o.command == "verify") {
      if (!value(o.seeds, 1, 100000)) return false;
    } else if (a == "--moves" && o.command != "verify") {
      if (!value(o.moves, 1, 999)) return false;
    } else if (a == "--level" && o.command == "solve") {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        error = "--level needs a share code";
        return false;
      }
      // --level has two meanings: a share code for solve, and in the next branch a level number
      // for verify.
      o.code = args[++i];
    } else if (a == "--level" && o.command == "verify") {
      int n = 0;
      if (!value(n, 1, 120)) return false;
      o.only.push_back(n);
    } else if (a == "--catalogue") {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        error = "--catalogue needs a file name";
        return false;
      }
      o.catalogue = args[++i];
    } else if (o.command != "verify" && o.level == 0 && parseInt(a, o.level)) {
      // Reached by the first bare number, since a second one finds o.level already set and is
      // refused as unknown. A 0 also parses and must be refused here, or it would pass for "no
      // level given".
      if (o.level < 1 || o.level > 120) {
        error = "the level is a number from 1 to 120, not " + a;
        return false;
      }
    } else {
      error = "unknown option '" + a + "' for " + o.command;
      return false;
    }
  }
  // The checks on combinations wait until the loop is done, because options may come in any order.
  if (o.command == "measure" && o.level == 0) {
    error = "measure needs a level number";
    return false;
  }
  if (o.command == "solve" && o.level == 0 && o.code.empty()) {
    error = "solve needs a level number or --level CODE";
    return false;
  }
  // --both compares the two modes under their own limits, so a single mode or a single limit would
  // contradict it.
  if (o.both && (o.hard || o.moves > 0)) {
    error = "--both takes each mode's own limit: not with --hard or --moves";
    return false;
  }
  if (o.command == "solve" && o.level != 0 && !o.code.empty()) {
    error = "solve takes a level number or --level CODE, not both";
    return false;
  }
  return true;
}

// The answer of one search: two lines, the second with its figures.
void printResult(int level, bool hard, const SolveResult& r, std::ostream& out) {
  char time[32];
  std::snprintf(time, sizeof time, "%.2f", r.seconds);
  out << "level " << level << (hard ? " hard" : " normal") << ": ";
  if (r.solved) {
    std::string spaced;
    // Spaces go between the swipes but not before the first, so a solution stored as "abc" prints
    // as "a b c".
    for (char c : r.solution) {
      if (!spaced.empty()) spaced += ' ';
      spaced += c;
    }
    out << "solved in " << r.solution.size() << " moves: " << spaced << '\n';
  } else if (r.exhausted) {
    // Here the search ran out of boards, which settles that there is no answer; the branch below
    // is a search that ended without settling it.
    out << "no solution within the move limit\n";
  } else {
    out << "not solved\n";
  }
  out << "nodes explored " << r.nodes << ", worlds " << r.worlds << " (at most " << r.peakWorlds
      << " in a layer), moves simulated " << r.moves << ", " << time << " s on " << r.threads
      << " threads";
  // A search too quick for the clock may take 0 seconds, and the rate divides by them. 100000
  // moves in 2 seconds on 4 threads print as 12500.
  if (r.seconds > 0) {
    char rate[32];
    std::snprintf(rate, sizeof rate, "%.0f", r.moves / r.seconds / r.threads);
    out << " (" << rate << " moves per second per thread)";
  }
  out << '\n';
}

// --both: each mode's answer as a search of its own would print it, then how they were found.
// Errors name their mode, both going to the error stream.
int solveBothCommand(const Options& o, std::shared_ptr<const rt::Assets> assets, std::ostream& out,
                     std::ostream& err) {
  SolveOptions so;
  so.threads = static_cast<unsigned>(o.threads);
  BothModes b = solveLevelBothModes(std::move(assets), o.level, so);
  // A level that does not start leaves the same error in both results, so it is printed once,
  // without a mode.
  if (!b.started) {
    err << "ninecells: " << b.normal.error << '\n';
    return 1;
  }
  printResult(o.level, false, b.normal, out);
  printResult(o.level, true, b.hard, out);
  out << b.why << '\n';
  if (!b.normal.error.empty())
    err << "ninecells: level " << o.level << " normal: " << b.normal.error << '\n';
  if (!b.hard.error.empty())
    err << "ninecells: level " << o.level << " hard: " << b.hard.error << '\n';
  // Success needs a solution in both modes.
  return b.normal.solved && b.hard.solved ? 0 : 1;
}

int solveCommand(const Options& o, std::shared_ptr<const rt::Assets> assets, std::ostream& out,
                 std::ostream& err) {
  if (o.both) return solveBothCommand(o, std::move(assets), out, err);
  // The world must stay alive through the search below, which begins from its state once
  // startLevel has succeeded.
  rt::World w(assets, 1);
  std::string error;
  if (!startLevel(w, o.level, o.hard, error)) {
    err << "ninecells: " << error << '\n';
    return 1;
  }
  SolveOptions so;
  so.threads = static_cast<unsigned>(o.threads);
  // Comes after startLevel so that it replaces the limit of the level just started, and before
  // solveFrom, which searches from the world as it stands.
  if (o.moves > 0) setMovesRemaining(w, o.moves);
  SolveResult r = solveFrom(w, so);
  printResult(o.level, o.hard, r, out);
  // The error goes to its own stream after the result, so the figures are still printed for a
  // search that failed part way.
  if (!r.error.empty()) err << "ninecells: " << r.error << '\n';
  return r.solved ? 0 : 1;
}

// One `key value` line per figure, for tools/levels/docs.py.
int measureCommand(const Options& o, std::shared_ptr<const rt::Assets> assets, std::ostream& out,
                   std::ostream& err) {
  rt::World w(assets, 1);
  std::string error;
  if (!startLevel(w, o.level, o.hard, error)) {
    err << "ninecells: " << error << '\n';
    return 1;
  }
  // Two limits are at work: eo.limit is the one the figures are measured against, while the
  // world's own counter is raised to 99 below. So --moves changes eo.limit here, where in solve it
  // changes the world's counter.
  ExploreOptions eo;
  eo.threads = static_cast<unsigned>(o.threads);
  // Explored with the most moves a level may have, so that every board is reached however long
  // the way; the chances still count the level's own limit.
  eo.limit = o.moves > 0 ? o.moves
                         : (o.hard ? game::gameData(w).catalogue.find(o.level)->hardMoves
                                   : game::gameData(w).catalogue.find(o.level)->moves);
  setMovesRemaining(w, 99);
  ExploreResult r = explore(w, eo);
  // Joins cell numbers with spaces, 3 and 12 giving "3 12". An empty list leaves the key with
  // nothing after it, so the line is still there for the reader.
  auto cells = [](const std::vector<int>& v) {
    std::string s;
    for (int c : v) s += (s.empty() ? "" : " ") + std::to_string(c);
    return s;
  };
  char num[64];
  // The keys are a format another program reads, so renaming one, or putting two on a line, has to
  // be matched there.
  out << "level " << o.level << (o.hard ? " hard" : " normal") << '\n';
  out << "complete " << r.complete << '\n';
  out << "limit " << r.limit << '\n';
  out << "nodes " << r.nodes << '\n';
  out << "worlds " << r.worlds << '\n';
  out << "peakworlds " << r.peakWorlds << '\n';
  out << "simulated " << r.moves << '\n';
  std::snprintf(num, sizeof num, "%.2f", r.seconds);
  out << "seconds " << num << '\n';
  out << "shortest " << r.shortest << '\n';
  out << "solution " << r.solution << '\n';
  // The count is a floating value, and %.0f writes it out in full digits, where the stream's own
  // format would turn a large one into an exponent.
  std::snprintf(num, sizeof num, "%.0f", r.shortestCount);
  out << "shortestcount " << num << '\n';
  out << "decisive " << r.decisive << '\n';
  out << "firstmoves " << r.firstMoves << '\n';
  out << "firstmoveswin " << r.firstMovesWin << '\n';
  // Six significant digits rather than fixed decimals, so a tiny chance does not round to 0.
  std::snprintf(num, sizeof num, "%.6g", r.randomWin);
  out << "randomwin " << num << '\n';
  out << "winnable " << r.winnable << '\n';
  out << "fatal " << r.fatal << '\n';
  out << "irreversible " << r.irreversible << '\n';
  out << "listed " << r.listedSolutions << '\n';
  out << "changed " << cells(r.changedPieces) << '\n';
  out << "stood " << cells(r.stoodOn) << '\n';
  // Unlike in solve, the error is one more key among the figures, and the line is missing when
  // there is none.
  if (!r.error.empty()) out << "error " << r.error << '\n';
  // A negative `shortest` means no winning way was found, which makes the command fail although
  // its figures were printed.
  return r.shortest >= 0 ? 0 : 1;
}

}  // namespace

// The gate before runLevelCommand: it ensures there is a first argument and that it is one of the
// three commands told apart there. A new command needs its name here as well as a branch there.
bool isLevelCommand(const std::vector<std::string>& args) {
  return !args.empty() && (args[0] == "solve" || args[0] == "verify" || args[0] == "measure");
}

// The 64 in the text repeats the default of Options::seeds, so the two must change together.
std::string levelCommandsUsage() {
  return "  ninecells solve LEVEL|--level CODE [--hard|--both] [--moves N] [--threads N]\n"
         "                  [--catalogue FILE]\n"
         "                              the shortest winning swipes of a level or a share code,\n"
         "                              whatever the chasers pick (--moves: search with N moves\n"
         "                              instead; --both: both modes, from one search where\n"
         "                              their boards agree in play)\n"
         "  ninecells measure LEVEL [--hard] [--threads N] [--catalogue FILE]\n"
         "                              explore every board reachable within the limit and\n"
         "                              print what each swipe costs, one figure a line\n"
         "  ninecells verify [--seeds N] [--level N]... [--threads N] [--catalogue FILE]\n"
         "                              replay every stored solution over N seeds (64) and\n"
         "                              check the catalogue's statistics and camera views\n";
}

// Parses, loads the assets, then hands over to the command named. Returns 2 for a command line or
// share code that cannot be read, and 1 when the assets do not load; otherwise the command's own
// result is returned.
int runLevelCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Options o;
  std::string error;
  if (!parse(args, o, error)) {
    err << "ninecells: " << error << "\n\nusage:\n" << levelCommandsUsage();
    return 2;
  }
  game::LevelEntry shared;
  // The share code is read before the assets load, so a bad one is refused without that work. Its
  // level number is copied now because `shared` is moved away below; solveCommand then starts the
  // level by that number.
  if (!o.code.empty()) {
    if (!game::readShareCode(o.code, shared, error)) {
      err << "ninecells: --level: " << error << '\n';
      return 2;
    }
    o.level = shared.number;
  }
  // Made non-const so that loading and putLevel can fill it; the commands take it as pointer to
  // const, so changes must be finished before they are called.
  auto assets = std::make_shared<rt::Assets>();
  if (!game::loadGameAssets(game::defaultAssetsDir(), o.catalogue, *assets, error)) {
    err << "ninecells: " << error << '\n';
    return 1;
  }
  if (!o.code.empty()) game::putLevel(*assets, std::move(shared));
  if (o.command == "solve") return solveCommand(o, assets, out, err);
  if (o.command == "measure") return measureCommand(o, assets, out, err);
  // Neither solve nor measure, so verify: the one command left of those isLevelCommand lets
  // through.
  VerifyOptions vo;
  vo.seeds = o.seeds;
  vo.threads = static_cast<unsigned>(o.threads);
  vo.levels = o.only;
  return runVerify(assets, vo, out, err);
}

}  // namespace levels
