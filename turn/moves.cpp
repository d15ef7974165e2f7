// A move request and the timing of the turn: step, bump (strike, push, open) or nothing.
#include <cmath>

#include "board/game_script.h"
#include "enemies/enemy_script.h"
#include "enemies/sensors.h"
#include "turn/turn.h"

namespace game {

namespace {

// Turns a direction into one of three outcomes held in g.bounce: 2 is a step, 1 a bump that ends
// back on her own cell, 3 nothing at all. The four Go functions hand request their sensors and
// axis; it senses the next cell, acts on what is there, starts the tweens and queues the rest of
// the turn as delayed operations. PlayerIdle then runs the monsters' move, and BallCanMove sets
// canmove again, which request had cleared. playercanmove is what opens a board to play.
constexpr int kStrikePulseMs = 25;  // the phone's vibration at a strike

// What differs between the four directions. The sensors are member pointers, so request reads the
// ids g holds at the time of the call.
struct Request {
  int direction;
  rt::ObjectId GameScript::*neighbour;
  rt::ObjectId GameScript::*landing;
  rt::Vec3 axis;
  int facing;  // 0 unchanged, 1 not mirrored, -1 mirrored
};

void request(GameScript& g, rt::World& w, rt::ObjectId self, const Request& q) {
  rt::SceneObject* me = w.get(self);
  if (!me) return;
  // Snap to whole cells: removes drift left by tweens and jumps; also the bump's return point.
  rt::Vec3 home{std::round(me->position.x), std::round(me->position.y), 0};
  me->position = home;
  // Stands unless a case below changes it; takeSwipe reads 3 afterwards and drops its snapshot, so
  // a refused move leaves nothing to undo.
  g.bounce = 3;
  g.direction = q.direction;

  rt::ObjectId nId = g.*q.neighbour;
  CanMove n = senseCell(w, nId);
  RockCanStart r = senseRockCell(w, g.*q.landing);
  if (n.jar) {
    g.bounce = 1;
    g.FocusObject = n.FocusJar;
    OpenJar(g, w, self);
  } else if (n.chest) {
    g.bounce = 1;
    g.FocusObject = w.findWithTag("Chest");
    OpenChest(g, w, self);
  } else if (r.clearpath && r.clearwall && !r.ball && n.ball) {
    g.bounce = 1;
    MoveRock(g, w, self, n.FocusRock);
  }
  // Tested apart from the chain above: a monster sharing the cell is struck too, and a bump
  // already chosen can't become a step.
  if (n.enemy) {
    g.bounce = 1;
    strike(g, w, n.CurrentEnemy);
    // n is a copy, so the flag has to be cleared on the sensor's own component.
    if (CanMove* stored = w.component<CanMove>(nId)) stored->enemy = false;
  } else if (n.walkable() && g.bounce != 1) {
    g.bounce = 2;
  }

  auto face = [&] {
    if (q.facing != 0)
      if (rt::SceneObject* o = w.get(self)) o->flipX = q.facing < 0;
  };
  if (g.bounce == 2) {
    w.moveBy(self, q.axis, g.ballspeed);
    face();
    playermoved(g, w, self);
    g.canmove = false;
    w.invoke(self, GameScript::Op::PlayerIdle, g.ballspeed);
    w.invoke(self, GameScript::Op::BallCanMove, g.ballspeed + 0.1f);
  } else if (g.bounce == 1) {
    // With ballspeed 0.4 she is 0.9 of a cell out at 0.2 and home at 0.4; attacking ends at 0.3
    // and canmove returns at 0.5.
    w.moveBy(self, q.axis * 0.9f, g.ballspeed / 2);
    w.moveTo(self, home, g.ballspeed / 2, {.delay = g.ballspeed / 2});
    face();
    g.attacking = true;
    w.invoke(self, GameScript::Op::attackoff, g.ballspeed / 2 + 0.1f);
    playermoved(g, w, self);
    g.canmove = false;
    w.invoke(self, GameScript::Op::PlayerIdle, g.ballspeed + 0.1f);
    w.invoke(self, GameScript::Op::BallCanMove, g.ballspeed + 0.1f);
  }
}

}  // namespace

void GoNorth(GameScript& g, rt::World& w, rt::ObjectId self) {
  request(g, w, self, {1, &GameScript::North, &GameScript::RockNorth, {0, 1, 0}, 0});
}
void GoEast(GameScript& g, rt::World& w, rt::ObjectId self) {
  request(g, w, self, {2, &GameScript::East, &GameScript::RockEast, {1, 0, 0}, 1});
}
void GoSouth(GameScript& g, rt::World& w, rt::ObjectId self) {
  request(g, w, self, {3, &GameScript::South, &GameScript::RockSouth, {0, -1, 0}, 0});
}
void GoWest(GameScript& g, rt::World& w, rt::ObjectId self) {
  request(g, w, self, {4, &GameScript::West, &GameScript::RockWest, {-1, 0, 0}, -1});
}

void strike(GameScript& g, rt::World& w, rt::ObjectId monster) {
  EnemyScript* m = w.component<EnemyScript>(monster);
  if (m) {
    m->dyingdirection = g.direction;
    m->dying = true;
    const int sprite = monsterKind(m->enemytype).struckSprite;
    if (sprite >= 0) w.setSprite(monster, g.wallsprite(sprite));
  }
  g.playclip(w, Sfx::Bump);
  w.pulse(kStrikePulseMs);
}

// Steps and bumps both come through here, so each costs one move.
void playermoved(GameScript& g, rt::World& w, rt::ObjectId self) {
  --g.movesRemaining;
  playermovedanimation(g, w, self);
  w.setSprite(self, g.wallsprite(g.challenge ? 50 : 17));
  g.run(w, self, GameScript::Op::bulletmoved, {});
}

void PlayerIdle(GameScript& g, rt::World& w, rt::ObjectId self) {
  w.setSprite(self, g.wallsprite(g.challenge ? 49 : 16));
  g.run(w, self, GameScript::Op::EnemyMove, {});
}

void BallCanMove(GameScript& g, rt::World& w, rt::ObjectId self) {
  // Spikes that are up under her hurt only now, at the end of the turn, before the next move is
  // let in.
  for (rt::ObjectId m : w.findAllWithTag("Enemy")) {
    const EnemyScript* e = w.component<EnemyScript>(m);
    if (e && e->spikeUp && w.touching(m, self)) g.run(w, self, GameScript::Op::PlayerHit, {});
  }
  g.canmove = true;
}

void attackoff(GameScript& g, rt::World&, rt::ObjectId) {
  g.attacking = false;
}

void playermovedanimation(GameScript& g, rt::World& w, rt::ObjectId self) {
  w.fadeTo(g.views.BallTitle, 0.5f, 0.1f);
  w.fadeTo(g.views.BallTitleShadow, 0.5f, 0.1f);
  w.invoke(self, GameScript::Op::updatemovenumber, 0.2f);
}

// Runs 0.2 after the fade began, once the labels are dim, and shows the count as it is by then.
void updatemovenumber(GameScript& g, rt::World& w, rt::ObjectId) {
  std::string n = std::to_string(g.movesRemaining);
  for (rt::ObjectId l : {g.views.BallTitle, g.views.BallTitleShadow, g.views.BallTitleShadow2}) {
    g.setLabel(w, l, n);
    w.fadeTo(l, 1, 0.2f);
  }
  w.fadeTo(g.views.LevelText, 1, 0.2f);
}

void playercanmove(GameScript& g, rt::World& w, rt::ObjectId self) {
  // Two builds were asked for (a restart during a win's gap): this board waits for the last.
  if (g.rebuildPending(w, self)) return;
  // The sensors start empty before levelstart lets heroineTriggerEnter act on contacts.
  for (rt::ObjectId s : {g.North, g.East, g.South, g.West})
    if (CanMove* c = w.component<CanMove>(s)) c->clear();
  g.levelstart = true;
  firstStepsLive(g, w, self);
}

}  // namespace game
