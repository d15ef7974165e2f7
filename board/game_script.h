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
  // No watched solution playing, no swipe queued and no key or touch this frame: the rules'
  // update would do nothing, and the heroine's object stays shared.
  bool idle(const rt::World& w, rt::ObjectId self) const override;
  // Runs one of the operations above (LevelSet takes nothing, ShowSwipeHint the build it was
  // asked for as args.number, LevelSelect the level, the flash steps their object as
  // args.object).
  void run(rt::World& w, rt::ObjectId self, Op op, const rt::CallArgs& args);
  void onTriggerEnter(rt::World& w, rt::ObjectId self, rt::ObjectId other) override;
  void onSwipe(rt::World& w, rt::ObjectId self, const SwipeData& data) override;
  // Every field once, in the dump's order (runtime/fields.h). Play state is whether she is
  // teleporting, the menu is up, the level is won or she is down; where she stands is her
  // object's. The moves left are not: the search meets every board first with the most moves
  // left, and more moves never hurt, so a later visit of the same board has nothing new to offer.
  template <class Self, class Visitor>
  static void visitFields(Self& c, Visitor&& v) {
    constexpr unsigned D = rt::kDump, S = rt::kScene | rt::kDump, K = rt::kKey;
    v("ballspeed", c.ballspeed, S);
    v("BGLayer", c.views.BGLayer, S);
    v("North", c.North, S);
    v("East", c.East, S);
    v("South", c.South, S);
    v("West", c.West, S);
    v("RockNorth", c.RockNorth, S);
    v("RockEast", c.RockEast, S);
    v("RockSouth", c.RockSouth, S);
    v("RockWest", c.RockWest, S);
    v("DarkTile", c.DarkTile, S);
    v("ScrollView", c.views.ScrollView, S);
    v("GameOverText", c.views.GameOverText, S);
    v("OutOfMovesText", c.views.OutOfMovesText, S);
    v("StoryView", c.views.StoryView, S);
    v("StoryViewTop", c.views.StoryViewTop, S);
    v("skipbuttonshadow", c.views.skipbuttonshadow, S);
    v("attacking", c.attacking, D);
    v("challenge", c.challenge, D);
    v("bounce", c.bounce, D);
    v("RefreshButton", c.views.RefreshButton, S);
    v("LevelsButton", c.views.LevelsButton, S);
    v("GameOverMenu", c.views.GameOverMenu, S);
    v("Treasure", c.views.Treasure, S);
    v("goalOpen", c.goalOpen, D);
    v("goaldirection", c.goaldirection, D);
    v("verticaloffset", c.verticaloffset, S);
    v("playerdead", c.playerdead, D | K);
    v("menushowing", c.menushowing, D | K);
    v("winbutton", c.views.winbutton, S);
    v("treasurebutton", c.views.treasurebutton, S);
    v("gameoverbutton", c.views.gameoverbutton, S);
    v("skipbutton", c.views.skipbutton, S);
    v("nextbutton", c.views.nextbutton, S);
    v("Treasures", c.views.Treasures, S);
    v("TreasuresImages", c.TreasuresImages, S);
    v("TouchHolder", c.views.TouchHolder, S);
    v("MenuView", c.views.MenuView, S);
    v("MenuButton1", c.views.MenuButton1, S);
    v("MenuButton2", c.views.MenuButton2, S);
    v("Credits", c.views.Credits, S);
    v("winview", c.views.winview, S);
    v("challengemenu", c.views.challengemenu, S);
    v("challengebutton1", c.views.challengebutton1, S);
    v("challengebutton2", c.views.challengebutton2, S);
    v("WinText1", c.views.WinText1, S);
    v("WinText2", c.views.WinText2, S);
    v("WinText3", c.views.WinText3, S);
    v("BallTitle", c.views.BallTitle, S);
    v("BallTitleShadow", c.views.BallTitleShadow, S);
    v("BallTitleShadow2", c.views.BallTitleShadow2, S);
    v("TreasureText1", c.views.TreasureText1, S);
    v("TreasureText2", c.views.TreasureText2, S);
    v("LevelText", c.views.LevelText, S);
    v("StoryText", c.views.StoryText, S);
    v("StoryText2", c.views.StoryText2, S);
    v("StoryTitle", c.views.StoryTitle, S);
    v("Stats", c.views.Stats, S);
    v("StoryImage", c.views.StoryImage, S);
    v("canmove", c.canmove, D);
    v("teleporting", c.teleporting, D | K);
    v("levelstart", c.levelstart, D);
    v("winbool", c.winbool, D | K);
    v("movesRemaining", c.movesRemaining, D);
    v("LevelNumber", c.LevelNumber, D);
    v("Ice", c.Ice, S);
    v("Chest", c.Chest, S);
    v("Jar", c.Jar, S);
    v("Space", c.Space, S);
    v("Goal", c.Goal, S);
    v("Light", c.Light, S);
    v("Teleport1", c.Teleport1, S);
    v("Teleport2", c.Teleport2, S);
    v("Block1", c.Block1, S);
    v("TouchTrail", c.TouchTrail, S);
    v("BlockWall", c.BlockWall, S);
    v("Block1Wall", c.Block1Wall, S);
    v("StaticBlock", c.StaticBlock, S);
    v("Rock", c.Rock, S);
    v("Water", c.Water, S);
    v("Water2", c.Water2, S);
    v("Enemy", c.Enemy, S);
    v("KillButton", c.KillButton, S);
    v("Explosion", c.Explosion, S);
    v("FocusObject", c.FocusObject, D);
    v("NextButton2", c.views.NextButton2, S);
    v("MuteButton", c.views.MuteButton, S);
    v("UndoButton", c.views.UndoButton, S);
    v("wallsprites", rt::counted(c.wallsprites), S);  // dumped as its count
    v("direction", c.direction, S);
    v("screenscale", c.screenscale, D);
    v("totallevels", c.totallevels, D);
    v("mutebool", c.mutebool, S);
    v("queuedswipe", c.queuedswipe, D);
    v("SwipeHint", c.views.SwipeHint, S);
    v("Caption", c.views.Caption, S);
    v("WatchButton", c.views.WatchButton, S);
    v("watching", c.watching, D);
    v("watchstep", c.watchstep, D);
    v("customlevel", c.customlevel ? c.customlevel->number : 0, D);
    v("typing", c.typing, D);
  }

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
  // Whether `update` would do nothing this frame (the frame loop then skips it); unset, never.
  bool (*idle)(const GameScript& g, const rt::World& w) = nullptr;
  void (*triggerEnter)(GameScript& g, rt::World& w, rt::ObjectId self,
                       rt::ObjectId other) = nullptr;
  void (*swipe)(GameScript& g, rt::World& w, rt::ObjectId self, const SwipeData& data) = nullptr;
  void (*run)(GameScript& g, rt::World& w, rt::ObjectId self, GameScript::Op op,
              const rt::CallArgs& args) = nullptr;
};

}  // namespace game
