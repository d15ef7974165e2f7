// The runtime's UI components: text labels, buttons that call a named operation, and a scroll
// view. They sit on canvas objects (Space::Canvas); an object's sprite and colour are its image.
#pragma once

#include <string>

#include "runtime/component.h"

namespace rt {

enum class Align { Left, Center, Right };

class Label : public ComponentOf<Label> {
 public:
  static constexpr const char* kTypeName = "Label";
  std::string text;
  float size = 48;  // glyph height in canvas units
  Align align = Align::Center;
  // A scene file sets a label, a button and a scroll view in blocks of an object's own
  // ("label": {...}); their lists say which fields it may set there.
  template <class Self, class Visitor>
  static void visitFields(Self& c, Visitor&& v) {
    v("text", c.text, kScene | kDump);
    v("size", c.size, kScene | kDump);
    v("align", c.align, kScene);
  }
};

// A button runs `op` on `target` (its own object when none) when pressed, if interactable.
class Button : public ComponentOf<Button> {
 public:
  static constexpr const char* kTypeName = "Button";
  ObjectId target;
  Operation op;
  bool interactable = true;
  bool pressedDown = false;  // a touch went down on it and has not yet ended
  int finger = -1;
  template <class Self, class Visitor>
  static void visitFields(Self& c, Visitor&& v) {
    v("target", c.target, kScene);
    v("interactable", c.interactable, kScene | kDump);
    v("op", c.op, kScene | kDump);  // of the class the block's "component" names
    v("pressedDown", c.pressedDown, 0);
    v("finger", c.finger, 0);
  }
};

// Vertical scroll view. normalizedPosition is 1 at the top of the content and 0 at its bottom;
// the content object is moved so that the visible window matches it.
class ScrollView : public ComponentOf<ScrollView> {
 public:
  static constexpr const char* kTypeName = "ScrollView";
  ObjectId content;
  float normalizedPosition = 1;
  float contentHeight = 0;   // canvas units
  float viewportHeight = 0;  // canvas units
  int finger = -1;
  float lastY = 0;
  float travelled = 0;  // screen pixels the finger has dragged it since it went down
  template <class Self, class Visitor>
  static void visitFields(Self& c, Visitor&& v) {
    v("content", c.content, kScene);
    v("normalizedPosition", c.normalizedPosition, kScene | kDump);
    v("contentHeight", c.contentHeight, kScene | kDump);
    v("viewportHeight", c.viewportHeight, kScene | kDump);
    v("finger", c.finger, 0);
    v("lastY", c.lastY, 0);
    v("travelled", c.travelled, 0);
  }
};

}  // namespace rt
