// GameScript's plumbing: its hooks (through the rules' table), its dump and small shared helpers.
#include "board/game_script.h"

#include "board/game_data.h"
#include "sound/soundeffects.h"

namespace game {

const GameData& gameData(const rt::World& w) {
  static const GameData kEmpty{};  // immutable: a world without game data has no levels
  const auto* d = dynamic_cast<const GameData*>(w.assets().extension.get());
  return d ? *d : kEmpty;
}

bool GameScript::idle(const rt::World& w, rt::ObjectId) const {
  auto f = gameData(w).rules.idle;
  return f && f(*this, w);
}

void GameScript::update(rt::World& w, rt::ObjectId self, float dt) {
  if (auto f = gameData(w).rules.update) f(*this, w, self, dt);
}

void GameScript::run(rt::World& w, rt::ObjectId self, Op op, const rt::CallArgs& args) {
  if (auto f = gameData(w).rules.run) f(*this, w, self, op, args);
}

void GameScript::onTriggerEnter(rt::World& w, rt::ObjectId self, rt::ObjectId other) {
  if (auto f = gameData(w).rules.triggerEnter) f(*this, w, self, other);
}

void GameScript::onSwipe(rt::World& w, rt::ObjectId self, const SwipeData& data) {
  if (auto f = gameData(w).rules.swipe) f(*this, w, self, data);
}

void GameScript::playclip(rt::World& w, Sfx effect) const {
  rt::ObjectId player = w.find("Player");
  if (const soundeffects* s = w.component<soundeffects>(player)) s->playclip(w, effect);
}

void GameScript::spawnTween(rt::World& w, rt::ObjectId id) {
  w.scaleTo(id, {2, 2, 0}, 0.5f);
  w.rotateFrom(id, -45, 0.5f);
}

rt::ObjectId GameScript::goalObject(const rt::World& w) const {
  for (rt::ObjectId id : w.objects())
    if (w.get(id)->templateName == Goal) return id;
  return {};
}

void GameScript::setLabel(rt::World& w, rt::ObjectId label, const std::string& text) const {
  if (rt::Label* l = w.component<rt::Label>(label)) l->text = text;
}

void GameScript::moveOffBoard(rt::World& w, rt::ObjectId id, float delay) {
  w.moveTo(id, {100, 100, 0}, 0, {.delay = delay});
}

const std::vector<std::string>& GameScript::storedSolution(const rt::World& w) const {
  static const std::vector<std::string> kNone;  // immutable: a level with no solution
  // A level of the player's own has its own: the proof's shortest win.
  const LevelEntry* e = customlevel ? customlevel.get() : gameData(w).catalogue.find(LevelNumber);
  if (!e) return kNone;
  return challenge && !customlevel ? e->solutionHard : e->solutionNormal;
}

void GameScript::hideFirstSteps(rt::World& w) const {
  // Read through a const world: most swipes find nothing to hide, and must not unshare.
  const rt::World& r = w;
  const rt::SceneObject* hint = r.get(views.SwipeHint);
  if (hint && hint->active) {
    w.stopTweens(views.SwipeHint);
    w.setActive(views.SwipeHint, false);
  }
  const rt::Label* caption = r.component<rt::Label>(views.Caption);
  if (caption && !caption->text.empty()) {
    w.stopTweens(views.Caption);
    setLabel(w, views.Caption, "");
  }
}

bool GameScript::viewShown(const rt::World& w, rt::ObjectId view) const {
  return w.activeInHierarchy(view);
}

}  // namespace game
