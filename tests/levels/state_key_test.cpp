// The solver's state key is written from the components' field lists: every field a list marks
// as play state reaches it, on a board that holds every kind of piece.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <type_traits>

#include "../game/scenario.h"
#include "board/colorbg.h"
#include "board/fader.h"
#include "board/game_script.h"
#include "board/swipe_detector.h"
#include "enemies/enemy_script.h"
#include "enemies/sensors.h"
#include "progress/level_maker.h"
#include "progress/menu_components.h"
#include "runtime/ui.h"
#include "shell/loadgame.h"
#include "shell/logoanimation.h"
#include "sound/audioscript.h"
#include "sound/soundeffects.h"
#include "tools/solver/playthrough.h"
#include "turn/tile_components.h"

namespace {

// A change the key must see; false for a kind of field this test cannot change.
template <class T>
bool nudge(T& v) {
  if constexpr (std::is_same_v<T, bool>)
    v = !v;
  else if constexpr (std::is_arithmetic_v<T>)
    v += 1;
  else if constexpr (requires { v[0] = !v[0]; })
    v[0] = !v[0];  // a set of flags
  else
    return false;
  return true;
}

// Changes each play-state field of every component of class C in turn, and expects the key to
// change with it; notes each field met as "Class.field".
template <class C>
void everyKeyFieldChangesTheKey(rt::World& w, std::set<std::string>& met) {
  if constexpr (rt::HasFieldList<C>) {
    const std::string before = levels::stateText(w);
    for (rt::ObjectId id : w.objects()) {
      C* c = w.component<C>(id);
      if (!c) continue;
      C::visitFields(*c, [&](const char* name, auto&& v, unsigned use) {
        if constexpr (std::is_lvalue_reference_v<decltype(v)>) {
          if (!(use & rt::kKey)) return;
          const auto kept = v;
          ASSERT_TRUE(nudge(v)) << C::kTypeName << "." << name;
          EXPECT_NE(levels::stateText(w), before)
              << C::kTypeName << "." << name << " on " << w.get(id)->name;
          v = kept;
          met.insert(std::string(C::kTypeName) + "." + name);
        }
      });
    }
    EXPECT_EQ(levels::stateText(w), before) << C::kTypeName;
  }
}

template <class... C>
std::set<std::string> checkClasses(rt::World& w, std::set<std::string>& classes) {
  std::set<std::string> met;
  (everyKeyFieldChangesTheKey<C>(w, met), ...);
  (classes.insert(C::kTypeName), ...);
  return met;
}

TEST(StateKey, EveryPlayStateFieldOfEveryPieceChangesTheKey) {
  // A walker, a chaser, spikes, a cannon, a torch, ice, a rock, a jar, water, a switch and its
  // wall, a chest.
  const std::string board =
      scenario::levelText(15, 30,
                          {"0 0 0 0 2 0 0 0 0", "0 13 1 1 1 1 20 1 0", "0 4 27 12 1 30 1 17 0",
                           "0 1 11 1 1 7 10 1 0", "0 22 1 1 3 1 31 1 0", "0 1 1 1 1 1 1 1 0"});
  rt::World w(scenario::assetsWithLevels(board), 1);
  std::string error;
  ASSERT_TRUE(levels::startLevel(w, 15, false, error)) << error;

  std::set<std::string> classes;
  const std::set<std::string> met =
      checkClasses<game::GameScript, game::EnemyScript, game::CanMove, game::RockCanStart,
                   game::RockSpaces, game::LightSpace, game::IceScript, game::BlockSpace,
                   game::WallSpace, game::chestscript, game::SwipeDetector, game::SwipeLogger,
                   game::soundeffects, game::audioscript, game::colorbg, game::logoanimation,
                   game::loadgame, game::RockTrail, game::Fader, game::TorchFlame,
                   game::ButtonSelectionController, game::LevelButton, game::LevelList,
                   game::Bonjour, game::SelectionRing, game::LevelMaker, game::MakerButton,
                   rt::Label, rt::Button, rt::ScrollView>(w, classes);
  // Every class on the board was checked: one that is not named above fails here.
  for (rt::ObjectId id : w.objects())
    for (const auto& c : w.get(id)->components)
      EXPECT_TRUE(classes.count(c->typeName())) << c->typeName() << " is not checked";
  // The walker keeps its heading and what it sensed; the chaser's are not play state.
  for (const char* field :
       {"EnemyScript.direction", "EnemyScript.enemytype", "EnemyScript.movecount",
        "EnemyScript.canmove", "EnemyScript.spikeUp", "LightSpace.lit", "IceScript.icecount",
        "GameScript.teleporting", "GameScript.menushowing", "GameScript.winbool",
        "GameScript.playerdead"})
    EXPECT_TRUE(met.count(field)) << field;
}

}  // namespace
