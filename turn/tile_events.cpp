// What the heroine's body reaches sets off: the exit, torches, ice, switches, teleports, and a
// monster she runs into. Also the exit's open and closed states and the teleport jump.
#include "board/fader.h"
#include "board/game_script.h"
#include "board/progress_keys.h"
#include "enemies/enemy_script.h"
#include "turn/tile_components.h"
#include "turn/turn.h"

namespace game {

namespace {
bool anyTorchOut(const rt::World& w) {
  for (rt::ObjectId t : w.findAllWithTag("Light")) {
    const LightSpace* l = w.component<LightSpace>(t);
    if (l && !l->lit) return true;
  }
  return false;
}
}  // namespace

void heroineTriggerEnter(GameScript& g, rt::World& w, rt::ObjectId self, rt::ObjectId other) {
  if (!g.levelstart) return;
  rt::SceneObject* o = w.get(other);
  if (!o) return;
  auto outOfMoves = [&] {
    w.setActive(g.views.GameOverText, false);
    w.setActive(g.views.OutOfMovesText, true);
    w.invoke(self, GameScript::Op::GameOver, 0.2f);
  };
  if (o->tag == "Goal") {
    if (anyTorchOut(w)) {
      if (g.movesRemaining == 0) outOfMoves();
      return;
    }
    // Stepping off the exit and back while the win is under way wins nothing more: a second
    // WinGame would count the win twice and skip a level.
    if (g.winbool) return;
    g.winbool = true;
    // A watched solution wins nothing: no mark is cleared and no win counted.
    if (g.watching) {
      w.invoke(self, GameScript::Op::WatchDone, 0.2f);
      return;
    }
    w.settings().set(skipKey(g.challenge, g.LevelNumber - 1), 0);
    w.invoke(self, GameScript::Op::WinGame, 0.2f);
  } else if (g.movesRemaining == 0) {
    outOfMoves();
  }
  o = w.get(other);
  if (!o) return;
  const std::string tag = o->tag;
  if (tag == "Light") {
    if (LightSpace* l = w.component<LightSpace>(other)) l->ToggleLight(w, other);
    if (anyTorchOut(w)) {
      closegoal(g, w, self);
      g.playclip(w, Sfx::TorchStillDark);
      return;
    }
    opengoal(g, w, self);
  } else if (tag == "Ice") {
    IceScript* ice = w.component<IceScript>(other);
    if (ice && ice->icecount > 2) {
      g.run(w, self, GameScript::Op::PlayerHit2, {});
      GameScript::moveOffBoard(w, other);
      return;
    }
    w.shake(other, {0.1f, 0.1f}, 0.3f);
    if (ice) ice->updateice(w, other);
    sparkle(w, w.worldPosition(other), rt::rgb255(194, 195, 199));
    g.playclip(w, Sfx::IceCracks);
  } else if (tag == "Block1") {
    const BlockSpace* b = w.component<BlockSpace>(other);
    if (b && b->buttontype == 2) {
      blast(g, w, self);
    } else {
      g.playclip(w, Sfx::SwitchOpensWalls);
      for (rt::ObjectId wall : w.findAllWithTag("Block1Wall")) {
        w.shake(wall, {0.1f, 0.1f}, 0.3f);
        w.setSprite(wall, g.wallsprite(22));
        FlashWhite(w, 0.35f, wall);
        GameScript::moveOffBoard(w, wall, 0.4f);
      }
    }
  } else if (tag == "Teleport1" || tag == "Teleport2") {
    if (!g.teleporting)
      w.invoke(self, tag == "Teleport1" ? GameScript::Op::TeleportTo2 : GameScript::Op::TeleportTo1,
               0.2f);
    g.teleporting = true;
  } else if (tag == "Enemy") {
    const EnemyScript* e = w.component<EnemyScript>(other);
    if (monsterKind(e ? e->enemytype : 0).goesWhenMet) {
      // Both sides of a contact must hear of it. The physics step tells the lower id first; when
      // that is her, the monster would be gone before its own rule (a hit on her) could run.
      if (e && self < other) w.component<EnemyScript>(other)->onTriggerEnter(w, other, self);
      if (w.alive(other)) w.destroy(other);
    }
  }
}

void blast(GameScript& g, rt::World& w, rt::ObjectId self) {
  w.shake(w.camera().object, {0.15f, 0.15f}, 0.2f);
  g.playclip(w, Sfx::Crash);
  // The explosions' scatter only looks different: it draws from the cosmetic stream.
  auto burst = [&](rt::Vec3 at) {
    for (int k = 0; k < 3; ++k) {
      rt::Vec3 p{at.x + w.cosmeticRandom().range(-0.75f, 0.75f),
                 at.y + w.cosmeticRandom().range(-0.75f, 0.75f), 0};
      rt::ObjectId e = w.instantiate(g.Explosion, p);
      w.invoke(e, Fader::Op::expire, 0.5f);
    }
  };
  for (rt::ObjectId m : w.findAllWithTag("Enemy")) {
    burst(w.worldPosition(m));
    w.destroy(m);
  }
  for (const char* tag : {"Block1Wall", "Jar", "Rock"})
    for (rt::ObjectId id : w.findAllWithTag(tag)) {
      rt::Vec3 at = w.worldPosition(id);
      GameScript::moveOffBoard(w, id);
      burst(at);
    }
  g.colorred(w);
  (void)self;
}

void closegoal(GameScript& g, rt::World& w, rt::ObjectId) {
  rt::ObjectId goal = g.goalObject(w);
  rt::SceneObject* o = w.get(goal);
  if (!o) return;
  o->tag = "BlockWall";
  const int sprites[] = {-1, 18, 19, 21, 20};
  if (g.goaldirection >= 1 && g.goaldirection <= 4)
    w.setSprite(goal, g.wallsprite(sprites[g.goaldirection]));
}

void opengoal(GameScript& g, rt::World& w, rt::ObjectId) {
  rt::ObjectId goal = g.goalObject(w);
  rt::SceneObject* o = w.get(goal);
  if (!o) return;
  o->tag = "Goal";
  g.playclip(w, Sfx::ExitOpens);
  const int sprites[] = {-1, 12, 14, 13, 15};
  if (g.goaldirection >= 1 && g.goaldirection <= 4)
    w.setSprite(goal, g.wallsprite(sprites[g.goaldirection]));
}

namespace {
void jump(rt::World& w, rt::ObjectId self, const char* padTag) {
  rt::ObjectId pad = w.findWithTag(padTag);
  if (!pad) return;
  sparkle(w, w.worldPosition(self), rt::rgb255(41, 173, 255));
  w.setWorldPosition(self, w.worldPosition(pad));
  sparkle(w, w.worldPosition(pad), rt::rgb255(41, 173, 255));
}
}  // namespace

void TeleportTo2(GameScript& g, rt::World& w, rt::ObjectId self) {
  g.playclip(w, Sfx::Teleport);
  jump(w, self, "Teleport2");
  w.invoke(self, GameScript::Op::TeleportDone, 0.2f);
}

void TeleportTo1(GameScript& g, rt::World& w, rt::ObjectId self) {
  g.playclip(w, Sfx::Teleport);
  jump(w, self, "Teleport1");
  w.invoke(self, GameScript::Op::TeleportDone, 0.2f);
}

void TeleportDone(GameScript& g, rt::World&, rt::ObjectId) {
  g.teleporting = false;
}

}  // namespace game
