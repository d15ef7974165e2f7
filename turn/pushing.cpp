// Pushing rocks, breaking jars, opening the chest, and the flash sequences they end with.
#include "board/colorbg.h"
#include "board/game_script.h"
#include "turn/tile_components.h"
#include "turn/turn.h"

namespace game {

// Carries out what a bump sets off: a rock slides, a jar breaks, a chest opens the exit and then
// shows its treasure. request picks the case and sets g.direction or g.FocusObject first, since
// these functions read them. Visual changes start at once, and the flashes finish later through
// sequences run on the Player.
void MoveRock(GameScript& g, rt::World& w, rt::ObjectId self, rt::ObjectId rock) {
  flashWhiteNow(g, w, rock, 24);
  BallFlashWhite(w, 0.08f, rock);
  RockSpaces* s = w.component<RockSpaces>(rock);
  if (s) {
    switch (g.direction) {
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
  g.canmove = false;
}

void OpenJar(GameScript& g, rt::World& w, rt::ObjectId) {
  rt::ObjectId jar = g.FocusObject;
  // Retagged at once, so a blast, which looks jars up by tag, passes over this one.
  if (rt::SceneObject* o = w.get(jar)) o->tag = "Space";
  w.shake(jar, {0.1f, 0.1f}, 0.3f);
  w.setSprite(jar, g.wallsprite(26));
  FlashWhiteRound(w, 0.35f, jar);
  GameScript::moveOffBoard(w, jar, 0.4f);
  g.playclip(w, Sfx::Bump);
}

void OpenChest(GameScript& g, rt::World& w, rt::ObjectId self) {
  rt::ObjectId chest = g.FocusObject;
  // Closes the board during the 0.9 before ShowTreasure; a queued swipe is dropped meanwhile.
  g.menushowing = true;
  opengoal(g, w, self);
  w.scaleTo(chest, {2.1f, 2.1f, 2}, 0);
  w.shake(chest, {0.1f, 0.1f}, 0.3f);
  FlashWhite(w, 0.35f, chest);
  w.invoke(self, GameScript::Op::ShowTreasure, 0.9f);
  GameScript::moveOffBoard(w, chest, 0.4f);
  g.playclip(w, Sfx::ChestOpens);
}

void flashWhiteNow(const GameScript& g, rt::World& w, rt::ObjectId obj, int sprite) {
  // With calm flashes the sprite stays and the object only dims to 0.55, then is back to full by
  // 0.33.
  if (!calmFlashes(w)) {
    w.setSprite(obj, g.wallsprite(sprite));
    return;
  }
  w.fadeTo(obj, 0.55f, 0.08f, {.ease = rt::Ease::InOutSine});
  w.fadeTo(obj, 1, 0.25f, {.delay = 0.08f, .ease = rt::Ease::InOutSine});
}

// Each flash is a timed sequence of one wait and one step on the object it names.
void BallFlashWhite(rt::World& w, float delay, rt::ObjectId obj) {
  // Started on the Player because the step is a GameScript operation; obj travels along as its
  // argument.
  w.startSequence(w.find("Player"), {{delay, GameScript::Op::BallFlashWhiteStep}}, {obj, 0});
}
void FlashWhite(rt::World& w, float delay, rt::ObjectId obj) {
  w.startSequence(w.find("Player"), {{delay, GameScript::Op::FlashWhiteStep}}, {obj, 0});
}
void FlashWhiteRound(rt::World& w, float delay, rt::ObjectId obj) {
  w.startSequence(w.find("Player"), {{delay, GameScript::Op::FlashWhiteRoundStep}}, {obj, 0});
}

}  // namespace game
