// The small components of the menus: the list of level buttons and each button, the component
// that keeps the selected button in view, the link opener, and the ring drawn around the
// selected button of a view.
#pragma once

#include <string>

#include "runtime/world.h"

namespace game {

// On the scroll view of the level buttons: when a button of its list becomes the selection and
// lies outside the visible band, scrolls just far enough to show it with some room to spare.
class ButtonSelectionController : public rt::ComponentOf<ButtonSelectionController> {
 public:
  static constexpr const char* kTypeName = "ButtonSelectionController";
  static constexpr float SCROLL_MARGIN = 0.3f;  // of the button's height
  rt::ObjectId sr;                              // the scroll view; its own object

  void start(rt::World& w, rt::ObjectId self) override;
  void selectionChanged(rt::World& w, rt::ObjectId self, rt::ObjectId selected);
  template <class Self, class Visitor>
  static void visitFields(Self& c, Visitor&& v) {
    v("sr", c.sr, rt::kDump);
  }
};

// One level button: pressing it asks the controller for its level.
#define NC_LEVELBUTTON_OPERATIONS(X) X(LevelSelect)
class LevelButton : public rt::ComponentOf<LevelButton> {
 public:
  static constexpr const char* kTypeName = "LevelButton";
  NC_OPERATIONS(LevelButton, NC_LEVELBUTTON_OPERATIONS)
  int level = 1;

  void run(rt::World& w, rt::ObjectId self, Op op, const rt::CallArgs& args);
  void onSelect(rt::World& w, rt::ObjectId self) override;
  template <class Self, class Visitor>
  static void visitFields(Self& c, Visitor&& v) {
    v("level", c.level, rt::kScene | rt::kDump);
  }
};

// On the scroll view's content: creates the buttons of levels 1 to `count` from a template
// when the scene starts, `columns` to a row, and sizes the scroll view's content to them.
class LevelList : public rt::ComponentOf<LevelList> {
 public:
  static constexpr const char* kTypeName = "LevelList";
  std::string buttonTemplate = "LevelButton";
  int count = 120;
  int columns = 5;
  float spacingX = 190, spacingY = 190;  // canvas units between button centres
  float margin = 30;                     // above the first row and below the last
  bool built = false;

  void start(rt::World& w, rt::ObjectId self) override { build(w, self); }
  // Creates the buttons, once.
  void build(rt::World& w, rt::ObjectId self);
  template <class Self, class Visitor>
  static void visitFields(Self& c, Visitor&& v) {
    constexpr unsigned S = rt::kScene;
    v("buttonTemplate", c.buttonTemplate, S);
    v("count", c.count, S | rt::kDump);
    v("columns", c.columns, S);
    v("spacingX", c.spacingX, S);
    v("spacingY", c.spacingY, S);
    v("margin", c.margin, S);
    v("built", c.built, rt::kDump);
  }
};

// The link opener on the controller's object. Six of its operations open an outside page; the
// others do nothing.
// clang-format off
#define NC_BONJOUR_OPERATIONS(X)                                                               \
  X(HelloCode) X(CallMethod1) X(CallMethod2) X(CallMethod3) X(CallMethod4) X(CallMethod5)     \
  X(CallMethod6) X(CallMethod7) X(CallMethod8) X(CallMethod9) X(CallMethod10)
// clang-format on
class Bonjour : public rt::ComponentOf<Bonjour> {
 public:
  static constexpr const char* kTypeName = "Bonjour";
  NC_OPERATIONS(Bonjour, NC_BONJOUR_OPERATIONS)
  void run(rt::World& w, rt::ObjectId self, Op op, const rt::CallArgs& args);
};

// Draws a ring around the selected button while it belongs to a view, so that the keyboard's
// selection can be seen. The ring is made from `ringTemplate` and moves to each new selection.
class SelectionRing : public rt::ComponentOf<SelectionRing> {
 public:
  static constexpr const char* kTypeName = "SelectionRing";
  std::string ringTemplate = "SelectionRing";
  float thickness = 8;  // canvas units
  rt::ObjectId ring;

  void update(rt::World& w, rt::ObjectId self, float dt) override;
  // Nothing selected that wants a ring and the ring (if any) already put away.
  bool idle(const rt::World& w, rt::ObjectId self) const override;
  template <class Self, class Visitor>
  static void visitFields(Self& c, Visitor&& v) {
    v("ringTemplate", c.ringTemplate, rt::kScene);
    v("thickness", c.thickness, rt::kScene);
    v("ring", c.ring, 0);
  }

 private:
  bool wanted(const rt::World& w) const;
};

}  // namespace game
