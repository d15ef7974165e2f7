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
  // Keeps references to the JSON and to `refs`, so both must outlive this object. A value that is
  // not an object is reported once here; has() then answers false for every name and the fields
  // keep their defaults.
  Fields(const Json& j, SceneRefs& refs, std::string where)
      : j_(j), refs_(refs), where_(std::move(where)) {
    if (!j_.is_object()) refs_.fail(where_ + ": expected {field: value}");
  }
  // The check for unknown names runs when the object goes out of scope, so every field must have
  // been asked for by then. It stays silent for a value that is not an object, which the
  // constructor has already reported.
  ~Fields() {
    if (!j_.is_object()) return;
    for (auto it = j_.begin(); it != j_.end(); ++it)
      if (!used_.count(it.key())) refs_.fail(where_ + "." + it.key() + ": unknown field");
  }

  void operator()(const char* k, bool& v) { num(k, v, &Json::is_boolean); }
  // Accepts 3 but refuses 3.0, which JSON reads as a floating-point number; a float field takes
  // both.
  void operator()(const char* k, int& v) { num(k, v, &Json::is_number_integer); }
  void operator()(const char* k, float& v) { num(k, v, &Json::is_number); }
  void operator()(const char* k, std::string& v) { num(k, v, &Json::is_string); }
  void operator()(const char* k, rt::ObjectId& v) {
    // As with the other kinds, an absent field leaves `v` at the component's own default.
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
    // Called only to mark the name as used, so that the destructor does not add an unknown field
    // error. The failure itself comes whether or not the JSON sets the field.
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
    // An absent field and one of the wrong kind both leave the name empty; the second has already
    // been reported by num().
    if (name.empty()) return;
    f.op = rt::Operation::named<C>(name);
    if (!f.op)
      refs_.fail(where_ + "." + k + ": \"" + C::kTypeName + "\" has no operation \"" + name + "\"");
  }
  template <class V>
  void operator()(const char* k, rt::Counted<V> c) {
    (*this)(k, c.items);
  }
  void operator()(const char* k, rt::Material& m) { material(k, m); }
  void operator()(const char* k, rt::Align& a) {
    std::string s;
    num(k, s, &Json::is_string);
    if (s == "left")
      a = rt::Align::Left;
    else if (s == "right")
      a = rt::Align::Right;
    else if (s == "center")
      a = rt::Align::Center;
    else if (!s.empty())
      refs_.fail(where_ + "." + k + ": expected \"left\", \"center\" or \"right\"");
  }
  // An operation of the class operationsOf names (a button's "component").
  void operator()(const char* k, rt::Operation& op) {
    // operationsOf must be settled before this is called. An absent field returns quietly and is
    // left to the caller, while one that is present but empty goes on to the lookup.
    std::string name;
    num(k, name, &Json::is_string);
    if (!has(k)) return;
    op = operationNamed(operationsOf, name);
    if (!op)
      refs_.fail(where_ + "." + k + ": \"" + operationsOf + "\" has no operation \"" + name + "\"");
  }
  // The class a button's operation is looked up in when the scene file gives no "component".
  std::string operationsOf = "GameScript";
  // "white" selects FlashWhite and any other non-empty word Normal; an absent or empty one leaves
  // `m` as it was.
  void material(const char* k, rt::Material& m) {
    std::string s;
    num(k, s, &Json::is_string);
    if (!s.empty()) m = s == "white" ? rt::Material::FlashWhite : rt::Material::Normal;
  }

 private:
  // Records the name before looking for it: asking is what makes a field known, even when the JSON
  // lacks it.
  bool has(const char* k) {
    used_.insert(k);
    return j_.is_object() && j_.contains(k);
  }
  // `ok` is the JSON kind test that fits T. It runs before get<T>(), so a mismatch becomes a
  // message with its place instead of an exception or a silent conversion.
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

// A class's fields that scene files may set, from its field list (runtime/fields.h); a class
// without a list takes none.
template <class T>
void read(T& c, Fields& f) {
  // The class's list calls the lambda once per field with its name, a reference to the member and
  // its use flags. The type tests are made at compile time, so each field's code contains only
  // calls that fit its type.
  if constexpr (rt::HasFieldList<T>)
    T::visitFields(c, [&](const char* name, auto&& v, unsigned use) {
      // A field without the scene flag is skipped without being marked as used, so a file that
      // sets it gets the unknown field error.
      if (!(use & rt::kScene)) return;
      // The type alone cannot tell clip lists from other integer lists, so the flag decides. An
      // integer list without it matches no reader and ends in unreadable().
      if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::vector<int>>)
        if (use & rt::kClips) return f.clips(name, v);
      if constexpr (std::is_invocable_v<Fields&, const char*, decltype(v)&>)
        f(name, v);
      else
        f.unreadable(name);
    });
}

}  // namespace

void readFields(const Json& j, rt::Label& c, SceneRefs& refs, const std::string& where) {
  Fields f(j, refs, where);
  read(c, f);
}

void readFields(const Json& j, rt::Button& c, SceneRefs& refs, const std::string& where) {
  Fields f(j, refs, where);
  // Must come before read(): the lookup of "op" uses the class named here.
  f("component", f.operationsOf);
  read(c, f);
  // A button must have an operation. The complaint is added only when nothing else has failed, so
  // that it does not follow from an error already recorded.
  if (!c.op && refs.error().empty())
    refs.fail(where + ".op: \"" + f.operationsOf + "\" has no operation \"\"");
}

void readFields(const Json& j, rt::ScrollView& c, SceneRefs& refs, const std::string& where) {
  Fields f(j, refs, where);
  read(c, f);
}

namespace {

template <class T>
std::unique_ptr<rt::Component> make(const Json& j, SceneRefs& refs, const std::string& where) {
  auto c = std::make_unique<T>();
  {
    // The inner block ends the reader's life before the return, so its unknown field check has run
    // when the component is handed back.
    Fields f(j, refs, where);
    read(*c, f);
  }
  return c;
}

}  // namespace

namespace {

// Plain function pointers let one constant table cover classes that share no constructor or
// operation type.
struct ComponentClass {
  const char* name;
  std::unique_ptr<rt::Component> (*make)(const Json&, SceneRefs&, const std::string&);
  rt::Operation (*operation)(std::string_view);  // by name; null for a class without any
};

// Tells at compile time whether a class has operations by looking for a nested Op type.
template <class T>
constexpr ComponentClass entry() {
  if constexpr (requires { typename T::Op; })
    return {T::kTypeName, &make<T>, &rt::Operation::named<T>};
  else
    return {T::kTypeName, &make<T>, nullptr};
}

// A class can be used in scene files only if it is listed here, under its own kTypeName; otherwise
// makeComponent reports it as unknown.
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

// Null only for an unknown type. Bad fields still yield a component, so the caller must look at
// the error in `refs` and not just at the pointer.
std::unique_ptr<rt::Component> makeComponent(const std::string& type, const Json& fields,
                                             SceneRefs& refs, const std::string& where) {
  if (const ComponentClass* c = componentClass(type)) return c->make(fields, refs, where);
  refs.fail(where + ": unknown component \"" + type + "\"");
  return nullptr;
}

// An unknown class and one without operations both give an empty Operation, which callers test as
// false.
rt::Operation operationNamed(std::string_view type, std::string_view op) {
  const ComponentClass* c = componentClass(type);
  return c && c->operation ? c->operation(op) : rt::Operation{};
}

}  // namespace game
