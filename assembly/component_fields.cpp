// Every component class of the game, read from its fields in a scene file.
#include <set>
#include <type_traits>

#include "assembly/scene_reader.h"
#include "board/colorbg.h"
#include "board/fader.h"
#include "board/game_script.h"
#include "board/swipe_detector.h"
#include "enemies/enemy_script.h"
#include "enemies/sensors.h"
#include "progress/level_maker.h"
#include "progress/menu_components.h"
#include "shell/loadgame.h"
#include "shell/logoanimation.h"
#include "sound/audioscript.h"
#include "sound/soundeffects.h"
#include "turn/tile_components.h"

namespace game {

namespace {

// Reads named fields from a JSON object; a name nobody asked for is reported as unknown.
class Fields {
 public:
  Fields(const Json& j, SceneRefs& refs, std::string where)
      : j_(j), refs_(refs), where_(std::move(where)) {
    if (!j_.is_object()) refs_.fail(where_ + ": expected {field: value}");
  }
  ~Fields() {
    if (!j_.is_object()) return;
    for (auto it = j_.begin(); it != j_.end(); ++it)
      if (!used_.count(it.key())) refs_.fail(where_ + "." + it.key() + ": unknown field");
  }

  void operator()(const char* k, bool& v) { num(k, v, &Json::is_boolean); }
  void operator()(const char* k, int& v) { num(k, v, &Json::is_number_integer); }
  void operator()(const char* k, float& v) { num(k, v, &Json::is_number); }
  void operator()(const char* k, std::string& v) { num(k, v, &Json::is_string); }
  void operator()(const char* k, rt::ObjectId& v) {
    if (has(k)) v = refs_.object(j_[k], where_ + "." + k);
  }
  void operator()(const char* k, rt::SpriteRef& v) {
    if (has(k)) v = refs_.sprite(j_[k], where_ + "." + k);
  }
  void operator()(const char* k, std::vector<rt::SpriteRef>& v) {
    if (has(k)) v = refs_.sprites(j_[k], where_ + "." + k);
  }
  void operator()(const char* k, std::vector<rt::ObjectId>& v) {
    if (has(k)) v = refs_.objects(j_[k], where_ + "." + k);
  }
  void clips(const char* k, std::vector<int>& v) {
    if (has(k)) v = refs_.clips(j_[k], where_ + "." + k);
  }
  void operator()(const char* k, rt::Material& m) { material(k, m); }
  void material(const char* k, rt::Material& m) {
    std::string s;
    num(k, s, &Json::is_string);
    if (!s.empty()) m = s == "white" ? rt::Material::FlashWhite : rt::Material::Normal;
  }

 private:
  bool has(const char* k) {
    used_.insert(k);
    return j_.is_object() && j_.contains(k);
  }
  template <class T>
  void num(const char* k, T& v, bool (Json::*ok)() const noexcept) {
    if (!has(k)) return;
    if (!(j_[k].*ok)()) {
      refs_.fail(where_ + "." + k + ": wrong kind of value");
      return;
    }
    v = j_[k].get<T>();
  }

  const Json& j_;
  SceneRefs& refs_;
  std::string where_;
  std::set<std::string> used_;
};

void read(GameScript& g, Fields& f) {
  f("ballspeed", g.ballspeed);
  f("BGLayer", g.views.BGLayer);
  f("North", g.North);
  f("East", g.East);
  f("South", g.South);
  f("West", g.West);
  f("RockNorth", g.RockNorth);
  f("RockEast", g.RockEast);
  f("RockSouth", g.RockSouth);
  f("RockWest", g.RockWest);
  f("DarkTile", g.DarkTile);
  f("ScrollView", g.views.ScrollView);
  f("GameOverText", g.views.GameOverText);
  f("OutOfMovesText", g.views.OutOfMovesText);
  f("StoryView", g.views.StoryView);
  f("StoryViewTop", g.views.StoryViewTop);
  f("skipbuttonshadow", g.views.skipbuttonshadow);
  f("RefreshButton", g.views.RefreshButton);
  f("LevelsButton", g.views.LevelsButton);
  f("GameOverMenu", g.views.GameOverMenu);
  f("Treasure", g.views.Treasure);
  f("verticaloffset", g.verticaloffset);
  f("winbutton", g.views.winbutton);
  f("treasurebutton", g.views.treasurebutton);
  f("gameoverbutton", g.views.gameoverbutton);
  f("skipbutton", g.views.skipbutton);
  f("nextbutton", g.views.nextbutton);
  f("Treasures", g.views.Treasures);
  f("TreasuresImages", g.TreasuresImages);
  f("TouchHolder", g.views.TouchHolder);
  f("MenuView", g.views.MenuView);
  f("MenuButton1", g.views.MenuButton1);
  f("MenuButton2", g.views.MenuButton2);
  f("Credits", g.views.Credits);
  f("winview", g.views.winview);
  f("challengemenu", g.views.challengemenu);
  f("challengebutton1", g.views.challengebutton1);
  f("challengebutton2", g.views.challengebutton2);
  f("WinText1", g.views.WinText1);
  f("WinText2", g.views.WinText2);
  f("WinText3", g.views.WinText3);
  f("BallTitle", g.views.BallTitle);
  f("BallTitleShadow", g.views.BallTitleShadow);
  f("BallTitleShadow2", g.views.BallTitleShadow2);
  f("TreasureText1", g.views.TreasureText1);
  f("TreasureText2", g.views.TreasureText2);
  f("LevelText", g.views.LevelText);
  f("StoryText", g.views.StoryText);
  f("StoryText2", g.views.StoryText2);
  f("StoryTitle", g.views.StoryTitle);
  f("Stats", g.views.Stats);
  f("StoryImage", g.views.StoryImage);
  f("Ice", g.Ice);
  f("Chest", g.Chest);
  f("Jar", g.Jar);
  f("Space", g.Space);
  f("Goal", g.Goal);
  f("Light", g.Light);
  f("Teleport1", g.Teleport1);
  f("Teleport2", g.Teleport2);
  f("Block1", g.Block1);
  f("TouchTrail", g.TouchTrail);
  f("BlockWall", g.BlockWall);
  f("Block1Wall", g.Block1Wall);
  f("StaticBlock", g.StaticBlock);
  f("Rock", g.Rock);
  f("Water", g.Water);
  f("Water2", g.Water2);
  f("Enemy", g.Enemy);
  f("KillButton", g.KillButton);
  f("Explosion", g.Explosion);
  f("NextButton2", g.views.NextButton2);
  f("MuteButton", g.views.MuteButton);
  f("UndoButton", g.views.UndoButton);
  f("SwipeHint", g.views.SwipeHint);
  f("Caption", g.views.Caption);
  f("WatchButton", g.views.WatchButton);
  f("wallsprites", g.wallsprites);
  f("direction", g.direction);
  f("mutebool", g.mutebool);
}

void read(EnemyScript& e, Fields& f) {
  EnemyScript::visitFields(e, [&](const char* name, auto& v, unsigned use) {
    if constexpr (std::is_invocable_v<Fields&, const char*, decltype(v)>)
      if (use & rt::kFromScene) f(name, v);
  });
}

void read(RockSpaces& r, Fields& f) {
  std::array<rt::ObjectId, 6>* rows[4] = {&r.Up, &r.Right, &r.Down, &r.Left};
  static const char* kKeys[4][6] = {{"Up1", "Up2", "Up3", "Up4", "Up5", "Up6"},
                                    {"Right1", "Right2", "Right3", "Right4", "Right5", "Right6"},
                                    {"Down1", "Down2", "Down3", "Down4", "Down5", "Down6"},
                                    {"Left1", "Left2", "Left3", "Left4", "Left5", "Left6"}};
  for (int d = 0; d < 4; ++d)
    for (int n = 0; n < 6; ++n) f(kKeys[d][n], (*rows[d])[n]);
}

void read(LightSpace& c, Fields& f) {
  f("lit", c.lit);
  f("liton", c.liton);
  f("litoff", c.litoff);
}
void read(IceScript& c, Fields& f) {
  f("icecount", c.icecount);
  f("icesprites", c.icesprites);
}
void read(BlockSpace& c, Fields& f) {
  f("blockon", c.blockon);
  f("blockoff", c.blockoff);
  f("buttontype", c.buttontype);
}
void read(WallSpace& c, Fields& f) {
  f("open", c.open);
  f("wallon", c.wallon);
  f("walloff", c.walloff);
}
void read(chestscript& c, Fields& f) {
  f("chestint", c.chestint);
}
void read(CanMove&, Fields&) {}
void read(RockCanStart&, Fields&) {}
void read(SwipeDetector&, Fields&) {}
void read(SwipeLogger&, Fields&) {}
void read(soundeffects& c, Fields& f) {
  f.clips("audioclips", c.audioclips);
}
void read(audioscript& c, Fields& f) {
  f("songtitle", c.songtitle);
  f.clips("audioclips", c.audioclips);
  f("track", c.track);
}
void read(colorbg&, Fields&) {}
void read(logoanimation&, Fields&) {}
void read(loadgame& c, Fields& f) {
  f("Loadingbar", c.Loadingbar);
  f("numpercent", c.numpercent);
}
void read(RockTrail& c, Fields& f) {
  f("Streak", c.Streak);
}
void read(Fader& c, Fields& f) {
  f("life", c.life);
}
void read(TorchFlame& c, Fields& f) {
  f("frames", c.frames);
  f("interval", c.interval);
}

void read(ButtonSelectionController&, Fields&) {}
void read(LevelButton& c, Fields& f) {
  f("level", c.level);
}
void read(LevelList& c, Fields& f) {
  f("buttonTemplate", c.buttonTemplate);
  f("count", c.count);
  f("columns", c.columns);
  f("spacingX", c.spacingX);
  f("spacingY", c.spacingY);
  f("margin", c.margin);
}
void read(Bonjour&, Fields&) {}
void read(LevelMaker&, Fields&) {}
void read(MakerButton& c, Fields& f) {
  std::string action;
  f("action", action);
  c.action = rt::Operation::named<LevelMaker>(action);
  f("value", c.value);
}
void read(SelectionRing& c, Fields& f) {
  f("ringTemplate", c.ringTemplate);
  f("thickness", c.thickness);
}

template <class T>
std::unique_ptr<rt::Component> make(const Json& j, SceneRefs& refs, const std::string& where) {
  auto c = std::make_unique<T>();
  {
    Fields f(j, refs, where);
    read(*c, f);
  }
  return c;
}

}  // namespace

namespace {

struct ComponentClass {
  const char* name;
  std::unique_ptr<rt::Component> (*make)(const Json&, SceneRefs&, const std::string&);
  rt::Operation (*operation)(std::string_view);  // by name; null for a class without any
};

template <class T>
constexpr ComponentClass entry() {
  if constexpr (requires { typename T::Op; })
    return {T::kTypeName, &make<T>, &rt::Operation::named<T>};
  else
    return {T::kTypeName, &make<T>, nullptr};
}

constexpr ComponentClass kClasses[] = {
    entry<GameScript>(),    entry<EnemyScript>(),   entry<CanMove>(),
    entry<RockCanStart>(),  entry<RockSpaces>(),    entry<LightSpace>(),
    entry<IceScript>(),     entry<BlockSpace>(),    entry<WallSpace>(),
    entry<chestscript>(),   entry<SwipeDetector>(), entry<SwipeLogger>(),
    entry<soundeffects>(),  entry<audioscript>(),   entry<colorbg>(),
    entry<logoanimation>(), entry<loadgame>(),      entry<RockTrail>(),
    entry<Fader>(),         entry<TorchFlame>(),    entry<ButtonSelectionController>(),
    entry<LevelButton>(),   entry<LevelList>(),     entry<Bonjour>(),
    entry<SelectionRing>(), entry<LevelMaker>(),    entry<MakerButton>(),
};

const ComponentClass* componentClass(std::string_view type) {
  for (const ComponentClass& c : kClasses)
    if (type == c.name) return &c;
  return nullptr;
}

}  // namespace

std::unique_ptr<rt::Component> makeComponent(const std::string& type, const Json& fields,
                                             SceneRefs& refs, const std::string& where) {
  if (const ComponentClass* c = componentClass(type)) return c->make(fields, refs, where);
  refs.fail(where + ": unknown component \"" + type + "\"");
  return nullptr;
}

rt::Operation operationNamed(std::string_view type, std::string_view op) {
  const ComponentClass* c = componentClass(type);
  return c && c->operation ? c->operation(op) : rt::Operation{};
}

}  // namespace game
