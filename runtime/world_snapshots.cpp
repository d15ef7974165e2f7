// Snapshots of the world and going back to one: what undo stands on.
#include <algorithm>

#include "runtime/world.h"

namespace rt {

void World::pushSnapshot(std::size_t limit) {
  if (!keepSnapshots_ || limit == 0) return;
  auto copy = std::make_shared<World>(*this);
  // A snapshot holds none of its own: copies of the world stay one world deep.
  copy->snapshots_.clear();
  copy->restore_.reset();
  copy->updating_ = false;
  // The snapshot is taken in the middle of play, by a component whose own object must stay the
  // live world's alone: the snapshot keeps copies of its own rather than sharing the objects.
  copy->unshareAll();
  snapshots_.push_back(std::move(copy));
  if (snapshots_.size() > limit)
    snapshots_.erase(snapshots_.begin(),
                     snapshots_.begin() + static_cast<std::ptrdiff_t>(snapshots_.size() - limit));
}

void World::trim() {
  // Each is emptied at the start of its use (the physics step, the update pass).
  for (auto* v : {&stepNow_, &stepEntered_, &stepStayed_, &stepExited_}) {
    v->clear();
    v->shrink_to_fit();
  }
  stepMoving_ = {};
  if (dirty_.empty()) dirty_.shrink_to_fit();
  if (!updating_) {
    updateSnapshot_ = {};
    updateExtra_ = {};
    updateNewborn_ = {};
  }
}

void World::dropSnapshot() {
  if (!snapshots_.empty()) snapshots_.pop_back();
}

void World::requestRestore(std::vector<ObjectId> keep, ObjectId notify, Operation op) {
  if (snapshots_.empty() || load_) return;
  restore_ = RestoreRequest{std::move(keep), notify, op};
}

void World::applyRestore() {
  RestoreRequest req = std::move(*restore_);
  restore_.reset();
  if (snapshots_.empty() || load_) return;
  World back = *snapshots_.back();
  snapshots_.pop_back();
  if (back.sceneNumber_ != sceneNumber_) return;  // another scene since: nothing to go back to

  auto kept = [&req](ObjectId id) {
    return std::find(req.keep.begin(), req.keep.end(), id) != req.keep.end();
  };
  // Play resumes where it stood: whatever was pending waits as long again as the time since.
  const Tick since = now_ - back.now_;
  std::vector<Tween> tweens;
  for (Tween t : back.tweens_)
    if (!kept(t.target)) {
      t.begin += since;
      tweens.push_back(t);
    }
  for (const Tween& t : tweens_)
    if (kept(t.target)) tweens.push_back(t);
  std::stable_sort(tweens.begin(), tweens.end(),
                   [](const Tween& a, const Tween& b) { return a.seq < b.seq; });
  std::vector<DelayedCall> calls;
  for (DelayedCall c : back.calls_)
    if (!kept(c.target)) {
      c.due += since;
      calls.push_back(std::move(c));
    }
  for (const DelayedCall& c : calls_)
    if (kept(c.target)) calls.push_back(c);
  std::stable_sort(calls.begin(), calls.end(), [](const DelayedCall& a, const DelayedCall& b) {
    return a.due != b.due ? a.due < b.due : a.seq < b.seq;
  });
  back.tweens_ = std::move(tweens);
  back.calls_ = std::move(calls);
  back.physicsTime_ += since;

  for (ObjectId id : req.keep) {
    if (id.index >= slots_.size() || id.index >= back.slots_.size()) continue;
    const Slot& now = slots_[id.index];
    Slot& then = back.slots_[id.index];
    if (now.generation != id.generation || then.generation != id.generation || !now.object ||
        !then.object)
      continue;
    // Its own state as it is now, in the family it had then: what was made or moved under it
    // since is not in the world gone back to.
    const ObjectId parent = then.object->parent;
    std::vector<ObjectId> children = std::move(then.object->children);
    then.object = std::make_shared<SceneObject>(*now.object);  // older snapshots may share it
    back.markDirty(id.index);
    then.object->parent = parent;
    then.object->children = std::move(children);
  }

  back.now_ = now_;
  back.audioNow_ = audioNow_;
  back.frameDt_ = frameDt_;
  back.speedCarry_ = speedCarry_;
  back.sceneStart_ = sceneStart_;
  back.input_ = input_;
  back.seq_ = std::max(seq_, back.seq_);
  back.nextSequence_ = std::max(nextSequence_, back.nextSequence_);
  back.screen_ = screen_;
  back.effects_ = effects_;
  back.music_ = music_;
  back.audioEvents_ = std::move(audioEvents_);
  back.pulses_ = std::move(pulses_);
  back.settings_ = std::move(settings_);
  back.speedPercent_ = speedPercent_;
  back.speedRevision_ = speedRevision_;
  back.documents_ = std::move(documents_);
  back.copies_ = std::move(copies_);
  back.clipboardAsked_ = clipboardAsked_;
  back.cosmeticRandom_ = cosmeticRandom_;
  back.urlRequests_ = std::move(urlRequests_);
  back.logLines_ = std::move(logLines_);
  back.snapshots_ = std::move(snapshots_);
  back.keepSnapshots_ = keepSnapshots_;
  *this = std::move(back);
  call(req.notify, req.op);
}

}  // namespace rt
