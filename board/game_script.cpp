// GameScript's plumbing: its hooks (through the rules' table), its dump and small shared helpers.
#include "board/game_script.h"

#include "board/game_data.h"
#include "sound/soundeffects.h"

namespace game {

const GameData& gameData(const rt::World& w) {
  static const GameData kEmpty{};  // immutable: a world without game data has no levels
  const auto* d = dynamic_cast<const GameData*>(w.assets().extension.get());
  return d ? *d : kEmpty;
}

void GameScript::update(rt::World& w, rt::ObjectId self, float dt) {
  if (auto f = gameData(w).rules.update) f(*this, w, self, dt);
}

void GameScript::run(rt::World& w, rt::ObjectId self, Op op, const rt::CallArgs& args) {
  if (auto f = gameData(w).rules.run) f(*this, w, self, op, args);
}

void GameScript::onTriggerEnter(rt::World& w, rt::ObjectId self, rt::ObjectId other) {
  if (auto f = gameData(w).rules.triggerEnter) f(*this, w, self, other);
}

void GameScript::onSwipe(rt::World& w, rt::ObjectId self, const SwipeData& data) {
  if (auto f = gameData(w).rules.swipe) f(*this, w, self, data);
}

void GameScript::fields(rt::FieldWriter& f) const {
  f.field("ballspeed", ballspeed);
  f.field("BGLayer", views.BGLayer);
  f.field("North", North);
  f.field("East", East);
  f.field("South", South);
  f.field("West", West);
  f.field("RockNorth", RockNorth);
  f.field("RockEast", RockEast);
  f.field("RockSouth", RockSouth);
  f.field("RockWest", RockWest);
  f.field("DarkTile", DarkTile);
  f.field("ScrollView", views.ScrollView);
  f.field("GameOverText", views.GameOverText);
  f.field("OutOfMovesText", views.OutOfMovesText);
  f.field("StoryView", views.StoryView);
  f.field("StoryViewTop", views.StoryViewTop);
  f.field("skipbuttonshadow", views.skipbuttonshadow);
  f.field("attacking", attacking);
  f.field("challenge", challenge);
  f.field("bounce", bounce);
  f.field("RefreshButton", views.RefreshButton);
  f.field("LevelsButton", views.LevelsButton);
  f.field("GameOverMenu", views.GameOverMenu);
  f.field("Treasure", views.Treasure);
  f.field("goalOpen", goalOpen);
  f.field("goaldirection", goaldirection);
  f.field("verticaloffset", verticaloffset);
  f.field("playerdead", playerdead);
  f.field("menushowing", menushowing);
  f.field("winbutton", views.winbutton);
  f.field("treasurebutton", views.treasurebutton);
  f.field("gameoverbutton", views.gameoverbutton);
  f.field("skipbutton", views.skipbutton);
  f.field("nextbutton", views.nextbutton);
  f.field("Treasures", views.Treasures);
  f.field("TreasuresImages", TreasuresImages);
  f.field("TouchHolder", views.TouchHolder);
  f.field("MenuView", views.MenuView);
  f.field("MenuButton1", views.MenuButton1);
  f.field("MenuButton2", views.MenuButton2);
  f.field("Credits", views.Credits);
  f.field("winview", views.winview);
  f.field("challengemenu", views.challengemenu);
  f.field("challengebutton1", views.challengebutton1);
  f.field("challengebutton2", views.challengebutton2);
  f.field("WinText1", views.WinText1);
  f.field("WinText2", views.WinText2);
  f.field("WinText3", views.WinText3);
  f.field("BallTitle", views.BallTitle);
  f.field("BallTitleShadow", views.BallTitleShadow);
  f.field("BallTitleShadow2", views.BallTitleShadow2);
  f.field("TreasureText1", views.TreasureText1);
  f.field("TreasureText2", views.TreasureText2);
  f.field("LevelText", views.LevelText);
  f.field("StoryText", views.StoryText);
  f.field("StoryText2", views.StoryText2);
  f.field("StoryTitle", views.StoryTitle);
  f.field("Stats", views.Stats);
  f.field("StoryImage", views.StoryImage);
  f.field("canmove", canmove);
  f.field("teleporting", teleporting);
  f.field("levelstart", levelstart);
  f.field("winbool", winbool);
  f.field("movesRemaining", movesRemaining);
  f.field("LevelNumber", LevelNumber);
  f.field("Ice", Ice);
  f.field("Chest", Chest);
  f.field("Jar", Jar);
  f.field("Space", Space);
  f.field("Goal", Goal);
  f.field("Light", Light);
  f.field("Teleport1", Teleport1);
  f.field("Teleport2", Teleport2);
  f.field("Block1", Block1);
  f.field("TouchTrail", TouchTrail);
  f.field("BlockWall", BlockWall);
  f.field("Block1Wall", Block1Wall);
  f.field("StaticBlock", StaticBlock);
  f.field("Rock", Rock);
  f.field("Water", Water);
  f.field("Water2", Water2);
  f.field("Enemy", Enemy);
  f.field("KillButton", KillButton);
  f.field("Explosion", Explosion);
  f.field("FocusObject", FocusObject);
  f.field("NextButton2", views.NextButton2);
  f.field("MuteButton", views.MuteButton);
  f.field("UndoButton", views.UndoButton);
  f.field("wallsprites", static_cast<int>(wallsprites.size()));
  f.field("direction", direction);
  f.field("screenscale", screenscale);
  f.field("totallevels", totallevels);
  f.field("mutebool", mutebool);
  f.field("queuedswipe", queuedswipe);
  f.field("SwipeHint", views.SwipeHint);
  f.field("Caption", views.Caption);
  f.field("WatchButton", views.WatchButton);
  f.field("watching", watching);
  f.field("watchstep", watchstep);
  f.field("customlevel", customlevel ? customlevel->number : 0);
  f.field("typing", typing);
}

void GameScript::playclip(rt::World& w, Sfx effect) const {
  rt::ObjectId player = w.find("Player");
  if (const soundeffects* s = w.component<soundeffects>(player)) s->playclip(w, effect);
}

void GameScript::spawnTween(rt::World& w, rt::ObjectId id) {
  w.scaleTo(id, {2, 2, 0}, 0.5f);
  w.rotateFrom(id, -45, 0.5f);
}

rt::ObjectId GameScript::goalObject(const rt::World& w) const {
  for (rt::ObjectId id : w.objects())
    if (w.get(id)->templateName == Goal) return id;
  return {};
}

void GameScript::setLabel(rt::World& w, rt::ObjectId label, const std::string& text) const {
  if (rt::Label* l = w.component<rt::Label>(label)) l->text = text;
}

void GameScript::moveOffBoard(rt::World& w, rt::ObjectId id, float delay) {
  w.moveTo(id, {100, 100, 0}, 0, {.delay = delay});
}

const std::vector<std::string>& GameScript::storedSolution(const rt::World& w) const {
  static const std::vector<std::string> kNone;  // immutable: a level with no solution
  // A level of the player's own has its own: the proof's shortest win.
  const LevelEntry* e = customlevel ? customlevel.get() : gameData(w).catalogue.find(LevelNumber);
  if (!e) return kNone;
  return challenge && !customlevel ? e->solutionHard : e->solutionNormal;
}

void GameScript::hideFirstSteps(rt::World& w) const {
  // Read through a const world: most swipes find nothing to hide, and must not unshare.
  const rt::World& r = w;
  const rt::SceneObject* hint = r.get(views.SwipeHint);
  if (hint && hint->active) {
    w.stopTweens(views.SwipeHint);
    w.setActive(views.SwipeHint, false);
  }
  const rt::Label* caption = r.component<rt::Label>(views.Caption);
  if (caption && !caption->text.empty()) {
    w.stopTweens(views.Caption);
    setLabel(w, views.Caption, "");
  }
}

bool GameScript::viewShown(const rt::World& w, rt::ObjectId view) const {
  return w.activeInHierarchy(view);
}

}  // namespace game
