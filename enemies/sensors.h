// Neighbour sensors. A sensor is a small child object of its owner that watches one cell; its
// flags say what that cell holds. They are answered as board queries: sense() looks at the
// objects on the watched cell at the moment of reading, which keeps every flag's meaning while
// staying exact and cheap for the solver's many copies of the world.
#pragma once

#include "runtime/world.h"

namespace game {

// The cell a point lies in, and whether an object stands on a cell: its body is enabled and
// active and its position is within half a cell of the cell's centre.
rt::Vec3 cellOf(rt::Vec3 p);
std::vector<rt::ObjectId> objectsOnCell(const rt::World& w, rt::Vec3 cell,
                                        rt::ObjectId except = {});

// The walker's neighbour sensor: the heroine has four, each monster eight.
class CanMove : public rt::ComponentOf<CanMove> {
 public:
  static constexpr const char* kTypeName = "CanMove";
  bool clearpath = false;
  bool clearwall = true;
  bool ball = false;
  bool enemy = false;
  bool ice = false;
  bool chest = false;
  bool jar = false;
  rt::ObjectId CurrentEnemy;
  rt::ObjectId FocusRock;
  rt::ObjectId FocusJar;

  // Reads the watched cell now: drops every flag, then raises those the cell's objects call for.
  void sense(const rt::World& w, rt::ObjectId self);
  // Drops every flag at once (the three references keep their last value).
  void clear();
  bool walkable() const { return clearpath && clearwall && !ball; }
  // What it read last, for the dump: the reading is made afresh each time it is asked.
  template <class Self, class Visitor>
  static void visitFields(Self& c, Visitor&& v) {
    constexpr unsigned D = rt::kDump;
    v("clearpath", c.clearpath, D);
    v("clearwall", c.clearwall, D);
    v("ball", c.ball, D);
    v("enemy", c.enemy, D);
    v("ice", c.ice, D);
    v("chest", c.chest, D);
    v("jar", c.jar, D);
    v("CurrentEnemy", c.CurrentEnemy, D);
    v("FocusRock", c.FocusRock, D);
    v("FocusJar", c.FocusJar, D);
  }
};

// The rock landing sensor.
class RockCanStart : public rt::ComponentOf<RockCanStart> {
 public:
  static constexpr const char* kTypeName = "RockCanStart";
  bool clearpath = false;
  bool clearwall = true;
  bool ball = false;

  void sense(const rt::World& w, rt::ObjectId self);
  void clear();
  bool openToRock() const { return clearpath && clearwall && !ball; }
  void start(rt::World&, rt::ObjectId) override { clear(); }
  template <class Self, class Visitor>
  static void visitFields(Self& c, Visitor&& v) {
    v("clearpath", c.clearpath, rt::kDump);
    v("clearwall", c.clearwall, rt::kDump);
    v("ball", c.ball, rt::kDump);
  }
};

// Reads a sensor object's cell now, keeps the flags in its component (so a dump shows what was
// last read) and returns them; a sensor that is missing reads as an empty outer wall.
CanMove senseCell(rt::World& w, rt::ObjectId sensor);
RockCanStart senseRockCell(rt::World& w, rt::ObjectId sensor);

}  // namespace game
