// The small components of board tiles: torches, cracking ice, floor switches, switch walls,
// chests and the rock's slide sensors.
#pragma once

#include <array>

#include "runtime/world.h"

namespace game {

class LightSpace : public rt::ComponentOf<LightSpace> {
 public:
  static constexpr const char* kTypeName = "LightSpace";
  bool lit = false;
  rt::SpriteRef liton, litoff;
  void ToggleLight(rt::World& w, rt::ObjectId self);
  void fields(rt::FieldWriter& f) const override;
};

class IceScript : public rt::ComponentOf<IceScript> {
 public:
  static constexpr const char* kTypeName = "IceScript";
  int icecount = 0;
  std::vector<rt::SpriteRef> icesprites;  // index 1, 2, 3: crack levels
  void updateice(rt::World& w, rt::ObjectId self);
  void seticesprite(rt::World& w, rt::ObjectId self, int i);
  void fields(rt::FieldWriter& f) const override;
};

class BlockSpace : public rt::ComponentOf<BlockSpace> {
 public:
  static constexpr const char* kTypeName = "BlockSpace";
  rt::SpriteRef blockon, blockoff;
  int buttontype = 1;  // 1 floor switch, 2 blast switch
  void ToggleBlock(rt::World& w, rt::ObjectId self);
  void fields(rt::FieldWriter& f) const override;
};

class WallSpace : public rt::ComponentOf<WallSpace> {
 public:
  static constexpr const char* kTypeName = "WallSpace";
  bool open = false;
  rt::SpriteRef wallon, walloff;
  void ToggleBlock(rt::World& w, rt::ObjectId self);
  void fields(rt::FieldWriter& f) const override;
};

class chestscript : public rt::ComponentOf<chestscript> {
 public:
  static constexpr const char* kTypeName = "chestscript";
  int chestint = 1;
  void fields(rt::FieldWriter& f) const override { f.field("chestint", chestint); }
};

// On every rock: its landing sensors 1 to 6 cells away in each direction, and the length of its
// last slide.
class RockSpaces : public rt::ComponentOf<RockSpaces> {
 public:
  static constexpr const char* kTypeName = "RockSpaces";
  std::array<rt::ObjectId, 6> Up{}, Right{}, Down{}, Left{};
  int spaces = 0;
  void GetUpSpaces(rt::World& w, rt::ObjectId self);
  void GetRightSpaces(rt::World& w, rt::ObjectId self);
  void GetDownSpaces(rt::World& w, rt::ObjectId self);
  void GetLeftSpaces(rt::World& w, rt::ObjectId self);
  // Every physics step the rock overlaps a pool, it drops in and fills it.
  void onTriggerStay(rt::World& w, rt::ObjectId self, rt::ObjectId other) override;
  void onTriggerEnter(rt::World& w, rt::ObjectId self, rt::ObjectId other) override {
    onTriggerStay(w, self, other);
  }
  void remapIds(const std::function<rt::ObjectId(rt::ObjectId)>& map) override;
  void fields(rt::FieldWriter& f) const override;

 private:
  void slide(rt::World& w, rt::ObjectId self, const std::array<rt::ObjectId, 6>& sensors,
             rt::Vec3 step);
};

// The streak drawn behind a rock while it moves; switched off when the rock drops into water.
class RockTrail : public rt::ComponentOf<RockTrail> {
 public:
  static constexpr const char* kTypeName = "RockTrail";
  bool emitting = true;
  rt::Vec3 last{};
  bool hasLast = false;
  std::string Streak;  // template of one streak piece
  void update(rt::World& w, rt::ObjectId self, float dt) override;
  bool idle(const rt::World& w, rt::ObjectId self) const override;  // standing where it was
  void fields(rt::FieldWriter& f) const override { f.field("emitting", emitting); }
};

}  // namespace game

namespace game {

// The flame of a lit torch: while the torch on its object burns, its sprite runs through the
// flame frames. Only looks: LightSpace's `lit` and its own liton/litoff sprites stay the rule.
class TorchFlame : public rt::ComponentOf<TorchFlame> {
 public:
  static constexpr const char* kTypeName = "TorchFlame";
  std::vector<rt::SpriteRef> frames;
  float interval = 0.15f;
  void update(rt::World& w, rt::ObjectId self, float dt) override;
  bool idle(const rt::World& w, rt::ObjectId self) const override { return !frameDue(w, self); }
  // The flame frame the torch should show now, where it is not showing it already; else none.
  const rt::SpriteRef* frameDue(const rt::World& w, rt::ObjectId self) const;
  void fields(rt::FieldWriter& f) const override { f.field("interval", interval); }
};

// A burst of light that grows and fades where something happened (a teleport, cracking ice).
void sparkle(rt::World& w, rt::Vec3 at, rt::Color tint);

}  // namespace game
