// The level menu: opening and closing it, its two tabs, choosing a level, the locks and colours
// of the 120 level buttons, and the link buttons of the credits tab.
#include <algorithm>
#include <iterator>
#include <set>
#include <utility>

#include "enemies/heading.h"
#include "progress/level_maker.h"
#include "progress/menu_components.h"
#include "progress/progress.h"
#include "sound/volume.h"

namespace game {

namespace {

// The options tab, found by name: the tab and its panel.
rt::ObjectId optionsPanel(const rt::World& w) {
  return w.find("Options");
}
rt::ObjectId optionsTab(const rt::World& w) {
  return w.find("MenuButton3");
}
// The Mine tab and its panel.
rt::ObjectId makerPanel(const rt::World& w) {
  return w.find("Maker");
}
rt::ObjectId makerTab(const rt::World& w) {
  return w.find("MenuButton4");
}

// The Mine tab's panel hidden: a name being typed there is kept as typed so far.
void hideMaker(rt::World& w) {
  const rt::ObjectId panel = makerPanel(w);
  if (LevelMaker* m = w.component<LevelMaker>(panel)) m->closed(w);
  show(w, panel, false);
}

void showLevelsTab(GameScript& g, rt::World& w) {
  show(w, g.views.ScrollView, true);
  show(w, g.views.Credits, false);
  show(w, optionsPanel(w), false);
  hideMaker(w);
}

// The settings a player's level may still change while it is played: the options.
const std::set<std::string> kOptionKeys = {"mute",          "queueswipe",  "calmflash",
                                           "volumeeffects", "volumemusic", "haptics"};
// The four tabs, Mine, Levels, Credits and Options, alike in size and side by side, centred on
// the screen (their row stands 80 units right of the centre).
constexpr float kTabX[] = {-210, 50, 310};
constexpr float kMineX = -470;

void placeTab(rt::World& w, rt::ObjectId tab, float x, float y, bool selected) {
  if (rt::SceneObject* o = w.get(tab)) o->position = {x, y, 0};
  setColor(w, tab, selected ? kTabSelected : kTabUnselected);
}

// The buttons are made from their template once, before anything asks for them; the menu is
// hidden when the scene starts, so its own components have not started yet.
void ensureLevelButtons(GameScript& g, rt::World& w) {
  const rt::ScrollView* sv = w.component<rt::ScrollView>(g.views.ScrollView);
  if (!sv) return;
  if (LevelList* list = w.component<LevelList>(sv->content)) list->build(w, sv->content);
}

}  // namespace

void Levels(GameScript& g, rt::World& w, rt::ObjectId self) {
  if (shown(w, g.views.MenuView)) {
    g.playclip(w, Sfx::MenuCloses);
    show(w, g.views.MenuView, false);
    show(w, g.views.Credits, false);
    show(w, optionsPanel(w), false);
    hideMaker(w);
    show(w, g.views.ScrollView, true);
    g.menushowing = false;
  } else {
    stopWatching(g, w, self);  // the menu ends a watched solution: the board is the player's
    showLevelsTab(g, w);
    show(w, g.views.MenuView, true);
    levelmenu(g, w, self);
    // The level being played is selected, and the list scrolls to show it.
    w.setSelected(w.find(levelButtonName(std::clamp(g.LevelNumber, 1, g.totallevels))));
    refreshShelf(g, w);
    g.menushowing = true;
    UpdateLevelLock(g, w, self);
    UpdateLevelWhite(g, w, self);
  }
  for (rt::ObjectId v :
       {g.views.Treasure, g.views.BGLayer, g.views.StoryView, g.views.StoryViewTop})
    show(w, v, false);
}

void LevelSelect(GameScript& g, rt::World& w, rt::ObjectId self, int level) {
  endCustomLevel(g, w);
  g.playclip(w, Sfx::Button);
  for (rt::ObjectId v : {g.views.GameOverMenu, g.views.winview, g.views.BGLayer}) show(w, v, false);
  // A verse that opened over the open menu (Escape during the win) goes with it: the level
  // chosen replaces the one the verse led to, and the menu buttons it put away come back.
  if (shown(w, g.views.StoryView) || shown(w, g.views.StoryViewTop)) {
    show(w, g.views.StoryView, false);
    show(w, g.views.StoryViewTop, false);
    EnableMenuButtons(g, w);
  }
  w.rotateTo(self, 0, 0);
  g.menushowing = !g.menushowing;
  if (shown(w, g.views.MenuView)) {
    show(w, g.views.MenuView, false);
    show(w, g.views.Credits, false);
    show(w, optionsPanel(w), false);
    hideMaker(w);
    show(w, g.views.ScrollView, true);
  } else {
    showLevelsTab(g, w);
    show(w, g.views.MenuView, true);
  }
  g.LevelNumber = level;
  g.rebuild(w, self, 0);
}

void playCustomLevel(GameScript& g, rt::World& w, rt::ObjectId self, const LevelEntry& level) {
  endCustomLevel(g, w);
  g.customlevel = std::make_shared<const LevelEntry>(level);
  w.settings().beginScratch(kOptionKeys);
  g.playclip(w, Sfx::Button);
  for (rt::ObjectId v : {g.views.GameOverMenu, g.views.winview, g.views.BGLayer}) show(w, v, false);
  w.rotateTo(self, 0, 0);
  if (shown(w, g.views.MenuView)) {
    show(w, g.views.MenuView, false);
    hideMaker(w);
    show(w, g.views.ScrollView, true);
    g.menushowing = false;
  }
  g.LevelNumber = level.number;
  g.rebuild(w, self, 0);
}

void endCustomLevel(GameScript& g, rt::World& w) {
  g.customlevel.reset();
  if (w.settings().scratch()) w.settings().endScratch();
}

namespace {
// The player's level is over, but the scratch layer stays on until the main game's level has
// been built again (LevelSet ends it): building it back is no new try of it.
void dropCustomLevel(GameScript& g) {
  g.customlevel.reset();
}
}  // namespace

void leavecustomlevel(GameScript& g, rt::World& w, rt::ObjectId self) {
  if (!g.customlevel) return;
  for (rt::ObjectId v : {g.views.GameOverMenu, g.views.BGLayer, g.views.winview}) show(w, v, false);
  dropCustomLevel(g);
  // The main game goes on where it was, built again behind the menu.
  g.LevelNumber = std::max(1, g.storedLevel(w, g.challenge));
  w.fadeTo(self, 0, 0.3f);
  g.rebuild(w, self, 0);
  if (!shown(w, g.views.MenuView)) Levels(g, w, self);
  makermenu(g, w, self);
  if (LevelMaker* m = w.component<LevelMaker>(makerPanel(w))) m->playLeft(w, makerPanel(w));
}

void levelmenu(GameScript& g, rt::World& w, rt::ObjectId) {
  g.playclip(w, Sfx::Button);
  showLevelsTab(g, w);
  // The chosen tab stands ten units above the other.
  placeTab(w, g.views.MenuButton1, kTabX[0], -40, true);
  placeTab(w, g.views.MenuButton2, kTabX[1], -50, false);
  placeTab(w, optionsTab(w), kTabX[2], -50, false);
  placeTab(w, makerTab(w), kMineX, -50, false);
  if (w.settings().get("Challenge") == 1) show(w, g.views.challengemenu, true);
}

void makermenu(GameScript& g, rt::World& w, rt::ObjectId) {
  g.playclip(w, Sfx::Button);
  show(w, g.views.ScrollView, false);
  show(w, g.views.Credits, false);
  show(w, optionsPanel(w), false);
  show(w, makerPanel(w), true);
  placeTab(w, makerTab(w), kMineX, -40, true);
  placeTab(w, g.views.MenuButton1, kTabX[0], -50, false);
  placeTab(w, g.views.MenuButton2, kTabX[1], -50, false);
  placeTab(w, optionsTab(w), kTabX[2], -50, false);
  show(w, g.views.challengemenu, false);
  if (LevelMaker* m = w.component<LevelMaker>(makerPanel(w))) m->open(w, makerPanel(w));
}

void creditsmenu(GameScript& g, rt::World& w, rt::ObjectId) {
  g.playclip(w, Sfx::Button);
  show(w, g.views.ScrollView, false);
  show(w, g.views.Credits, true);
  show(w, optionsPanel(w), false);
  hideMaker(w);
  placeTab(w, g.views.MenuButton2, kTabX[1], -40, true);
  placeTab(w, g.views.MenuButton1, kTabX[0], -50, false);
  placeTab(w, optionsTab(w), kTabX[2], -50, false);
  show(w, g.views.challengemenu, false);
}

namespace {
// Each switch of the tab: its settings key (0 off, 1 on), what a missing key means, and the
// words of its label. Vibration without a key is the page's own choice (on for touch screens),
// shown as on: a desktop has nothing to vibrate.
struct Switch {
  const char* key;
  int fallback;
  const char* label;
  const char* words;
};
constexpr Switch kSwitches[] = {{"queueswipe", 0, "QueueSwipeLabel", "Queue a swipe"},
                                {"calmflash", 0, "CalmFlashLabel", "Fewer flashes"},
                                {kHeadingsKey, 1, "HeadingsLabel", "Show headings"},
                                {"haptics", 1, "HapticsLabel", "Vibration"}};

// Each volume stepper: its channel, the label showing the value and its words.
struct Stepper {
  rt::Channel channel;
  const char* label;
  const char* words;
};
constexpr Stepper kSteppers[] = {{rt::Channel::Effects, "VolumeEffectsLabel", "Effects"},
                                 {rt::Channel::Music, "VolumeMusicLabel", "Music"}};

// The game speeds the option steps through, in percent of real time.
constexpr int kGameSpeeds[] = {100, 150, 200};

std::string speedWords(int percent) {
  return percent == 150 ? "1.5x" : percent == 200 ? "2x" : "1x";
}

bool switchOn(const rt::World& w, const Switch& s) {
  return w.settings().get(s.key, s.fallback) == 1;
}

void showOptionLabels(rt::World& w) {
  for (const Switch& s : kSwitches)
    if (rt::Label* l = w.component<rt::Label>(w.find(s.label)))
      l->text = std::string(s.words) + (switchOn(w, s) ? ": on" : ": off");
  for (const Stepper& s : kSteppers)
    if (rt::Label* l = w.component<rt::Label>(w.find(s.label)))
      l->text = std::string(s.words) + " " + std::to_string(volumeSetting(w, s.channel));
  if (rt::Label* l = w.component<rt::Label>(w.find("GameSpeedLabel")))
    l->text = "Game speed: " + speedWords(w.speedPercent());
}

// One step of a volume, kept between 0 and 10; heard at once, the click included.
void step(GameScript& g, rt::World& w, rt::Channel c, int by) {
  const int value = std::clamp(volumeSetting(w, c) + by, 0, kVolumeSteps);
  w.settings().set(volumeKey(c), value);
  applyVolume(w, c);
  g.playclip(w, Sfx::Button);
  showOptionLabels(w);
}

void flip(GameScript& g, rt::World& w, const char* key) {
  g.playclip(w, Sfx::Button);
  for (const Switch& s : kSwitches)
    if (std::string_view(s.key) == key) w.settings().set(key, switchOn(w, s) ? 0 : 1);
  showOptionLabels(w);
}
}  // namespace

void optionsmenu(GameScript& g, rt::World& w, rt::ObjectId) {
  g.playclip(w, Sfx::Button);
  show(w, g.views.ScrollView, false);
  show(w, g.views.Credits, false);
  show(w, optionsPanel(w), true);
  hideMaker(w);
  showOptionLabels(w);
  placeTab(w, optionsTab(w), kTabX[2], -40, true);
  placeTab(w, makerTab(w), kMineX, -50, false);
  placeTab(w, g.views.MenuButton1, kTabX[0], -50, false);
  placeTab(w, g.views.MenuButton2, kTabX[1], -50, false);
  show(w, g.views.challengemenu, false);
}

void togglequeueswipe(GameScript& g, rt::World& w, rt::ObjectId) {
  flip(g, w, "queueswipe");
}

void togglecalmflash(GameScript& g, rt::World& w, rt::ObjectId) {
  flip(g, w, "calmflash");
}

void toggleheadings(GameScript& g, rt::World& w, rt::ObjectId) {
  flip(g, w, kHeadingsKey);
  showHeadings(w);
}

void togglehaptics(GameScript& g, rt::World& w, rt::ObjectId) {
  flip(g, w, "haptics");
}

void cyclegamespeed(GameScript& g, rt::World& w, rt::ObjectId) {
  g.playclip(w, Sfx::Button);
  const int now = w.speedPercent();
  int next = kGameSpeeds[0];
  for (std::size_t i = 0; i + 1 < std::size(kGameSpeeds); ++i)
    if (kGameSpeeds[i] == now) next = kGameSpeeds[i + 1];
  w.settings().set(rt::kGameSpeedKey, next);
  showOptionLabels(w);
}

void volumeeffectsdown(GameScript& g, rt::World& w, rt::ObjectId) {
  step(g, w, rt::Channel::Effects, -1);
}

void volumeeffectsup(GameScript& g, rt::World& w, rt::ObjectId) {
  step(g, w, rt::Channel::Effects, 1);
}

void volumemusicdown(GameScript& g, rt::World& w, rt::ObjectId) {
  step(g, w, rt::Channel::Music, -1);
}

void volumemusicup(GameScript& g, rt::World& w, rt::ObjectId) {
  step(g, w, rt::Channel::Music, 1);
}

void UpdateLevelLock(GameScript& g, rt::World& w, rt::ObjectId) {
  ensureLevelButtons(g, w);
  if (!shown(w, g.views.MenuView)) return;
  const int completed = w.settings().get(completedKey(g.challenge));
  for (int n = 1; n <= g.totallevels - 1; ++n) {
    rt::ObjectId button = w.find(levelButtonName(n + 1));
    const bool open = completed >= n;
    if (rt::Button* b = w.component<rt::Button>(button)) b->interactable = open;
    setColor(w, button,
             w.settings().get(skipKey(g.challenge, n)) == 1 ? kLevelSkipped : kLevelPlain);
    // A locked button shows a padlock instead of its number.
    show(w, child(w, button, "Lock"), !open);
    show(w, child(w, button, "Level"), open);
  }
  // Every level won in the mode shown carries a mark: the fewest moves used, or a dot where the
  // level was won before they were kept. A skipped level is not won until won at the exit.
  for (int n = 1; n <= g.totallevels; ++n) {
    rt::ObjectId mark = child(w, w.find(levelButtonName(n)), "Best");
    const rt::Label* shownText = std::as_const(w).component<rt::Label>(mark);
    if (!shownText) continue;
    const int fewest = w.settings().get(fewestMovesKey(g.challenge, n));
    const bool won = fewest > 0 || (n <= completed &&
                                    (n == 1 || w.settings().get(skipKey(g.challenge, n - 1)) != 1));
    std::string text = fewest > 0 ? "\u2022 " + std::to_string(fewest) : won ? "\u2022" : "";
    // Written only where it changes: the menu's objects stay shared between copies of the world.
    if (shownText->text != text) w.component<rt::Label>(mark)->text = std::move(text);
  }
}

void UpdateLevelWhite(GameScript& g, rt::World& w, rt::ObjectId) {
  ensureLevelButtons(g, w);
  if (!shown(w, g.views.MenuView)) return;
  // Level 1's button too: it has no lock, but its number is current like any other.
  for (int n = 1; n <= g.totallevels; ++n) {
    rt::ObjectId label = child(w, w.find(levelButtonName(n)), "Level");
    setColor(w, label, g.LevelNumber == n ? kLabelCurrent : kLabelOther);
  }
}

void linkButton(GameScript& g, rt::World& w, rt::ObjectId self, Bonjour::Op method) {
  g.playclip(w, Sfx::Button);
  w.call(self, method);
}

}  // namespace game
