// GameScript: the game controller. One component on the heroine's own scene object ("Player"):
// its position, sprite, flip, fade and body are hers. It builds the board, runs the turn, and
// drives the level flow and the menus. Its fields are listed in declared order, with the
// defaults a fresh controller has; references are filled by the scene set-up (assets/scene).
//
// It holds the controller's state and the board's own helpers. Its rules are free functions of
// the folders above, each beside the rules it belongs to, and reach it through ControllerRules:
//   board/    scene start, ClearLevel, the background flash
//   enemies/  the monsters' turns, hits and defeat (enemies/defeat.h)
//   turn/     moves and turn timing, pushing and opening, tile events, swipes and keys, first
//             steps, undo (turn/turn.h)
//   progress/ level flow, menus and hard mode, treasures and story, Watch (progress/progress.h)
//   shell/    sound effects and music (shell/shell_operations.h)
//   assembly/ LevelSet (building a level from the catalogue), and the one switch that runs
//             every operation (assembly/game_operations.cpp)
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "board/catalogue.h"
#include "board/controller_views.h"
#include "board/swipe_detector.h"
#include "runtime/world.h"
#include "sound/soundeffects.h"

namespace game {

class Catalogue;

// Every operation of the controller, once: what delayed calls, timed steps and the scene files'
// buttons may run, run by GameScript::run through the switch in assembly/game_operations.cpp. By
// line: the board; the turn (moves and their timing, pushing and opening, tile events, swipes,
// undo, first steps); the flash sequences' steps, which carry the object they act on; the monsters;
// progress (level flow, menus and options, modes, treasures and story, the link buttons, watching
// the solution); the sound.
// clang-format off
#define NC_GAMESCRIPT_OPERATIONS(X)                                                            \
  X(LevelSet) X(ClearLevel)                                                                    \
  X(GoNorth) X(GoEast) X(GoSouth) X(GoWest) X(PlayerIdle) X(BallCanMove) X(attackoff)          \
  X(updatemovenumber) X(playercanmove) X(OpenJar) X(OpenChest) X(closegoal) X(opengoal)        \
  X(TeleportTo1) X(TeleportTo2) X(TeleportDone) X(tap) X(removetap) X(Undo) X(Undone)          \
  X(ShowSwipeHint)                                                                             \
  X(BallFlashWhiteStep) X(FlashWhiteStep) X(FlashWhiteRoundStep)                               \
  X(bulletmoved) X(EnemyMove) X(PlayerHit) X(PlayerHit2) X(GameOver) X(GameOver2)              \
  X(ShowGameOver)                                                                              \
  X(WinGame) X(Showwin) X(RemoveWinScreen) X(RetryButtonPush) X(Refresh) X(SkipButtonPush)     \
  X(skiplevel) X(NextButtonPush) X(skiplevelnext) X(DisableMenuButtons) X(EnableMenuButtons)   \
  X(Levels) X(LevelSelect) X(levelmenu) X(creditsmenu) X(optionsmenu) X(makermenu)             \
  X(leavecustomlevel) X(togglequeueswipe)                                                      \
  X(togglecalmflash) X(volumeeffectsdown) X(volumeeffectsup) X(volumemusicdown)                \
  X(volumemusicup) X(togglehaptics) X(cyclegamespeed) X(toggleheadings) X(UpdateLevelLock)     \
  X(UpdateLevelWhite) X(setchallengemode)                                                      \
  X(challengemode1) X(challengemode2) X(ShowTreasure) X(RemoveTreasure) X(ShowStory)           \
  X(RemoveStory) X(MoreApps) X(ReviewApp) X(FacebookVantor) X(TwitterVantor) X(WebsiteVantor)  \
  X(TwitterPelwin) X(WatchButtonPush) X(WatchStep) X(WatchDone)                                \
  X(startsound) X(MuteAudio) X(stopplaynext) X(playwinsong) X(colorred)
// clang-format on

class GameScript : public rt::ComponentOf<GameScript>, public SwipeListener {
 public:
  static constexpr const char* kTypeName = "GameScript";
  NC_OPERATIONS(GameScript, NC_GAMESCRIPT_OPERATIONS)
  // Moves that can be taken back in one attempt; more than any level allows.
  static constexpr std::size_t kUndoDepth = 256;

  // ---- fields, in declared order (the dump lists the views' handles among them, where they
  // stood before they had a record of their own)
  ControllerViews views;
  float ballspeed = 0.3f;
  rt::ObjectId North, East, South, West;
  rt::ObjectId RockNorth, RockEast, RockSouth, RockWest;
  std::string DarkTile;  // template
  bool attacking = false;
  bool challenge = false;
  int bounce = 3;
  bool goalOpen = false;
  int goaldirection = 0;
  float verticaloffset = 0.5f;
  bool playerdead = false;
  bool menushowing = false;
  std::vector<rt::SpriteRef> TreasuresImages;
  bool canmove = true;
  bool teleporting = false;
  bool levelstart = false;
  bool winbool = false;
  int movesRemaining = 1;
  int LevelNumber = 1;
  std::string Ice, Chest, Jar, Space, Goal, Light, Teleport1, Teleport2, Block1, TouchTrail,
      BlockWall, Block1Wall, StaticBlock, Rock, Water, Water2, Enemy, KillButton, Explosion;
  rt::ObjectId FocusObject;
  std::vector<rt::SpriteRef> wallsprites;
  int direction = 0;
  float screenscale = 0;
  int totallevels = 120;
  bool mutebool = false;
  // A swipe made while she was still moving, kept (the latest only) to be played the moment
  // she may move again: 0 none, else 1 to 4 for north, east, south, west. Only with the
  // queueswipe option on.
  int queuedswipe = 0;
  // Watch the solution (its button in `views`): while `watching` the level's stored solution
  // plays itself, `watchstep` swipes of it played so far.
  bool watching = false;
  int watchstep = 0;
  // A level of the player's own being played (My levels, the editor's play-test) in place of
  // the catalogue's, apart from saved progress; none in the main game.
  std::shared_ptr<const LevelEntry> customlevel;
  // A name is being typed in the menu: the keys type, they do not play.
  bool typing = false;

  // ---- runtime hooks. Start is the board's own (the scene's start); the others run the rules
  // of the folders above through the game data's table (ControllerRules, below), so a world
  // without game data has a controller that does nothing.
  void start(rt::World& w, rt::ObjectId self) override;
  void update(rt::World& w, rt::ObjectId self, float dt) override;
  // Runs one of the operations above (LevelSet takes nothing, ShowSwipeHint the build it was
  // asked for as args.number, LevelSelect the level, the flash steps their object as
  // args.object).
  void run(rt::World& w, rt::ObjectId self, Op op, const rt::CallArgs& args);
  void onTriggerEnter(rt::World& w, rt::ObjectId self, rt::ObjectId other) override;
  void onSwipe(rt::World& w, rt::ObjectId self, const SwipeData& data) override;
  void fields(rt::FieldWriter& out) const override;

  // ---- board (board/scene_start.cpp)
  void SceneStart(rt::World& w, rt::ObjectId self);
  void ClearLevel(rt::World& w, rt::ObjectId self);
  // The first steps' swipe hint and caption go: at a swipe, or with their board.
  void hideFirstSteps(rt::World& w) const;
  // The catalogue's solution for the mode being played (a level of the player's own: its
  // proof's); empty when it has none.
  const std::vector<std::string>& storedSolution(const rt::World& w) const;

  // ---- the background flash (board/colorbg.cpp); does nothing until the background is built
  void colorred(rt::World& w) const;

  // ---- the small helpers every rule uses
  // She may move now: the board is live, nothing is under way and moves are left. The move gate
  // a swipe meets, and what Watch, the solver and the monkey wait for.
  bool sheMayMove() const {
    return levelstart && !menushowing && movesRemaining != 0 && canmove && !playerdead &&
           !attacking;
  }
  rt::SpriteRef wallsprite(int i) const {
    return i >= 0 && i < static_cast<int>(wallsprites.size()) ? wallsprites[i] : rt::SpriteRef{};
  }
  // Plays a sound effect through the effects source.
  void playclip(rt::World& w, Sfx effect) const;
  // Starts the spawn tweens every object created by construction gets.
  static void spawnTween(rt::World& w, rt::ObjectId id);
  // The level's exit: the one object made from the Goal template on the current board.
  rt::ObjectId goalObject(const rt::World& w) const;
  void setLabel(rt::World& w, rt::ObjectId label, const std::string& text) const;
  // The view is on screen (it and its parents active).
  bool viewShown(const rt::World& w, rt::ObjectId view) const;
  // Asks for the board to be cleared after `clearDelay` seconds and the level LevelNumber names
  // built a second later. The board on screen is done from now on: it takes no swipe and
  // nothing on it counts.
  void rebuild(rt::World& w, rt::ObjectId self, float clearDelay);
  // The current level stored for a mode ("CurrentLevel" or "CurrentLevelb"); 0 when absent. A
  // value outside 1 to totallevels (a damaged or foreign file) is read as the nearest level,
  // written back as that, and said once on the log.
  int storedLevel(rt::World& w, bool hard) const;
  // A build has been asked for and has not run yet.
  bool rebuildPending(const rt::World& w, rt::ObjectId self) const;
  // Moves an object off the board (to 100, 100) at once, or after `delay` seconds.
  static void moveOffBoard(rt::World& w, rt::ObjectId id, float delay = 0);
};

// The controller's hooks as the folders above the board define them. The assembly fills one
// table (assembly/game_operations.cpp) and keeps it in the game data, which every copy of the
// world shares; GameScript's hooks look it up there. None: the hook does nothing.
struct ControllerRules {
  void (*update)(GameScript& g, rt::World& w, rt::ObjectId self, float dt) = nullptr;
  void (*triggerEnter)(GameScript& g, rt::World& w, rt::ObjectId self,
                       rt::ObjectId other) = nullptr;
  void (*swipe)(GameScript& g, rt::World& w, rt::ObjectId self, const SwipeData& data) = nullptr;
  void (*run)(GameScript& g, rt::World& w, rt::ObjectId self, GameScript::Op op,
              const rt::CallArgs& args) = nullptr;
};

}  // namespace game
