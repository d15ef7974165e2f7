#include "tools/monkey/invariants.h"

#include <charconv>

#include "board/game_script.h"
#include "board/progress_keys.h"
#include "progress/progress.h"
#include "turn/first_steps.h"

namespace monkey {
namespace {

struct KeyRule {
  const char* key;
  std::int32_t low, high;
};

// The whole store: progress, treasures, statistics and settings.
constexpr KeyRule kKeys[] = {
    {"mute", 1, 2},
    {"challengeselected", 0, 1},
    {"Challenge", 0, 1},
    {game::currentLevelKey(false), 1, 120},
    {game::currentLevelKey(true), 1, 120},
    {game::completedKey(false), 0, 120},
    {game::completedKey(true), 0, 120},
    {"win", 0, INT32_MAX},
    {"losestreak", 0, INT32_MAX},
    {"swipe", 0, INT32_MAX},
    {"tries", 0, INT32_MAX},
    {"queueswipe", 0, 1},
    {"calmflash", 0, 1},
    {"volumeeffects", 0, 10},
    {"volumemusic", 0, 10},
    {"gamespeed", 100, 200},
    {"haptics", 0, 1},
    {"headings", 0, 1},
};

// Keys made of a prefix and a number: the number's range, then the value's.
struct NumberedRule {
  const char* prefix;
  int first, last;
  std::int32_t low, high;
};
constexpr NumberedRule kNumbered[] = {
    {game::skipKeyPrefix(false), 0, 119, 0, 1},
    {game::skipKeyPrefix(true), 0, 119, 0, 1},
    {game::treasureKeyPrefix(false), 1, 10, 0, 1},
    {game::treasureKeyPrefix(true), 1, 10, 0, 1},
    {game::fewestMovesKeyPrefix(false), 1, 120, 1, 99},
    {game::fewestMovesKeyPrefix(true), 1, 120, 1, 66},
};

std::string range(std::int32_t low, std::int32_t high) {
  return high == INT32_MAX ? std::to_string(low) + " and up"
                           : std::to_string(low) + " to " + std::to_string(high);
}

// The decimal number that `key` ends with after `prefix`, written without leading zeros.
bool numberAfter(const std::string& key, const std::string& prefix, int& n) {
  if (key.size() <= prefix.size() || key.compare(0, prefix.size(), prefix) != 0) return false;
  const char* first = key.data() + prefix.size();
  const char* last = key.data() + key.size();
  if (*first == '0' && last - first > 1) return false;
  auto [ptr, ec] = std::from_chars(first, last, n);
  return ec == std::errc() && ptr == last;
}

const char* modeName(bool hard) {
  return hard ? "hard" : "normal";
}

// A win is only ever recorded for the level whose board was played: the level completed (when it
// rises) and a treasure gained are those of the board on screen, in its mode.
std::string checkWins(const rt::Settings& s, Watch& watch) {
  for (int m = 0; m < 2; ++m) {
    const bool hard = m == 1;
    const std::string board = std::string("the board played was ") + modeName(watch.boardHard) +
                              " level " + std::to_string(watch.boardLevel);
    const int completed = s.get(game::completedKey(hard));
    if (watch.started && completed > watch.completed[m] &&
        (hard != watch.boardHard || completed != watch.boardLevel))
      return std::string(modeName(hard)) + " level " + std::to_string(completed) +
             " recorded as won, but " + board;
    unsigned owned = 0;
    for (int n = 1; n <= 10; ++n)
      if (s.get(game::treasureKey(hard, n)) == 1) owned |= 1u << n;
    for (int n = 1; n <= 10 && watch.started; ++n)
      if ((owned & ~watch.treasures[m] & (1u << n)) &&
          (hard != watch.boardHard || 15 * n != watch.boardLevel))
        return "treasure " + std::to_string(n) + " of " + modeName(hard) + " mode awarded, but " +
               board;
    watch.completed[m] = completed;
    watch.treasures[m] = owned;
  }
  return "";
}

// The fewest moves kept for a level only ever fall, and only for the board played, in its mode.
std::string checkFewest(const rt::Settings& s, Watch& watch) {
  if (watch.started && s.revision() == watch.fewestRevision) return "";
  for (int m = 0; m < 2; ++m)
    for (int n = 1; n <= 120; ++n) {
      const bool hard = m == 1;
      const int now = s.get(game::fewestMovesKey(hard, n)), then = watch.fewest[m][n];
      if (watch.started && now != then) {
        const std::string what = std::string(modeName(hard)) + " level " + std::to_string(n) +
                                 "'s fewest moves went from " + std::to_string(then) + " to " +
                                 std::to_string(now);
        if (then != 0 && now > then) return what;
        if (hard != watch.boardHard || n != watch.boardLevel)
          return what + ", but the board played was " + modeName(watch.boardHard) + " level " +
                 std::to_string(watch.boardLevel);
      }
      watch.fewest[m][n] = now;
    }
  watch.fewestRevision = s.revision();
  return "";
}

// What a watched solution must leave as it was: wins, levels completed, treasures, skip marks
// and the swipes counted, as one text to compare.
std::string progressRecord(const rt::Settings& s) {
  std::string r = std::to_string(s.get("win")) + " " + std::to_string(s.get("swipe"));
  for (bool hard : {false, true}) {
    r += " " + std::to_string(s.get(game::completedKey(hard))) + ":";
    for (int n = 1; n <= 10; ++n) r += std::to_string(s.get(game::treasureKey(hard, n)));
    r += ":";
    for (int n = 0; n < 120; ++n) r += std::to_string(s.get(game::skipKey(hard, n)));
    r += ":";
    for (int n = 1; n <= 120; ++n) r += std::to_string(s.get(game::fewestMovesKey(hard, n))) + ",";
  }
  return r;
}

// The level number the caption of the board shows, or `fallback`.
int captionLevel(const rt::World& w, const game::GameScript& g, int fallback) {
  const rt::Label* l = w.component<rt::Label>(g.views.LevelText);
  if (!l || l->text.empty()) return fallback;
  int n = 0;
  auto [ptr, ec] = std::from_chars(l->text.data(), l->text.data() + l->text.size(), n);
  return ec == std::errc() && ptr == l->text.data() + l->text.size() ? n : fallback;
}

}  // namespace

std::string checkSetting(const std::string& key, std::int32_t value) {
  for (const KeyRule& r : kKeys) {
    if (key != r.key) continue;
    if (value < r.low || value > r.high)
      return "setting " + key + " = " + std::to_string(value) + ", outside " + range(r.low, r.high);
    return "";
  }
  std::size_t kinds = 0;
  const game::CaptionKind* kind = game::captionKinds(kinds);
  for (std::size_t i = 0; i < kinds; ++i) {
    if (key != kind[i].key) continue;
    if (value < 0 || value > 1)
      return "setting " + key + " = " + std::to_string(value) + ", outside " + range(0, 1);
    return "";
  }
  for (const NumberedRule& r : kNumbered) {
    int n = 0;
    if (!numberAfter(key, r.prefix, n)) continue;
    if (n < r.first || n > r.last) continue;  // not this family; perhaps a longer prefix's
    if (value < r.low || value > r.high)
      return "setting " + key + " = " + std::to_string(value) + ", outside " + range(r.low, r.high);
    return "";
  }
  return "setting " + key + " = " + std::to_string(value) + " is not a key of the game";
}

std::string shownView(const rt::World& w) {
  for (rt::ObjectId id : w.objects()) {
    const rt::SceneObject* o = w.get(id);
    if (o->view && w.activeInHierarchy(id)) return o->name;
  }
  return "";
}

std::string checkWorld(const rt::World& w, Watch& watch, const Limits& limits) {
  // The runtime's own rules first: nothing aimed at what is gone, nothing growing without end.
  if (w.objectCount() > limits.objects)
    return std::to_string(w.objectCount()) + " objects, more than " +
           std::to_string(limits.objects);
  if (w.pendingCalls().size() > limits.calls)
    return std::to_string(w.pendingCalls().size()) + " delayed calls pending, more than " +
           std::to_string(limits.calls);
  if (w.tweens().size() > limits.tweens)
    return std::to_string(w.tweens().size()) + " tweens, more than " +
           std::to_string(limits.tweens);
  for (const rt::DelayedCall& c : w.pendingCalls())
    if (!w.alive(c.target))
      return std::string("delayed call ") + c.op.component() + "." + c.op.name() +
             " aimed at a destroyed object";
  for (const rt::Tween& t : w.tweens())
    if (!t.dead && !w.alive(t.target)) return "a tween aimed at a destroyed object";
  for (const auto& [key, value] : w.settings().values())
    if (std::string why = checkSetting(key, value); !why.empty()) return why;

  // The game's rules, once its controller is there. One pass over the objects: this runs
  // after every frame of long sessions.
  const auto* controller = w.component<game::GameScript>(w.controller());
  const std::string goal = controller ? controller->Goal : "";
  std::size_t heroines = 0, exits = 0;
  rt::ObjectId heroine;
  std::string view;
  for (rt::ObjectId id : w.objects()) {
    const rt::SceneObject* o = w.get(id);
    if (o->get<game::GameScript>()) {
      ++heroines;
      heroine = id;
    }
    if (!goal.empty() && o->templateName == goal) ++exits;
    if (view.empty() && o->view && w.activeInHierarchy(id)) view = o->name;
  }
  if (heroines == 0) {
    if (w.sceneName() == "Game" && w.sceneLoad() == std::nullopt)
      return "the game scene has no heroine";
    return "";
  }
  if (heroines > 1) return std::to_string(heroines) + " heroines";
  const game::GameScript& g = *w.component<game::GameScript>(heroine);
  if (exits > 1) return std::to_string(exits) + " exits on the board";
  if (g.movesRemaining < 0) return "movesRemaining is " + std::to_string(g.movesRemaining);

  if (!view.empty() && g.sheMayMove())
    return "the board takes swipes while the view " + view + " is open";
  if (g.sheMayMove() && w.isInvoking(heroine, game::GameScript::Op::LevelSet))
    return "the board takes swipes while another is on its way";
  // Taking a move back never takes back saved progress: the store is the one that went on.
  const bool undone = watch.started && w.settings().get("tries") == watch.builds &&
                      w.snapshotCount() + 1 == watch.snapshots;
  if (undone &&
      (w.settings().revision() < watch.settingsRevision || w.settings().get("win") < watch.wins ||
       w.settings().get(game::completedKey(false)) < watch.completed[0] ||
       w.settings().get(game::completedKey(true)) < watch.completed[1]))
    return "a move taken back took saved progress back with it";
  if (std::string why = checkWins(w.settings(), watch); !why.empty()) return why;
  if (std::string why = checkFewest(w.settings(), watch); !why.empty()) return why;
  // Watching the solution records nothing, up to the frame it ends in.
  if (watch.watching && progressRecord(w.settings()) != watch.beforeWatching)
    return "a watched solution recorded progress: " + watch.beforeWatching + " became " +
           progressRecord(w.settings());
  if (g.watching && !watch.watching) watch.beforeWatching = progressRecord(w.settings());
  watch.watching = g.watching;
  // A move spent in a frame that began and ended with a view open went through it. A level
  // built meanwhile (the mode switch rebuilds behind the menu) counts a try and sets new moves.
  const int builds = w.settings().get("tries");
  if (watch.started && watch.viewShown && !view.empty() && builds == watch.builds &&
      g.movesRemaining < watch.movesRemaining)
    return "a move was spent while the view " + view + " was open";

  // A build counts a try and writes its number in the caption (the count stops at its
  // largest value, so the caption tells too).
  const int caption = captionLevel(w, g, g.LevelNumber);
  if (!watch.started || builds != watch.builds || caption != watch.boardLevel) {
    watch.boardLevel = caption;
    watch.boardHard = g.challenge;
  }
  watch.started = true;
  watch.viewShown = !view.empty();
  watch.view = view;
  watch.movesRemaining = g.movesRemaining;
  watch.builds = builds;
  watch.snapshots = w.snapshotCount();
  watch.settingsRevision = w.settings().revision();
  watch.wins = w.settings().get("win");
  return "";
}

}  // namespace monkey
