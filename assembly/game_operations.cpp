// The controller's operations, each run by the rule that owns it. One switch over the one list
// (NC_GAMESCRIPT_OPERATIONS), so an operation without a rule does not build; and the table of
// the controller's hooks that the board's GameScript runs through.
#include "assembly/game_operations.h"

#include "assembly/level_set.h"
#include "enemies/defeat.h"
#include "progress/menu_components.h"
#include "progress/progress.h"
#include "shell/shell_operations.h"
#include "turn/turn.h"

namespace game {

namespace {

using Op = GameScript::Op;

void run(GameScript& g, rt::World& w, rt::ObjectId self, Op op, const rt::CallArgs& args) {
  // Keep this switch without a default: a default would quietly swallow an operation added to the
  // list but given no rule here. Each case returns, so the one place where cases share a body is
  // the pair of touch buttons.
  switch (op) {
    case Op::LevelSet:
      return LevelSet(g, w, self);
    case Op::ClearLevel:
      // One of the few operations that is a method of the board's GameScript itself; most others
      // are free functions that receive it as an argument.
      return g.ClearLevel(w, self);
    case Op::GoNorth:
      return GoNorth(g, w, self);
    case Op::GoEast:
      return GoEast(g, w, self);
    case Op::GoSouth:
      return GoSouth(g, w, self);
    case Op::GoWest:
      return GoWest(g, w, self);
    case Op::PlayerIdle:
      return PlayerIdle(g, w, self);
    case Op::BallCanMove:
      return BallCanMove(g, w, self);
    case Op::attackoff:
      return attackoff(g, w, self);
    case Op::updatemovenumber:
      return updatemovenumber(g, w, self);
    case Op::playercanmove:
      return playercanmove(g, w, self);
    case Op::OpenJar:
      return OpenJar(g, w, self);
    case Op::OpenChest:
      return OpenChest(g, w, self);
    case Op::closegoal:
      return closegoal(g, w, self);
    case Op::opengoal:
      return opengoal(g, w, self);
    case Op::TeleportTo1:
      return TeleportTo1(g, w, self);
    case Op::TeleportTo2:
      return TeleportTo2(g, w, self);
    case Op::TeleportDone:
      return TeleportDone(g, w, self);
    case Op::tap:
    case Op::removetap:
      return;  // the scene's touch buttons: the swipe detector reads the touches
    case Op::Undo:
      return Undo(g, w, self);
    case Op::Undone:
      return Undone(g, w, self);
    case Op::ShowSwipeHint:
      // The call's number argument picks the hint. It is cut to an integer here, as it is for
      // LevelSelect below.
      return ShowSwipeHint(g, w, self, static_cast<int>(args.number));
    case Op::BallFlashWhiteStep:
      // The three flash steps act on the object passed in the call, not on `self`, so whoever
      // schedules them must fill args.object. This one sets the sprite directly, while the other
      // two go through flashWhiteNow.
      w.setSprite(args.object, g.wallsprite(25));
      return g.playclip(w, Sfx::Bump);
    case Op::FlashWhiteStep:
      flashWhiteNow(g, w, args.object, 23);
      g.playclip(w, Sfx::Sparkle);
      // Besides sprite and sound, this step also runs the colorred operation, which
      // FlashWhiteRoundStep leaves out.
      return g.colorred(w);
    case Op::FlashWhiteRoundStep:
      flashWhiteNow(g, w, args.object, 24);
      return g.playclip(w, Sfx::Sparkle);
    case Op::bulletmoved:
      return bulletmoved(g, w, self);
    case Op::EnemyMove:
      return EnemyMove(g, w, self);
    case Op::PlayerHit:
      return PlayerHit(g, w, self);
    case Op::PlayerHit2:
      return PlayerHit2(g, w, self);
    case Op::GameOver:
      return GameOver(g, w, self);
    case Op::GameOver2:
      return GameOver2(g, w, self);
    case Op::ShowGameOver:
      return ShowGameOver(g, w, self);
    case Op::WinGame:
      return WinGame(g, w, self);
    case Op::Showwin:
      return Showwin(g, w, self);
    case Op::RemoveWinScreen:
      return RemoveWinScreen(g, w, self);
    case Op::RetryButtonPush:
      return RetryButtonPush(g, w, self);
    case Op::Refresh:
      return Refresh(g, w, self);
    case Op::SkipButtonPush:
      return SkipButtonPush(g, w, self);
    case Op::skiplevel:
      return skiplevel(g, w, self);
    case Op::NextButtonPush:
      return NextButtonPush(g, w, self);
    case Op::skiplevelnext:
      return skiplevelnext(g, w, self);
    case Op::DisableMenuButtons:
      // Needs no `self`: the rule works from the controller and the world alone, as does its
      // counterpart that enables the buttons.
      return DisableMenuButtons(g, w);
    case Op::EnableMenuButtons:
      return EnableMenuButtons(g, w);
    case Op::Levels:
      return Levels(g, w, self);
    case Op::LevelSelect:
      // The level number travels in args.number, so a call without it would select whatever that
      // field holds by default.
      return LevelSelect(g, w, self, static_cast<int>(args.number));
    case Op::levelmenu:
      return levelmenu(g, w, self);
    case Op::creditsmenu:
      return creditsmenu(g, w, self);
    case Op::optionsmenu:
      return optionsmenu(g, w, self);
    case Op::makermenu:
      return makermenu(g, w, self);
    case Op::leavecustomlevel:
      return leavecustomlevel(g, w, self);
    case Op::togglequeueswipe:
      return togglequeueswipe(g, w, self);
    case Op::togglecalmflash:
      return togglecalmflash(g, w, self);
    case Op::volumeeffectsdown:
      return volumeeffectsdown(g, w, self);
    case Op::volumeeffectsup:
      return volumeeffectsup(g, w, self);
    case Op::volumemusicdown:
      return volumemusicdown(g, w, self);
    case Op::volumemusicup:
      return volumemusicup(g, w, self);
    case Op::togglehaptics:
      return togglehaptics(g, w, self);
    case Op::cyclegamespeed:
      return cyclegamespeed(g, w, self);
    case Op::toggleheadings:
      return toggleheadings(g, w, self);
    case Op::UpdateLevelLock:
      return UpdateLevelLock(g, w, self);
    case Op::UpdateLevelWhite:
      return UpdateLevelWhite(g, w, self);
    case Op::setchallengemode:
      return setchallengemode(g, w, self);
    case Op::challengemode1:
      return challengemode1(g, w, self);
    case Op::challengemode2:
      return challengemode2(g, w, self);
    case Op::ShowTreasure:
      return ShowTreasure(g, w, self);
    case Op::RemoveTreasure:
      return RemoveTreasure(g, w, self);
    case Op::ShowStory:
      return ShowStory(g, w, self);
    case Op::RemoveStory:
      return RemoveStory(g, w, self);
    // The link buttons, each through the link opener's operation for its page.
    case Op::MoreApps:
      // The opener's method numbers have gaps (2, 3, 4, 5, 7, 10), so a new button needs its
      // number looked up in Bonjour and not counted on from the previous case.
      return linkButton(g, w, self, Bonjour::Op::CallMethod2);
    case Op::ReviewApp:
      return linkButton(g, w, self, Bonjour::Op::CallMethod3);
    case Op::FacebookVantor:
      return linkButton(g, w, self, Bonjour::Op::CallMethod4);
    case Op::TwitterVantor:
      return linkButton(g, w, self, Bonjour::Op::CallMethod5);
    case Op::WebsiteVantor:
      return linkButton(g, w, self, Bonjour::Op::CallMethod7);
    case Op::TwitterPelwin:
      return linkButton(g, w, self, Bonjour::Op::CallMethod10);
    case Op::WatchButtonPush:
      return WatchButtonPush(g, w, self);
    case Op::WatchStep:
      return WatchStep(g, w, self);
    case Op::WatchDone:
      return WatchDone(g, w, self);
    case Op::startsound:
      // The sound operations take only what they use: this one and MuteAudio need the controller,
      // while the two after them work from the world alone.
      return startsound(g, w);
    case Op::MuteAudio:
      return MuteAudio(g, w);
    case Op::stopplaynext:
      return stopplaynext(w);
    case Op::playwinsong:
      return playwinsong(w);
    case Op::colorred:
      return g.colorred(w);
  }
}

// Every frame: Watch's next swipe, then the turn's (a kept swipe, the keys, the finger trail).
void update(GameScript& g, rt::World& w, rt::ObjectId self, float dt) {
  // Watch runs first, so a swipe it makes in this frame is already in place when the turn's own
  // update runs.
  watchUpdate(g, w, self, dt);
  turnUpdate(g, w, self, dt);
}

// Kept beside `update`: it says when every rule `update` runs would do nothing.
bool idle(const GameScript& g, const rt::World& w) {
  // Both halves must be idle. A rule added to `update` needs its own test here as well, or the
  // controller would be called idle while that rule still has work to do.
  return watchIdle(g) && turnIdle(g, w);
}

}  // namespace

// Builds the table that connects the board's GameScript to rules it does not call by name.
// Loading, putLevel and setProofStarter each store a fresh one in the game data, so it must not
// depend on any state: it holds nothing but function pointers.
ControllerRules controllerRules() {
  ControllerRules r;
  r.update = &update;
  r.idle = &idle;
  // This hook and the swipe hook point straight at the rules that own them, while `update`, `idle`
  // and `run` go through the functions above because they combine or choose between several rules.
  r.triggerEnter = &heroineTriggerEnter;
  r.swipe = &SwipeDetector_OnSwipe;
  r.run = &run;
  return r;
}

}  // namespace game
