// colorbg: the camera's background colour, on the main camera. The background is the colour of
// the mode saved in the settings; it flashes red for a tenth of a second at the logo's bang, at
// defeats, crashes and blasts, and when a chest opens or a switch lowers its walls.
#pragma once

#include <string_view>

#include "runtime/world.h"

namespace game {

// The background of each mode, and the flash colour.
inline const rt::Color kNormalBackground = rt::rgb255(30, 44, 82);
inline const rt::Color kHardBackground = rt::rgb255(0, 0, 0);
inline const rt::Color kFlashBackground = rt::rgb255(123, 43, 83);

#define NC_COLORBG_OPERATIONS(X) X(colorred) X(colorblack) X(colorcalm)
class colorbg : public rt::ComponentOf<colorbg> {
 public:
  static constexpr const char* kTypeName = "colorbg";
  NC_OPERATIONS(colorbg, NC_COLORBG_OPERATIONS)

  // colorcalm takes its strength as args.number.
  void run(rt::World& w, rt::ObjectId self, Op op, const rt::CallArgs& args);
  // The flash, and its end a tenth of a second later. A flash never cancels an earlier flash's
  // end, so two flashes close together end with the first one's.
  void colorred(rt::World& w, rt::ObjectId self) const;
  // The saved mode's colour: black for hard mode, deep blue for normal.
  void colorblack(rt::World& w) const;
  // With the calmflash option: a faint tint of the flash colour fading back in steps.
  void colorcalm(rt::World& w, rt::ObjectId self, double strength) const;
};

// The calmflash option is on: flashes become gentle fades.
bool calmFlashes(const rt::World& w);

// Flashes the background of the main camera, if it carries a colorbg.
void flashBackground(rt::World& w);

}  // namespace game
