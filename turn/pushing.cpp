// Pushing rocks, breaking jars, opening the chest, and the flash sequences they end with.
#include "board/colorbg.h"
#include "board/game_script.h"
#include "turn/tile_components.h"

namespace game {

void GameScript::MoveRock(rt::World& w, rt::ObjectId self, rt::ObjectId rock) {
  flashWhiteNow(w, rock, 24);
  BallFlashWhite(w, 0.08f, rock);
  RockSpaces* s = w.component<RockSpaces>(rock);
  if (s) {
    switch (direction) {
      case 1:
        s->GetUpSpaces(w, rock);
        break;
      case 2:
        s->GetRightSpaces(w, rock);
        break;
      case 3:
        s->GetDownSpaces(w, rock);
        break;
      case 4:
        s->GetLeftSpaces(w, rock);
        break;
      default:
        return;
    }
  }
  (void)self;
  canmove = false;
}

void GameScript::OpenJar(rt::World& w, rt::ObjectId) {
  rt::ObjectId jar = FocusObject;
  if (rt::SceneObject* o = w.get(jar)) o->tag = "Space";
  w.shake(jar, {0.1f, 0.1f}, 0.3f);
  w.setSprite(jar, wallsprite(26));
  FlashWhiteRound(w, 0.35f, jar);
  moveOffBoard(w, jar, 0.4f);
  playclip(w, Sfx::Bump);
}

void GameScript::OpenChest(rt::World& w, rt::ObjectId self) {
  rt::ObjectId chest = FocusObject;
  menushowing = true;
  opengoal(w, self);
  w.scaleTo(chest, {2.1f, 2.1f, 2}, 0);
  w.shake(chest, {0.1f, 0.1f}, 0.3f);
  FlashWhite(w, 0.35f, chest);
  w.invoke(self, Op::ShowTreasure, 0.9f);
  moveOffBoard(w, chest, 0.4f);
  playclip(w, Sfx::ChestOpens);
}

void GameScript::flashWhiteNow(rt::World& w, rt::ObjectId obj, int sprite) const {
  if (!calmFlashes(w)) {
    w.setSprite(obj, wallsprite(sprite));
    return;
  }
  w.fadeTo(obj, 0.55f, 0.08f, {.ease = rt::Ease::InOutSine});
  w.fadeTo(obj, 1, 0.25f, {.delay = 0.08f, .ease = rt::Ease::InOutSine});
}

// Each flash is a timed sequence of one wait and one step on the object it names.
void GameScript::BallFlashWhite(rt::World& w, float delay, rt::ObjectId obj) {
  w.startSequence(w.find("Player"), {{delay, Op::BallFlashWhiteStep}}, {obj, 0});
}
void GameScript::FlashWhite(rt::World& w, float delay, rt::ObjectId obj) {
  w.startSequence(w.find("Player"), {{delay, Op::FlashWhiteStep}}, {obj, 0});
}
void GameScript::FlashWhiteRound(rt::World& w, float delay, rt::ObjectId obj) {
  w.startSequence(w.find("Player"), {{delay, Op::FlashWhiteRoundStep}}, {obj, 0});
}

}  // namespace game
