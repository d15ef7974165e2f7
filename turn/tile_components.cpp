// Torches, ice, switches, switch walls and rocks: the operations their rules call.
#include "turn/tile_components.h"

#include <cstring>

#include "board/game_script.h"
#include "enemies/sensors.h"

namespace game {

void LightSpace::ToggleLight(rt::World& w, rt::ObjectId self) {
  lit = !lit;
  w.setSprite(self, lit ? liton : litoff);
}

void IceScript::updateice(rt::World& w, rt::ObjectId self) {
  ++icecount;
  seticesprite(w, self, icecount);
}

void IceScript::seticesprite(rt::World& w, rt::ObjectId self, int i) {
  int index = i == 1 ? 1 : i == 2 ? 2 : (i == 3 || i == 4) ? 3 : -1;
  if (index < 0 || index >= static_cast<int>(icesprites.size())) return;
  w.setSprite(self, icesprites[index]);
}

void BlockSpace::ToggleBlock(rt::World& w, rt::ObjectId self) {
  w.setSprite(self, blockoff);
  if (buttontype == 1)
    for (rt::ObjectId wall : w.findAllWithTag("Block1Wall"))
      if (WallSpace* s = w.component<WallSpace>(wall)) s->ToggleBlock(w, wall);
}

void WallSpace::ToggleBlock(rt::World&, rt::ObjectId) {
  open = !open;
}

// ---- rocks

void RockSpaces::slide(rt::World& w, rt::ObjectId self, const std::array<rt::ObjectId, 6>& sensors,
                       rt::Vec3 step) {
  for (int n = 0; n < 6; ++n) {
    if (!senseRockCell(w, sensors[n]).openToRock()) break;
    spaces = n + 1;
  }
  w.moveBy(self, step * static_cast<float>(spaces), spaces * 0.5f);
}

void RockSpaces::GetUpSpaces(rt::World& w, rt::ObjectId self) {
  slide(w, self, Up, {0, 1, 0});
}
void RockSpaces::GetRightSpaces(rt::World& w, rt::ObjectId self) {
  slide(w, self, Right, {1, 0, 0});
}
void RockSpaces::GetDownSpaces(rt::World& w, rt::ObjectId self) {
  slide(w, self, Down, {0, -1, 0});
}
void RockSpaces::GetLeftSpaces(rt::World& w, rt::ObjectId self) {
  slide(w, self, Left, {-1, 0, 0});
}

void RockSpaces::onTriggerStay(rt::World& w, rt::ObjectId self, rt::ObjectId other) {
  const rt::SceneObject* o = w.get(other);
  if (!o || o->tag != "Water") return;
  if (RockTrail* t = w.component<RockTrail>(self)) t->emitting = false;
  w.moveBy(self, {-1000, 0, 0}, 0);
  w.moveBy(other, {-2000, 0, 0}, 0);
  if (const GameScript* g = w.component<GameScript>(w.find("Player"))) g->playclip(w, Sfx::Splash);
}

bool RockTrail::idle(const rt::World& w, rt::ObjectId self) const {
  // Still where it was last frame (to the bit): nothing to draw and nothing to note.
  const rt::Vec3 p = w.worldPosition(self);
  return hasLast && std::memcmp(&p, &last, sizeof p) == 0;
}

void RockTrail::update(rt::World& w, rt::ObjectId self, float) {
  rt::Vec3 p = w.worldPosition(self);
  if (emitting && hasLast && !Streak.empty()) {
    rt::Vec3 d = p - last;
    if (std::abs(d.x) + std::abs(d.y) > 0.05f) {
      w.instantiate(Streak, last);  // the piece fades and removes itself (Fader)
    }
  }
  last = p;
  hasLast = true;
}

}  // namespace game

namespace game {

const rt::SpriteRef* TorchFlame::frameDue(const rt::World& r, rt::ObjectId self) const {
  // Read through a const world: a torch whose flame stays as it is is not written to, so copies
  // of the world go on sharing it.
  const LightSpace* l = r.component<LightSpace>(self);
  if (!l || !l->lit || frames.empty() || interval <= 0) return nullptr;
  // The frame follows the clock, so every copy of the world shows the same flame.
  auto n = static_cast<std::size_t>(r.sceneTime() / interval) % frames.size();
  return r.get(self)->sprite == frames[n] ? nullptr : &frames[n];
}

void TorchFlame::update(rt::World& w, rt::ObjectId self, float) {
  if (const rt::SpriteRef* due = frameDue(w, self)) w.setSprite(self, *due);
}

void sparkle(rt::World& w, rt::Vec3 at, rt::Color tint) {
  rt::ObjectId s = w.instantiate("Sparkle", at);
  if (rt::SceneObject* o = w.get(s)) o->color = {tint.r, tint.g, tint.b, o->color.a};
  w.scaleTo(s, {3.5f, 3.5f, 0}, 0.35f);
}

}  // namespace game
