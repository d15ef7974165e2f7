// GameScript's plumbing: its dump, the operations it offers by name, and small shared helpers.
#include "board/game_script.h"

#include "board/game_data.h"
#include "sound/soundeffects.h"

namespace game {

const GameData& gameData(const rt::World& w) {
  static const GameData kEmpty{};  // immutable: a world without game data has no levels
  const auto* d = dynamic_cast<const GameData*>(w.assets().extension.get());
  return d ? *d : kEmpty;
}

void GameScript::fields(rt::FieldWriter& f) const {
  f.field("ballspeed", ballspeed);
  f.field("BGLayer", BGLayer);
  f.field("North", North);
  f.field("East", East);
  f.field("South", South);
  f.field("West", West);
  f.field("RockNorth", RockNorth);
  f.field("RockEast", RockEast);
  f.field("RockSouth", RockSouth);
  f.field("RockWest", RockWest);
  f.field("DarkTile", DarkTile);
  f.field("ScrollView", ScrollView);
  f.field("GameOverText", GameOverText);
  f.field("OutOfMovesText", OutOfMovesText);
  f.field("StoryView", StoryView);
  f.field("StoryViewTop", StoryViewTop);
  f.field("skipbuttonshadow", skipbuttonshadow);
  f.field("attacking", attacking);
  f.field("challenge", challenge);
  f.field("bounce", bounce);
  f.field("RefreshButton", RefreshButton);
  f.field("LevelsButton", LevelsButton);
  f.field("GameOverMenu", GameOverMenu);
  f.field("Treasure", Treasure);
  f.field("goalOpen", goalOpen);
  f.field("goaldirection", goaldirection);
  f.field("verticaloffset", verticaloffset);
  f.field("playerdead", playerdead);
  f.field("menushowing", menushowing);
  f.field("winbutton", winbutton);
  f.field("treasurebutton", treasurebutton);
  f.field("gameoverbutton", gameoverbutton);
  f.field("skipbutton", skipbutton);
  f.field("nextbutton", nextbutton);
  f.field("Treasures", Treasures);
  f.field("TreasuresImages", TreasuresImages);
  f.field("TouchHolder", TouchHolder);
  f.field("MenuView", MenuView);
  f.field("MenuButton1", MenuButton1);
  f.field("MenuButton2", MenuButton2);
  f.field("Credits", Credits);
  f.field("winview", winview);
  f.field("challengemenu", challengemenu);
  f.field("challengebutton1", challengebutton1);
  f.field("challengebutton2", challengebutton2);
  f.field("WinText1", WinText1);
  f.field("WinText2", WinText2);
  f.field("WinText3", WinText3);
  f.field("BallTitle", BallTitle);
  f.field("BallTitleShadow", BallTitleShadow);
  f.field("BallTitleShadow2", BallTitleShadow2);
  f.field("TreasureText1", TreasureText1);
  f.field("TreasureText2", TreasureText2);
  f.field("LevelText", LevelText);
  f.field("StoryText", StoryText);
  f.field("StoryText2", StoryText2);
  f.field("StoryTitle", StoryTitle);
  f.field("Stats", Stats);
  f.field("StoryImage", StoryImage);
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
  f.field("NextButton2", NextButton2);
  f.field("MuteButton", MuteButton);
  f.field("UndoButton", UndoButton);
  f.field("wallsprites", static_cast<int>(wallsprites.size()));
  f.field("direction", direction);
  f.field("screenscale", screenscale);
  f.field("totallevels", totallevels);
  f.field("mutebool", mutebool);
  f.field("queuedswipe", queuedswipe);
  f.field("SwipeHint", SwipeHint);
  f.field("Caption", Caption);
  f.field("WatchButton", WatchButton);
  f.field("watching", watching);
  f.field("watchstep", watchstep);
  f.field("customlevel", customlevel ? customlevel->number : 0);
  f.field("typing", typing);
}

bool GameScript::invoke(rt::World& w, rt::ObjectId self, std::string_view op,
                        const rt::CallArgs& args) {
  using Op = void (GameScript::*)(rt::World&, rt::ObjectId);
  struct Entry {
    const char* name;
    Op op;
  };
  // Every operation that is run as a delayed call or pressed as a button, by its own name.
  static constexpr Entry kOps[] = {
      {"LevelSet", &GameScript::LevelSet},
      {"ClearLevel", &GameScript::ClearLevel},
      {"GoNorth", &GameScript::GoNorth},
      {"GoEast", &GameScript::GoEast},
      {"GoSouth", &GameScript::GoSouth},
      {"GoWest", &GameScript::GoWest},
      {"PlayerIdle", &GameScript::PlayerIdle},
      {"BallCanMove", &GameScript::BallCanMove},
      {"attackoff", &GameScript::attackoff},
      {"updatemovenumber", &GameScript::updatemovenumber},
      {"playercanmove", &GameScript::playercanmove},
      {"OpenJar", &GameScript::OpenJar},
      {"OpenChest", &GameScript::OpenChest},
      {"closegoal", &GameScript::closegoal},
      {"opengoal", &GameScript::opengoal},
      {"TeleportTo1", &GameScript::TeleportTo1},
      {"TeleportTo2", &GameScript::TeleportTo2},
      {"TeleportDone", &GameScript::TeleportDone},
      {"tap", &GameScript::tap},
      {"Undo", &GameScript::Undo},
      {"Undone", &GameScript::Undone},
      {"removetap", &GameScript::removetap},
  };
  for (const Entry& e : kOps)
    if (op == e.name) {
      (this->*e.op)(w, self);
      return true;
    }
  // Steps of the flash sequences carry the object they act on.
  if (op == "BallFlashWhiteStep") {
    w.setSprite(args.object, wallsprite(25));
    playclip(w, 7);
    return true;
  }
  if (op == "FlashWhiteStep") {
    flashWhiteNow(w, args.object, 23);
    playclip(w, 3);
    colorred(w);
    return true;
  }
  if (op == "ShowSwipeHint") {
    ShowSwipeHint(w, self, static_cast<int>(args.number));
    return true;
  }
  if (op == "FlashWhiteRoundStep") {
    flashWhiteNow(w, args.object, 24);
    playclip(w, 3);
    return true;
  }
  return invokeLater(w, self, op, args);
}

void GameScript::playclip(rt::World& w, int index) const {
  rt::ObjectId player = w.find("Player");
  if (const soundeffects* s = w.component<soundeffects>(player)) s->playclip(w, index);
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

bool GameScript::viewShown(const rt::World& w, rt::ObjectId view) const {
  return w.activeInHierarchy(view);
}

}  // namespace game
