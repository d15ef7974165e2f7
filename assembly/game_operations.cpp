// The controller's operations, each run by the rule that owns it. One switch over the one list
// (NC_GAMESCRIPT_OPERATIONS), so an operation without a rule does not build.
#include "board/game_script.h"
#include "enemies/defeat.h"
#include "progress/menu_components.h"
#include "progress/progress.h"
#include "shell/shell_operations.h"

namespace game {

void GameScript::run(rt::World& w, rt::ObjectId self, Op op, const rt::CallArgs& args) {
  switch (op) {
    case Op::LevelSet:
      return LevelSet(w, self);
    case Op::ClearLevel:
      return ClearLevel(w, self);
    case Op::GoNorth:
      return GoNorth(w, self);
    case Op::GoEast:
      return GoEast(w, self);
    case Op::GoSouth:
      return GoSouth(w, self);
    case Op::GoWest:
      return GoWest(w, self);
    case Op::PlayerIdle:
      return PlayerIdle(w, self);
    case Op::BallCanMove:
      return BallCanMove(w, self);
    case Op::attackoff:
      return attackoff(w, self);
    case Op::updatemovenumber:
      return updatemovenumber(w, self);
    case Op::playercanmove:
      return playercanmove(w, self);
    case Op::OpenJar:
      return OpenJar(w, self);
    case Op::OpenChest:
      return OpenChest(w, self);
    case Op::closegoal:
      return closegoal(w, self);
    case Op::opengoal:
      return opengoal(w, self);
    case Op::TeleportTo1:
      return TeleportTo1(w, self);
    case Op::TeleportTo2:
      return TeleportTo2(w, self);
    case Op::TeleportDone:
      return TeleportDone(w, self);
    case Op::tap:
      return tap(w, self);
    case Op::removetap:
      return removetap(w, self);
    case Op::Undo:
      return Undo(w, self);
    case Op::Undone:
      return Undone(w, self);
    case Op::ShowSwipeHint:
      return ShowSwipeHint(w, self, static_cast<int>(args.number));
    case Op::BallFlashWhiteStep:
      w.setSprite(args.object, wallsprite(25));
      return playclip(w, Sfx::Bump);
    case Op::FlashWhiteStep:
      flashWhiteNow(w, args.object, 23);
      playclip(w, Sfx::Sparkle);
      return colorred(w);
    case Op::FlashWhiteRoundStep:
      flashWhiteNow(w, args.object, 24);
      return playclip(w, Sfx::Sparkle);
    case Op::bulletmoved:
      return bulletmoved(*this, w, self);
    case Op::EnemyMove:
      return EnemyMove(*this, w, self);
    case Op::PlayerHit:
      return PlayerHit(*this, w, self);
    case Op::PlayerHit2:
      return PlayerHit2(*this, w, self);
    case Op::GameOver:
      return GameOver(*this, w, self);
    case Op::GameOver2:
      return GameOver2(*this, w, self);
    case Op::ShowGameOver:
      return ShowGameOver(*this, w, self);
    case Op::WinGame:
      return WinGame(*this, w, self);
    case Op::Showwin:
      return Showwin(*this, w, self);
    case Op::RemoveWinScreen:
      return RemoveWinScreen(*this, w, self);
    case Op::RetryButtonPush:
      return RetryButtonPush(*this, w, self);
    case Op::Refresh:
      return Refresh(*this, w, self);
    case Op::SkipButtonPush:
      return SkipButtonPush(*this, w, self);
    case Op::skiplevel:
      return skiplevel(*this, w, self);
    case Op::NextButtonPush:
      return NextButtonPush(*this, w, self);
    case Op::skiplevelnext:
      return skiplevelnext(*this, w, self);
    case Op::DisableMenuButtons:
      return DisableMenuButtons(*this, w);
    case Op::EnableMenuButtons:
      return EnableMenuButtons(*this, w);
    case Op::Levels:
      return Levels(*this, w, self);
    case Op::LevelSelect:
      return LevelSelect(*this, w, self, static_cast<int>(args.number));
    case Op::levelmenu:
      return levelmenu(*this, w, self);
    case Op::creditsmenu:
      return creditsmenu(*this, w, self);
    case Op::optionsmenu:
      return optionsmenu(*this, w, self);
    case Op::makermenu:
      return makermenu(*this, w, self);
    case Op::leavecustomlevel:
      return leavecustomlevel(*this, w, self);
    case Op::togglequeueswipe:
      return togglequeueswipe(*this, w, self);
    case Op::togglecalmflash:
      return togglecalmflash(*this, w, self);
    case Op::volumeeffectsdown:
      return volumeeffectsdown(*this, w, self);
    case Op::volumeeffectsup:
      return volumeeffectsup(*this, w, self);
    case Op::volumemusicdown:
      return volumemusicdown(*this, w, self);
    case Op::volumemusicup:
      return volumemusicup(*this, w, self);
    case Op::togglehaptics:
      return togglehaptics(*this, w, self);
    case Op::cyclegamespeed:
      return cyclegamespeed(*this, w, self);
    case Op::toggleheadings:
      return toggleheadings(*this, w, self);
    case Op::UpdateLevelLock:
      return UpdateLevelLock(*this, w, self);
    case Op::UpdateLevelWhite:
      return UpdateLevelWhite(*this, w, self);
    case Op::setchallengemode:
      return setchallengemode(*this, w, self);
    case Op::challengemode1:
      return challengemode1(*this, w, self);
    case Op::challengemode2:
      return challengemode2(*this, w, self);
    case Op::ShowTreasure:
      return ShowTreasure(*this, w, self);
    case Op::RemoveTreasure:
      return RemoveTreasure(*this, w, self);
    case Op::ShowStory:
      return ShowStory(*this, w, self);
    case Op::RemoveStory:
      return RemoveStory(*this, w, self);
    // The link buttons, each through the link opener's operation for its page.
    case Op::MoreApps:
      return linkButton(*this, w, self, Bonjour::Op::CallMethod2);
    case Op::ReviewApp:
      return linkButton(*this, w, self, Bonjour::Op::CallMethod3);
    case Op::FacebookVantor:
      return linkButton(*this, w, self, Bonjour::Op::CallMethod4);
    case Op::TwitterVantor:
      return linkButton(*this, w, self, Bonjour::Op::CallMethod5);
    case Op::WebsiteVantor:
      return linkButton(*this, w, self, Bonjour::Op::CallMethod7);
    case Op::TwitterPelwin:
      return linkButton(*this, w, self, Bonjour::Op::CallMethod10);
    case Op::WatchButtonPush:
      return WatchButtonPush(*this, w, self);
    case Op::WatchStep:
      return WatchStep(*this, w, self);
    case Op::WatchDone:
      return WatchDone(*this, w, self);
    case Op::startsound:
      return startsound(*this, w);
    case Op::MuteAudio:
      return MuteAudio(*this, w);
    case Op::stopplaynext:
      return stopplaynext(w);
    case Op::playwinsong:
      return playwinsong(w);
    case Op::colorred:
      return colorred(w);
  }
}

}  // namespace game
