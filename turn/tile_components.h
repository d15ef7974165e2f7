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
  template <class Self, class Visitor>
  static void visitFields(Self& c, Visitor&& v) {
    constexpr unsigned S = rt::kScene | rt::kDump;
    v("lit", c.lit, S | rt::kKey);
    v("liton", c.liton, S);
    v("litoff", c.litoff, S);
  }
};

class IceScript : public rt::ComponentOf<IceScript> {
 public:
  static constexpr const char* kTypeName = "IceScript";
  int icecount = 0;
  std::vector<rt::SpriteRef> icesprites;  // index 1, 2, 3: crack levels
  void updateice(rt::World& w, rt::ObjectId self);
  void seticesprite(rt::World& w, rt::ObjectId self, int i);
  template <class Self, class Visitor>
  static void visitFields(Self& c, Visitor&& v) {
    constexpr unsigned S = rt::kScene | rt::kDump;
    v("icecount", c.icecount, S | rt::kKey);
    v("icesprites", c.icesprites, S);
  }
};

class BlockSpace : public rt::ComponentOf<BlockSpace> {
 public:
  static constexpr const char* kTypeName = "BlockSpace";
  rt::SpriteRef blockon, blockoff;
  int buttontype = 1;  // 1 floor switch, 2 blast switch
  void ToggleBlock(rt::World& w, rt::ObjectId self);
  template <class Self, class Visitor>
  static void visitFields(Self& c, Visitor&& v) {
    constexpr unsigned S = rt::kScene | rt::kDump;
    v("blockon", c.blockon, S);
    v("blockoff", c.blockoff, S);
    v("buttontype", c.buttontype, S);
  }
};

class WallSpace : public rt::ComponentOf<WallSpace> {
 public:
  static constexpr const char* kTypeName = "WallSpace";
  bool open = false;
  rt::SpriteRef wallon, walloff;
  void ToggleBlock(rt::World& w, rt::ObjectId self);
  // `open` only follows the switches: no rule reads it (the walls' own objects are the rule).
  template <class Self, class Visitor>
  static void visitFields(Self& c, Visitor&& v) {
    constexpr unsigned S = rt::kScene | rt::kDump;
    v("open", c.open, S);
    v("wallon", c.wallon, S);
    v("walloff", c.walloff, S);
  }
};

class chestscript : public rt::ComponentOf<chestscript> {
 public:
  static constexpr const char* kTypeName = "chestscript";
  int chestint = 1;  // the treasure it holds
  template <class Self, class Visitor>
  static void visitFields(Self& c, Visitor&& v) {
    v("chestint", c.chestint, rt::kScene | rt::kDump);
  }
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
  // The sensors as Up1 .. Up6, Right1 .. Left6; `spaces` is written before each slide reads it.
  template <class Self, class Visitor>
  static void visitFields(Self& c, Visitor&& v) {
    static constexpr const char* kNames[4][6] = {
        {"Up1", "Up2", "Up3", "Up4", "Up5", "Up6"},
        {"Right1", "Right2", "Right3", "Right4", "Right5", "Right6"},
        {"Down1", "Down2", "Down3", "Down4", "Down5", "Down6"},
        {"Left1", "Left2", "Left3", "Left4", "Left5", "Left6"}};
    const auto rows = std::array{&c.Up, &c.Right, &c.Down, &c.Left};
    for (int r = 0; r < 4; ++r)
      for (int n = 0; n < 6; ++n) v(kNames[r][n], (*rows[r])[n], rt::kScene | rt::kDump);
    v("spaces", c.spaces, rt::kDump);
  }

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
  template <class Self, class Visitor>
  static void visitFields(Self& c, Visitor&& v) {
    v("emitting", c.emitting, rt::kDump);
    v("last", c.last, 0);
    v("hasLast", c.hasLast, 0);
    v("Streak", c.Streak, rt::kScene);
  }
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
  template <class Self, class Visitor>
  static void visitFields(Self& c, Visitor&& v) {
    v("frames", c.frames, rt::kScene);
    v("interval", c.interval, rt::kScene | rt::kDump);
  }
};

// A burst of light that grows and fades where something happened (a teleport, cracking ice).
void sparkle(rt::World& w, rt::Vec3 at, rt::Color tint);

}  // namespace game
