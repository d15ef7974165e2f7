// World: everything the game is at one instant, as one copyable value. Scene objects and their
// components, pending delayed calls, running tweens, trigger contacts, the frame's input, the
// settings, the random streams and the clock. Copying a World copies the game.
//
// Order of work inside one frame (World::frame), kept fixed because play depends on it:
//   1. the clock advances by the frame's time, times the game's speed;
//   2. the frame's input is taken; a scene being loaded builds one more step;
//   3. UI input: buttons under touches that began and ended, scroll views being dragged;
//   4. objects in index order: components not yet started run start(), then update(dt)
//      on active objects;
//   5. tweens advance to the new time, in the order they were started;
//   6. physics steps of 0.02 s, as many as the frame covers: each step finds overlapping
//      bodies and delivers enter, then stay, then exit notices, in the order of the pairs;
//   7. delayed calls and timed-sequence steps that are due, by due time, then by the order they
//      were scheduled (calls scheduled in this phase and already due run in this phase too).
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/assets.h"
#include "runtime/audio.h"
#include "runtime/clock.h"
#include "runtime/documents.h"
#include "runtime/input.h"
#include "runtime/random.h"
#include "runtime/scene_object.h"
#include "runtime/scheduler.h"
#include "runtime/settings.h"
#include "runtime/tween.h"
#include "runtime/ui.h"

namespace rt {

struct Camera {
  ObjectId object;             // the camera's scene object: its position is the camera's
  float orthographicSize = 5;  // half the visible height, world units
  Color background{0, 0, 0, 1};
};

struct Screen {
  int width = 1080, height = 1920;  // pixels
};

struct SceneLoad {
  std::string name;
  std::size_t step = 0, total = 0;
  bool done = false;
  float progress() const { return total == 0 ? 1.0f : static_cast<float>(step) / total; }
};

enum class NavDirection { Up, Down, Left, Right };

class World {
 public:
  explicit World(std::shared_ptr<const Assets> assets, std::uint64_t seed = 1);

  const Assets& assets() const { return *assets_; }
  std::shared_ptr<const Assets> sharedAssets() const { return assets_; }

  // ---- clock and frames
  Tick now() const { return now_; }
  // Seconds since the current scene was activated.
  double sceneTime() const { return toSeconds(now_ - sceneStart_); }
  // `dt` is real time; the game's clock moves by that times speedPercent() / 100 (faster than
  // real time in whole steps of 1/60 s, see world_frame.cpp).
  void frame(Tick dt, const FrameInput& input);
  // How fast the game's clock runs against real time, in percent: the settings key
  // `gamespeed` (kGameSpeedKey), 150 or 200; anything else is 100. Sound keeps real time.
  int speedPercent() const;
  const FrameInput& input() const { return input_; }
  float frameSeconds() const { return static_cast<float>(toSeconds(frameDt_)); }

  // ---- scene objects
  // get() on a world that is not const hands the object out for writing: it is unshared from
  // the copies of the world first. Read through a const World where only reading.
  ObjectId create(SceneObject object, ObjectId parent = {});
  // A copy of the named template at `position` (relative to the parent); none if no template.
  ObjectId instantiate(const std::string& templateName, Vec3 position, ObjectId parent = {});
  void destroy(ObjectId id);  // also its children, tweens, contacts and pending calls
  SceneObject* get(ObjectId id);
  const SceneObject* get(ObjectId id) const;
  bool alive(ObjectId id) const { return get(id) != nullptr; }
  template <class T>
  T* component(ObjectId id) {
    SceneObject* o = get(id);
    return o ? o->get<T>() : nullptr;
  }
  template <class T>
  const T* component(ObjectId id) const {
    const SceneObject* o = get(id);
    return o ? o->get<T>() : nullptr;
  }
  // Live objects in index order (the order everything iterates in).
  std::vector<ObjectId> objects() const;
  // Live objects with a trigger body, in index order: what a board query looks through.
  std::vector<ObjectId> objectsWithBodies() const;
  // The same one at a time, without making the list: f(id, object) for each.
  template <class F>
  void forEachWithBody(F f) const {
    forListedOrDirty(bodies_, [&](std::uint32_t i) {
      const SceneObject* o = slots_[i].object.get();
      if (o && o->hasBody) f(ObjectId{i, slots_[i].generation}, *o);
      return false;
    });
  }
  std::vector<ObjectId> findAllWithTag(const std::string& tag) const;
  // The objects findAllWithTag would list, in its order, without the list; stops once f returns
  // true. The tag must not be empty.
  template <class F>
  void forEachWithTag(const std::string& tag, F f) const {
    forListedOrDirty(tagged_, [&](std::uint32_t i) {
      const SceneObject* o = slots_[i].object.get();
      return o && o->tag == tag && f(ObjectId{i, slots_[i].generation}, *o);
    });
  }
  ObjectId findWithTag(const std::string& tag) const;
  ObjectId find(const std::string& name) const;
  void setParent(ObjectId child, ObjectId parent);
  Vec3 worldPosition(ObjectId id) const;
  void setWorldPosition(ObjectId id, Vec3 p);
  bool activeInHierarchy(ObjectId id) const;
  void setActive(ObjectId id, bool active);
  std::size_t objectCount() const { return live_; }

  // ---- sprites
  void setSprite(ObjectId id, SpriteRef sprite);

  // ---- tweens (time 0 with no delay applies at once)
  void moveTo(ObjectId id, Vec3 to, float time, TweenOptions o = {});
  void moveBy(ObjectId id, Vec3 by, float time, TweenOptions o = {});
  void scaleTo(ObjectId id, Vec3 to, float time, TweenOptions o = {});
  void rotateTo(ObjectId id, float degrees, float time, TweenOptions o = {});
  // Sets the rotation to `degrees` now and turns back to the current rotation.
  void rotateFrom(ObjectId id, float degrees, float time, TweenOptions o = {});
  void fadeTo(ObjectId id, float alpha, float time, TweenOptions o = {});
  // Jitters the position by up to `amount` on each axis, dying away over `time`.
  void shake(ObjectId id, Vec2 amount, float time, TweenOptions o = {});
  // Pushes the scale by `amount` and springs back over `time`.
  void punchScale(ObjectId id, Vec3 amount, float time, TweenOptions o = {});
  void stopTweens(ObjectId id);
  // Ends the object's looping tweens where they stand, also those still waiting to begin.
  void stopLoops(ObjectId id);
  const std::vector<Tween>& tweens() const { return tweens_; }

  // ---- delayed calls and timed sequences
  // Runs `op` on the target's component of its class after `delaySeconds`.
  void invoke(ObjectId target, Operation op, float delaySeconds, CallArgs args = {});
  // Drops the pending calls (not sequence steps) of class C's operations on the target.
  template <class C>
  void cancelInvokes(ObjectId target) {
    cancelInvokes(target, kindOf<C>());
  }
  bool isInvoking(ObjectId target, Operation op) const;
  // Runs the steps one after another, each after its wait; returns the sequence's number.
  std::uint32_t startSequence(ObjectId target, const std::vector<SequenceStep>& steps,
                              CallArgs args = {});
  void stopSequence(std::uint32_t sequence);
  const std::vector<DelayedCall>& pendingCalls() const { return calls_; }
  // Runs an operation now; false when the object or a component of the operation's class does
  // not exist.
  bool call(ObjectId target, Operation op, CallArgs args = {});

  // ---- trigger sensing
  bool touching(ObjectId a, ObjectId b) const;
  const std::vector<std::pair<ObjectId, ObjectId>>& contacts() const { return contacts_; }
  Tick physicsTime() const { return physicsTime_; }

  // ---- screen and camera
  Screen& screen() { return screen_; }
  const Screen& screen() const { return screen_; }
  Camera& camera() { return camera_; }
  const Camera& camera() const { return camera_; }
  Vec3 cameraPosition() const;
  // Screen pixels (origin bottom left) to a world point at depth z.
  Vec3 screenToWorld(Vec2 screen, float z = 0) const;
  Vec2 worldToScreen(Vec3 world) const;
  // Screen pixels per canvas unit. The canvas is a 1080 x 1920 portrait frame fitted inside the
  // screen: taller phones get more room above and below, landscape screens more at the sides.
  float canvasScale() const { return std::min(screen_.width / 1080.0f, screen_.height / 1920.0f); }
  // The screen rectangle (pixels, origin bottom left) of a canvas object: x, y, w, h.
  void canvasRect(ObjectId id, float& x, float& y, float& w, float& h) const;

  // ---- UI
  ObjectId selected() const { return selected_; }
  void setSelected(ObjectId id);
  // Presses a button as a click would; false when it is missing, hidden or not interactable.
  bool press(ObjectId button);
  // Moves the selection to the nearest shown, interactable button in that direction that the
  // keys may reach (keyReachable).
  void navigate(NavDirection d);
  // The view drawn over every other shown view (a canvas object marked as a view), or none.
  ObjectId topmostView() const;
  // Whether the keys may reach `id`: while a view is shown, only what lies inside the topmost
  // one; what it covers is out of reach, as it is for a finger.
  bool keyReachable(ObjectId id) const;

  // ---- audio
  void play(Channel c, int clip, int cue, bool loop = false);
  void stop(Channel c);
  bool isPlaying(Channel c) const;
  void setMute(Channel c, bool mute);
  // The source's loudness, 0 to 1; the same volume again records nothing.
  void setVolume(Channel c, float volume);
  const AudioSource& source(Channel c) const { return c == Channel::Effects ? effects_ : music_; }
  double clipLength(int clip) const;
  // Audio events since the last call; the platform plays them.
  std::vector<AudioEvent> takeAudioEvents() { return std::exchange(audioEvents_, {}); }

  // ---- settings, documents, random streams
  Settings& settings() { return settings_; }
  const Settings& settings() const { return settings_; }
  Documents& documents() { return documents_; }
  const Documents& documents() const { return documents_; }
  Random& gameRandom() { return gameRandom_; }
  Random& cosmeticRandom() { return cosmeticRandom_; }
  const Random& gameRandom() const { return gameRandom_; }

  // ---- scenes
  // Starts building the named scene in the background, one recipe step per frame. When the
  // last step has run, the new scene replaces the current one (its objects are destroyed).
  void loadScene(const std::string& name);
  // Builds and activates the named scene at once.
  void loadSceneNow(const std::string& name);
  const std::optional<SceneLoad>& sceneLoad() const { return load_; }
  const std::string& sceneName() const { return sceneName_; }
  int sceneNumber() const { return sceneNumber_; }

  // ---- outside world
  void openUrl(const std::string& url) { urlRequests_.push_back(url); }
  std::vector<std::string> takeUrlRequests() { return std::exchange(urlRequests_, {}); }
  // A short vibration of the device, in milliseconds, where it has one (the web page's
  // navigator.vibrate). Worlds that nobody serves (tests, tools) keep no more than a few.
  void pulse(int milliseconds) {
    if (pulses_.size() < kMaxPendingPulses) pulses_.push_back(milliseconds);
  }
  std::vector<int> takePulses() { return std::exchange(pulses_, {}); }
  void log(const std::string& line) { logLines_.push_back(line); }
  // The clipboard: a text to put on it, and a request for its text, which the platform answers
  // in the next frame's input (FrameInput::clipboard).
  void copyText(const std::string& text) { copies_.push_back(text); }
  std::vector<std::string> takeCopies() { return std::exchange(copies_, {}); }
  void askClipboard() { clipboardAsked_ = true; }
  bool takeClipboardAsk() { return std::exchange(clipboardAsked_, false); }
  std::vector<std::string> takeLog() { return std::exchange(logLines_, {}); }

  // ---- snapshots, for taking play back
  // Keeps a copy of the world as it is now, the oldest dropped beyond `limit`. Nothing is kept
  // while keeping is switched off (the solver copies worlds by the thousand and never goes back).
  void pushSnapshot(std::size_t limit);
  void dropSnapshot();  // the last one, when what it guarded changed nothing
  void clearSnapshots() { snapshots_.clear(); }
  // Gives back the room the frame's working lists keep for the next frame: for a world that is
  // to be held (a solver's layer) rather than played on.
  void trim();
  std::size_t snapshotCount() const { return snapshots_.size(); }
  void setKeepSnapshots(bool keep) {
    keepSnapshots_ = keep;
    if (!keep) snapshots_.clear();
  }
  // At the end of this frame the world goes back to its last snapshot, all but what surrounds
  // play: the clock (pending work shifted by the time since, so it resumes as it stood), the
  // screen, the frame's input, the settings, both audio sources and their events, the pulses
  // asked for, the cosmetic stream, requests to the outside and the objects in `keep` (with
  // their tweens and calls). Then `op` of `component` on `notify` runs. Nothing happens without
  // a snapshot or while a scene is being built.
  void requestRestore(std::vector<ObjectId> keep, ObjectId notify, Operation op);
  bool restorePending() const { return restore_.has_value(); }

  // ---- the object whose component the dump shows as the controller
  template <class C>
  void setController(ObjectId object) {
    controller_ = object;
    controllerKind_ = kindOf<C>();
  }
  ObjectId controller() const { return controller_; }
  // The controller's class (kindOf); null before one is set.
  const void* controllerKind() const { return controllerKind_; }

 private:
  struct Slot {  // 24 bytes: every copy of the world copies one per object
    // Shared by copies of the world until one of them writes to it (get): a copy costs a count
    // per object, and the menu, which play never touches, is never copied at all.
    std::shared_ptr<SceneObject> object;
    std::uint32_t generation = 0;
    std::uint8_t lists = 0;  // which of the frame's lists (kUpdates...) hold it
    bool dirty = false;      // handed out for writing since its lists were last worked out
  };
  // The lists a frame works through instead of every object, worked out again for the objects
  // handed out for writing (get) since the last time.
  static constexpr std::uint8_t kUpdates = 1;  // a component has a start() to run or an update()
  static constexpr std::uint8_t kScrolls = 2;  // has a scroll view
  static constexpr std::uint8_t kBody = 4;     // has a trigger body
  static constexpr std::uint8_t kTagged = 8;   // has a tag
  void markDirty(std::uint32_t index);
  // get() for writing only what no list or box depends on (scale, rotation, colour): unshared,
  // but not worked out again.
  SceneObject* getLook(ObjectId id);
  void forgetBoxesUnder(std::uint32_t index);
  // Calls f(index) for each slot in `list` or written to since (dirty_), ascending, once each,
  // until f returns true: the list as last worked out, corrected by what may have changed since.
  template <class F>
  void forListedOrDirty(const std::vector<std::uint32_t>& list, F f) const {
    auto a = list.begin(), b = dirty_.begin();
    while (a != list.end() || b != dirty_.end()) {
      std::uint32_t i;
      if (b == dirty_.end() || (a != list.end() && *a < *b))
        i = *a++;
      else if (a == list.end() || *b < *a)
        i = *b++;
      else
        i = (++a, *b++);
      if (f(i)) return;
    }
  }
  void unshareAll();
  void refreshLists();
  std::vector<ObjectId> listed(const std::vector<std::uint32_t>& list) const;

  void destroyOne(ObjectId id);
  void addTween(Tween t);
  void advanceTweens();
  void beginTween(Tween& t);
  void stepTween(Tween& t, bool& finished);
  void physicsStep();
  void runDueCalls();
  void schedule(ObjectId target, Operation op, float delaySeconds, const CallArgs& args,
                std::uint32_t sequence);
  void cancelInvokes(ObjectId target, const void* kind);
  void runLoadStep();
  void activateLoadedScene();
  void uiInput();
  void keepScrolled();
  void updateObjects(float dt);
  // One step of the game's clock: the order of work above.
  void step(Tick dt, const FrameInput& input);
  void applyScroll(ObjectId id, ScrollView& sv);
  void applyRestore();

  std::shared_ptr<const Assets> assets_;
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> freeSlots_;
  std::size_t live_ = 0;
  std::vector<std::uint32_t> dirty_;                                     // ascending
  std::vector<std::uint32_t> updaters_, scrollViews_, bodies_, tagged_;  // slot indices, ascending
  // Each body's box as last worked out (beside bodies_), kept until it or an object above it
  // is written to: most bodies are tiles that never move.
  struct BodyBox {
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    bool dynamic = false, present = false, valid = false;
    bool swept = false;  // in restingByY_ with these bounds
  };
  std::vector<BodyBox> bodyBoxes_;
  // The resting (not dynamic) boxes, as places in bodies_, by their lower edge: a moving box is
  // tested only against those whose rows it spans. Sorted again only when one of them moved,
  // came or went (restingStale_).
  std::vector<std::uint32_t> restingByY_;
  float restingTallest_ = 0;
  bool restingStale_ = true;
  // The physics step's working lists, empty between steps so that copies carry nothing.
  std::vector<std::uint32_t> stepMoving_;
  std::vector<std::pair<ObjectId, ObjectId>> stepNow_, stepEntered_, stepStayed_, stepExited_;
  // While the update pass runs: where it has got to, the slots of the objects made since it
  // began, and the objects first written to during it that it must still visit (an object can
  // gain a component mid-pass).
  bool updating_ = false;
  std::uint32_t updateCursor_ = 0;
  std::vector<std::uint32_t> updateNewborn_;
  std::vector<ObjectId> updateSnapshot_, updateExtra_;

  Tick now_ = 0, frameDt_ = 0, physicsTime_ = 0, sceneStart_ = 0;
  // speedPercent() as read at settings revision speedRevision_: a frame need not look it up.
  mutable int speedPercent_ = 100;
  Tick speedCarry_ = 0;  // game time owed by a faster clock, less than a step
  Tick audioNow_ = 0;    // real time, the clock the sound plays by: now_ at a speed of 1x
  mutable std::uint64_t speedRevision_ = 0;
  FrameInput input_;

  std::vector<Tween> tweens_;
  std::vector<DelayedCall> calls_;  // kept sorted by (due, seq)
  std::uint64_t seq_ = 0;
  std::uint32_t nextSequence_ = 1;
  std::vector<std::pair<ObjectId, ObjectId>> contacts_;  // sorted pairs, first < second

  Screen screen_;
  Camera camera_;
  ObjectId selected_;

  AudioSource effects_, music_;
  std::vector<AudioEvent> audioEvents_;

  Settings settings_;
  Documents documents_;
  Random gameRandom_, cosmeticRandom_;

  std::optional<SceneLoad> load_;
  std::string sceneName_;
  int sceneNumber_ = 0;
  bool buildingScene_ = false;  // objects created now belong to the scene being loaded

  std::vector<std::string> urlRequests_, logLines_, copies_;
  bool clipboardAsked_ = false;
  static constexpr std::size_t kMaxPendingPulses = 8;
  std::vector<int> pulses_;

  struct RestoreRequest {
    std::vector<ObjectId> keep;
    ObjectId notify;
    Operation op;
  };
  std::vector<std::shared_ptr<const World>> snapshots_;  // oldest first, none of their own
  bool keepSnapshots_ = true;
  std::optional<RestoreRequest> restore_;

  ObjectId controller_;
  const void* controllerKind_ = nullptr;
};

}  // namespace rt
