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
  // A field marked for scene files whose kind the reader does not know: refused at load.
  void unreadable(const char* k) {
    has(k);
    refs_.fail(where_ + "." + k + ": a field of a kind scene files cannot set");
  }
  void clips(const char* k, std::vector<int>& v) {
    if (has(k)) v = refs_.clips(j_[k], where_ + "." + k);
  }
  template <class C, class O>
  void operator()(const char* k, rt::OperationField<C, O> f) {
    std::string name;
    num(k, name, &Json::is_string);
    if (name.empty()) return;
    f.op = rt::Operation::named<C>(name);
    if (!f.op)
      refs_.fail(where_ + "." + k + ": \"" + C::kTypeName + "\" has no operation \"" + name + "\"");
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

// A class's fields that scene files may set, from its field list (runtime/fields.h); a class
// without a list takes none.
template <class T>
void read(T& c, Fields& f) {
  if constexpr (rt::HasFieldList<T>)
    T::visitFields(c, [&](const char* name, auto&& v, unsigned use) {
      if (!(use & rt::kScene)) return;
      if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::vector<int>>)
        if (use & rt::kClips) return f.clips(name, v);
      if constexpr (std::is_invocable_v<Fields&, const char*, decltype(v)&>)
        f(name, v);
      else
        f.unreadable(name);
    });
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
