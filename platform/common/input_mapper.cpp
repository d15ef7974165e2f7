// Input mapping: SDL events to one frame's touches and keys.
#include "platform/common/input_mapper.h"

#include <SDL.h>

#include <algorithm>

namespace plat {
namespace {

// The mouse as a touch source: no SDL touch device uses this id.
constexpr std::int64_t kMouseDevice = -100;

// Tries the key's label first and its place second; a label matched in the first switch never
// reaches the second. On QWERTY the W key matches no label here and is found by its scancode.
// Returns false, with `out` unwritten, for a key the game does not use.
bool keyFor(const SDL_KeyboardEvent& k, rt::Key& out) {
  // Letters that name an action follow the key's label; the walking keys follow their place
  // on the keyboard, so they sit under the same fingers on any layout.
  switch (k.keysym.sym) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      out = rt::Key::Escape;
      return true;
    case SDLK_r:
      out = rt::Key::R;
      return true;
    case SDLK_t:
      out = rt::Key::T;
      return true;
    case SDLK_m:
      out = rt::Key::M;
      return true;
    case SDLK_BACKSPACE:
      out = rt::Key::Backspace;
      return true;
    case SDLK_z:
      // Undo, unless the key labelled Z is one of the walking keys' places (AZERTY's W): the
      // walk keeps its place, and undo is then the key in Z's place.
      switch (k.keysym.scancode) {
        case SDL_SCANCODE_W:
        case SDL_SCANCODE_A:
        case SDL_SCANCODE_S:
        case SDL_SCANCODE_D:
          break;
        default:
          out = rt::Key::Z;
          return true;
      }
      break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      out = rt::Key::Enter;
      return true;
    case SDLK_UP:
      out = rt::Key::Up;
      return true;
    case SDLK_DOWN:
      out = rt::Key::Down;
      return true;
    case SDLK_LEFT:
      out = rt::Key::Left;
      return true;
    case SDLK_RIGHT:
      out = rt::Key::Right;
      return true;
    default:
      break;
  }
  switch (k.keysym.scancode) {
    case SDL_SCANCODE_W:
      out = rt::Key::W;
      return true;
    case SDL_SCANCODE_A:
      out = rt::Key::A;
      return true;
    case SDL_SCANCODE_S:
      out = rt::Key::S;
      return true;
    case SDL_SCANCODE_D:
      out = rt::Key::D;
      return true;
    case SDL_SCANCODE_Z:
      out = rt::Key::Z;
      return true;
    default:
      return false;
  }
}

}  // namespace

// Sizes are raised to at least 1 because fromWindow() divides by the window's size, which may be
// reported as zero.
void InputMapper::setGeometry(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
  windowW_ = static_cast<float>(std::max(1, windowWidth));
  windowH_ = static_cast<float>(std::max(1, windowHeight));
  pixelW_ = static_cast<float>(std::max(1, pixelWidth));
  pixelH_ = static_cast<float>(std::max(1, pixelHeight));
}

// Scales window units to pixels and flips y. With an 800x600 window of 1600x1200 pixels, (200,
// 150) becomes (400, 1200 - 300) = (400, 900).
rt::Vec2 InputMapper::fromWindow(int x, int y) const {
  return {x * pixelW_ / windowW_, pixelH_ - y * pixelH_ / windowH_};
}

// SDL gives finger positions as fractions of the window, so only the pixel size matters: (0.25,
// 0.25) on 1600x1200 pixels is (400, 900).
rt::Vec2 InputMapper::fromTouch(float x, float y) const {
  return {x * pixelW_, (1.0f - y) * pixelH_};
}

// Needs setGeometry() first, since positions are converted as events arrive and are not rescaled
// later. An event that is input but of no use to the game, such as a right click, still returns
// true.
bool InputMapper::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID) return true;
      if (e.button.button != SDL_BUTTON_LEFT) return true;
      if (e.type == SDL_MOUSEBUTTONDOWN)
        down({kMouseDevice, 0}, fromWindow(e.button.x, e.button.y));
      else
        up({kMouseDevice, 0}, fromWindow(e.button.x, e.button.y));
      return true;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
      // Sent on with no button held too; move() drops it, as the mouse is then not in `held_`.
      move({kMouseDevice, 0}, fromWindow(e.motion.x, e.motion.y));
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;
      Source s{e.tfinger.touchId, e.tfinger.fingerId};
      rt::Vec2 p = fromTouch(e.tfinger.x, e.tfinger.y);
      if (e.type == SDL_FINGERDOWN)
        down(s, p);
      else if (e.type == SDL_FINGERMOTION)
        move(s, p);
      else
        up(s, p);
      return true;
    }
    case SDL_KEYDOWN: {
      rt::Key k;
      // A key held down repeats; the game wants one press.
      if (!e.key.repeat && keyFor(e.key, k)) keys_.push_back(k);
      return true;
    }
    case SDL_KEYUP:
      return true;
    case SDL_TEXTINPUT:
      text_ += e.text.text;
      return true;
    case SDL_WINDOWEVENT:
      // The release of a finger or button may never arrive once the window has lost focus, so all
      // holds end now.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
          e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
        cancelAll();
        return true;
      }
      return false;
    default:
      return false;
  }
}

void InputMapper::down(Source s, rt::Vec2 p) {
  // Ending the old hold first keeps Began and Ended paired, and frees its number, which the new
  // press may take again in the same frame.
  if (held_.count(s)) up(s, held_[s].position);  // its release was lost
  int finger = 0;
  // Numbers are reused from the lowest up: with fingers 0 and 2 held, a new press becomes 1.
  auto taken = [&](int f) {
    return std::any_of(held_.begin(), held_.end(),
                       [&](const auto& h) { return h.second.finger == f; });
  };
  while (taken(finger)) ++finger;
  held_[s] = {finger, p};
  touches_.push_back({finger, rt::TouchPhase::Began, p});
}

void InputMapper::move(Source s, rt::Vec2 p) {
  auto it = held_.find(s);
  if (it == held_.end() || it->second.position == p) return;
  it->second.position = p;
  // Searches backwards because only the finger's newest entry may be changed. If that is Began,
  // its position must stay where the press landed, so a separate Moved is added. Stopping there
  // also protects an older Moved left by an earlier press with the same number.
  for (auto t = touches_.rbegin(); t != touches_.rend(); ++t) {
    if (t->finger != it->second.finger) continue;
    if (t->phase == rt::TouchPhase::Moved) {
      t->position = p;  // one move a frame, to the latest position
      return;
    }
    break;
  }
  touches_.push_back({it->second.finger, rt::TouchPhase::Moved, p});
}

void InputMapper::up(Source s, rt::Vec2 p) {
  auto it = held_.find(s);
  // A release with no hold is ignored, such as the real one that follows cancelAll().
  if (it == held_.end()) return;
  touches_.push_back({it->second.finger, rt::TouchPhase::Ended, p});
  held_.erase(it);
}

// Uses each finger's last known position, as there is no event to supply one. Clearing `held_`
// makes the numbers free again and leaves later moves of those fingers without effect until they
// go down anew.
void InputMapper::cancelAll() {
  for (const auto& [source, h] : held_)
    touches_.push_back({h.finger, rt::TouchPhase::Cancelled, h.position});
  held_.clear();
}

// Hands over the gathered events and starts the next frame empty, while `held_` lives on, so a
// finger kept down is reported in every frame until it ends.
rt::FrameInput InputMapper::take() {
  rt::FrameInput input;
  input.touches = std::move(touches_);
  input.keys = std::move(keys_);
  input.text = std::move(text_);
  // A moved-from container may hold anything, so each is cleared before it gathers again.
  touches_.clear();
  keys_.clear();
  text_.clear();
  std::vector<rt::Touch> still;
  for (const auto& [source, h] : held_) {
    bool reported =
        std::any_of(input.touches.begin(), input.touches.end(),
                    [finger = h.finger](const rt::Touch& t) { return t.finger == finger; });
    if (!reported) still.push_back({h.finger, rt::TouchPhase::Stationary, h.position});
  }
  // `held_` is ordered by device and finger id, so the Stationary touches are sorted to come out
  // by finger number. They follow the frame's events, which stay in the order they happened.
  std::sort(still.begin(), still.end(),
            [](const rt::Touch& a, const rt::Touch& b) { return a.finger < b.finger; });
  input.touches.insert(input.touches.end(), still.begin(), still.end());
  return input;
}

}  // namespace plat
