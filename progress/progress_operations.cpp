// The controller's level-flow and menu operations by name.
#include "board/game_script.h"
#include "board/operations.h"
#include "progress/progress.h"

namespace game {

// Runs the operation called `op` and returns true, trying the table first, then LevelSelect, then
// the link buttons. A name that neither of the first two knows leaves the result to linkButton.
bool invokeProgressOperation(GameScript& g, rt::World& w, rt::ObjectId self, std::string_view op,
                             const rt::CallArgs& args) {
  using Op = void (*)(GameScript&, rt::World&, rt::ObjectId);
  struct Entry {
    const char* name;
    Op op;
  };
  // Each function here shares the one signature of Op; the two that take no `self` are wrapped in
  // captureless lambdas, which convert to that plain function pointer. A new operation of this
  // shape needs only a row.
  static constexpr Entry kOps[] = {
      {"WinGame", &WinGame},
      {"Showwin", &Showwin},
      {"RemoveWinScreen", &RemoveWinScreen},
      {"RetryButtonPush", &RetryButtonPush},
      {"Refresh", &Refresh},
      {"SkipButtonPush", &SkipButtonPush},
      {"skiplevel", &skiplevel},
      {"NextButtonPush", &NextButtonPush},
      {"skiplevelnext", &skiplevelnext},
      {"WatchButtonPush", &WatchButtonPush},
      {"WatchStep", &WatchStep},
      {"WatchDone", &WatchDone},
      {"DisableMenuButtons",
       [](GameScript& s, rt::World& v, rt::ObjectId) { DisableMenuButtons(s, v); }},
      {"EnableMenuButtons",
       [](GameScript& s, rt::World& v, rt::ObjectId) { EnableMenuButtons(s, v); }},
      {"Levels", &Levels},
      {"levelmenu", &levelmenu},
      {"creditsmenu", &creditsmenu},
      {"optionsmenu", &optionsmenu},
      {"togglequeueswipe", &togglequeueswipe},
      {"togglecalmflash", &togglecalmflash},
      {"toggleheadings", &toggleheadings},
      {"togglehaptics", &togglehaptics},
      {"cyclegamespeed", &cyclegamespeed},
      {"volumeeffectsdown", &volumeeffectsdown},
      {"volumeeffectsup", &volumeeffectsup},
      {"volumemusicdown", &volumemusicdown},
      {"volumemusicup", &volumemusicup},
      {"UpdateLevelLock", &UpdateLevelLock},
      {"UpdateLevelWhite", &UpdateLevelWhite},
      {"setchallengemode", &setchallengemode},
      {"challengemode1", &challengemode1},
      {"challengemode2", &challengemode2},
      {"ShowTreasure", &ShowTreasure},
      {"RemoveTreasure", &RemoveTreasure},
      {"ShowStory", &ShowStory},
      {"RemoveStory", &RemoveStory},
  };
  // Compares the characters of the names, so case and spelling must match exactly: "Levels" and
  // "levelmenu" are different rows.
  for (const Entry& e : kOps)
    if (op == e.name) {
      e.op(g, w, self);
      return true;
    }
  // Kept out of the table because it needs a level as well, which the caller passes as the number
  // in `args`.
  if (op == "LevelSelect") {
    LevelSelect(g, w, self, static_cast<int>(args.number));
    return true;
  }
  // Reached only when nothing above matched, so a link operation named like a table row would
  // never get here.
  return linkButton(g, w, self, op);
}

}  // namespace game
