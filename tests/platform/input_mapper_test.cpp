// Input mapping: mouse and touch as one kind of finger, one report per finger per frame, keys.
#include "platform/common/input_mapper.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <sstream>

namespace {

// Builds a press or release in window units, counted from the top left. The event starts zeroed,
// so fields not set here read as 0. Passing SDL_TOUCH_MOUSEID as `which` marks the event as one
// SDL made from a touch.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.which = which;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}
SDL_Event mouseDown(int x, int y) {
  return mouseButton(SDL_MOUSEBUTTONDOWN, x, y);
}
SDL_Event mouseUp(int x, int y) {
  return mouseButton(SDL_MOUSEBUTTONUP, x, y);
}
// The motion's button state stays 0 even in the drag cases, so the mapper has to remember the
// press from the earlier button event.
SDL_Event mouseMove(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}
// x and y are fractions of the window from its top left, not pixels. SDL_MOUSE_TOUCHID as `device`
// marks a touch that SDL made from the mouse.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 1) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = device;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}
SDL_Event focusLost() {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  return e;
}

using rt::TouchPhase;

// Each touch ends in a space, the last one too, and no touches give an empty string; the expected
// strings in the cases must match this exactly.
std::string describe(const std::vector<rt::Touch>& touches) {
  // Indexed by the phase's numeric value, so the order here must follow that of rt::TouchPhase.
  const char* names[] = {"Began", "Moved", "Stationary", "Ended", "Cancelled"};
  std::ostringstream s;
  for (const rt::Touch& t : touches)
    s << t.finger << ":" << names[static_cast<int>(t.phase)] << "(" << t.position.x << ","
      << t.position.y << ") ";
  return s.str();
}

struct InputCase {
  const char* name;
  std::vector<std::vector<SDL_Event>> frames;  // events of each frame
  std::vector<std::string> expected;           // describe() of each frame's touches
};

// GoogleTest finds this through the argument's namespace, so it must stay beside InputCase.
void PrintTo(const InputCase& c, std::ostream* os) {
  *os << c.name;
}

class InputMapping : public ::testing::TestWithParam<InputCase> {};

// A 100x200 window on a display of two pixels per window unit: 200x400 pixels.
TEST_P(InputMapping, FramesReportTheirTouches) {
  const InputCase& c = GetParam();
  plat::InputMapper mapper;
  // Must come before the events, since positions are scaled by it: a mouse at (10,20) becomes x =
  // 10 * 2 = 20 and y = 400 - 20 * 2 = 360.
  mapper.setGeometry(100, 200, 200, 400);
  // Stops the test on a mismatch, because the loop indexes `expected` by frame number and could
  // run past its end.
  ASSERT_EQ(c.frames.size(), c.expected.size());
  for (std::size_t f = 0; f < c.frames.size(); ++f) {
    // One mapper serves all the frames, so a finger held in one carries into the next. A frame
    // without events is still taken, and a held finger then reports Stationary.
    for (const SDL_Event& e : c.frames[f]) mapper.handle(e);
    EXPECT_EQ(describe(mapper.take().touches), c.expected[f]) << "frame " << f;
  }
}

// Each name also becomes part of the test's name, so it must be unique and hold only letters,
// digits or underscores. In the touch cases (0.5,0.25) gives x = 100 and y = 400 - 100 = 300. In
// the numbering case, ids 7 and 9 become fingers 0 and 1; lifting 7 still reports finger 0 as
// Ended in that frame, and id 11 gets number 0 in the next.
INSTANTIATE_TEST_SUITE_P(
    Cases, InputMapping,
    ::testing::Values(
        InputCase{"MouseIsFingerZeroInPixelsFromTheBottomLeft",
                  {{mouseDown(10, 20)},
                   {},
                   {mouseMove(10, 30), mouseMove(10, 40)},
                   {mouseUp(10, 40)},
                   {}},
                  {"0:Began(20,360) ", "0:Stationary(20,360) ", "0:Moved(20,320) ",
                   "0:Ended(20,320) ", ""}},
        InputCase{"MouseMovingWithNoButtonIsNoFinger",
                  {{mouseMove(5, 5)}, {mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT)}},
                  {"", ""}},
        InputCase{"MoveToTheSameSpotIsStationary",
                  {{mouseDown(10, 20)}, {mouseMove(10, 20)}},
                  {"0:Began(20,360) ", "0:Stationary(20,360) "}},
        InputCase{"TouchInPixelsFromTheBottomLeft",
                  {{finger(SDL_FINGERDOWN, 5, 0.5f, 0.25f)},
                   {finger(SDL_FINGERMOTION, 5, 0.5f, 0.5f)},
                   {finger(SDL_FINGERUP, 5, 0.5f, 0.5f)}},
                  {"0:Began(100,300) ", "0:Moved(100,200) ", "0:Ended(100,200) "}},
        InputCase{"MouseMadeFromATouchIsIgnored",
                  {{finger(SDL_FINGERDOWN, 5, 0.5f, 0.25f),
                    mouseButton(SDL_MOUSEBUTTONDOWN, 50, 50, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)},
                   {mouseMove(60, 60, SDL_TOUCH_MOUSEID)}},
                  {"0:Began(100,300) ", "0:Stationary(100,300) "}},
        InputCase{"TouchMadeFromTheMouseIsIgnored",
                  {{mouseDown(10, 20), finger(SDL_FINGERDOWN, 0, 0.9f, 0.9f, SDL_MOUSE_TOUCHID)},
                   {finger(SDL_FINGERMOTION, 0, 0.1f, 0.1f, SDL_MOUSE_TOUCHID)}},
                  {"0:Began(20,360) ", "0:Stationary(20,360) "}},
        InputCase{"TapWithinOneFrameKeepsBothEnds",
                  {{mouseDown(10, 20), mouseMove(12, 20), mouseUp(12, 20)}, {}},
                  {"0:Began(20,360) 0:Moved(24,360) 0:Ended(24,360) ", ""}},
        InputCase{"FingersTakeTheLowestFreeNumber",
                  {{finger(SDL_FINGERDOWN, 7, 0, 0), finger(SDL_FINGERDOWN, 9, 1, 1)},
                   {finger(SDL_FINGERUP, 7, 0, 0)},
                   {finger(SDL_FINGERDOWN, 11, 0.5f, 0.5f)}},
                  {"0:Began(0,400) 1:Began(200,0) ", "0:Ended(0,400) 1:Stationary(200,0) ",
                   "0:Began(100,200) 1:Stationary(200,0) "}},
        InputCase{"FocusLossCancelsHeldFingers",
                  {{mouseDown(10, 20)}, {focusLost()}, {mouseMove(30, 30), mouseUp(30, 30)}},
                  {"0:Began(20,360) ", "0:Cancelled(20,360) ", ""}},
        InputCase{"LostReleaseEndsTheOldTouchFirst",
                  {{mouseDown(10, 20)}, {mouseDown(30, 20)}},
                  {"0:Began(20,360) ", "0:Ended(20,360) 0:Began(60,360) "}}),
    [](const ::testing::TestParamInfo<InputCase>& p) { return p.param.name; });

// `sym` is what the key is labelled and `code` is where it sits; they are passed apart so a test
// can make them disagree.
SDL_Event key(SDL_Keycode sym, SDL_Scancode code, bool repeat = false) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = sym;
  e.key.keysym.scancode = code;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

// Eight presses give six keys: the repeated R and the Q are dropped. Both Enter keys map to the
// same value without being merged, and M is known by its label, as its scancode here is the
// semicolon's.
TEST(InputMappingKeys, KeysOfTheGameOncePerPress) {
  plat::InputMapper mapper;
  for (SDL_Event e : {key(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE), key(SDLK_r, SDL_SCANCODE_R),
                      key(SDLK_r, SDL_SCANCODE_R, true), key(SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER),
                      key(SDLK_RETURN, SDL_SCANCODE_RETURN), key(SDLK_LEFT, SDL_SCANCODE_LEFT),
                      key(SDLK_q, SDL_SCANCODE_Q), key(SDLK_m, SDL_SCANCODE_SEMICOLON)})
    mapper.handle(e);
  // The comparison covers order too: keys come out in the order they were pressed.
  EXPECT_EQ(mapper.take().keys, (std::vector<rt::Key>{rt::Key::Escape, rt::Key::R, rt::Key::Enter,
                                                      rt::Key::Enter, rt::Key::Left, rt::Key::M}));
  EXPECT_TRUE(mapper.take().keys.empty()) << "keys belong to one frame";
}

// On a French keyboard the key in W's place is labelled Z: walking goes by place.
TEST(InputMappingKeys, WalkingKeysGoByPlace) {
  plat::InputMapper mapper;
  mapper.handle(key(SDLK_z, SDL_SCANCODE_W));
  mapper.handle(key(SDLK_q, SDL_SCANCODE_A));
  // Q's label yields A here because the key sits in A's place, while the Q in its own place in the
  // test above yields nothing.
  EXPECT_EQ(mapper.take().keys, (std::vector<rt::Key>{rt::Key::W, rt::Key::A}));
}

}  // namespace
