// The level flow, the level menu with its two modes, the treasures and the story: operations of
// the controller, as free functions of this folder, run by GameScript::run.
#pragma once

#include <string>

#include "board/game_script.h"
#include "board/progress_keys.h"
#include "progress/menu_components.h"

namespace game {

// The menu's button of `level`: "Level1" for level 1, "Level1 (n)" for level n + 1.
inline std::string levelButtonName(int level) {
  return level <= 1 ? "Level1" : "Level1 (" + std::to_string(level - 1) + ")";
}

// ---- the colours the menus and modes are drawn in
inline const rt::Color kTabSelected = rt::rgb255(255, 241, 233);
inline const rt::Color kTabUnselected = rt::rgb255(194, 195, 199);
inline const rt::Color kLevelSkipped = rt::rgb255(124, 41, 83);
inline const rt::Color kLevelPlain = rt::rgb255(95, 87, 79);
inline const rt::Color kLabelCurrent = rt::rgb255(255, 236, 39);
inline const rt::Color kLabelOther = rt::rgb255(255, 204, 170);

// ---- views (views.cpp)
void show(rt::World& w, rt::ObjectId id, bool shown);
bool shown(const rt::World& w, rt::ObjectId id);
// Opens a view: its image transparent at once, shown over the background layer, its default
// button selected, then faded in.
void openView(GameScript& g, rt::World& w, rt::ObjectId view, rt::ObjectId button);
void setColor(rt::World& w, rt::ObjectId id, rt::Color c);
// The child of `parent` with that name, or none.
rt::ObjectId child(const rt::World& w, rt::ObjectId parent, const std::string& name);
void DisableMenuButtons(GameScript& g, rt::World& w);
void EnableMenuButtons(GameScript& g, rt::World& w);

// ---- the level flow (level_flow.cpp)
void WinGame(GameScript& g, rt::World& w, rt::ObjectId self);
// The text shown briefly on a win at the exit, with `used` moves, the fewest before being
// `before` (0 for none).
std::string winMovesWords(int used, int before);
void Showwin(GameScript& g, rt::World& w, rt::ObjectId self);
void RemoveWinScreen(GameScript& g, rt::World& w, rt::ObjectId self);
void RetryButtonPush(GameScript& g, rt::World& w, rt::ObjectId self);
void Refresh(GameScript& g, rt::World& w, rt::ObjectId self);
void SkipButtonPush(GameScript& g, rt::World& w, rt::ObjectId self);
void skiplevel(GameScript& g, rt::World& w, rt::ObjectId self);
void NextButtonPush(GameScript& g, rt::World& w, rt::ObjectId self);
void skiplevelnext(GameScript& g, rt::World& w, rt::ObjectId self);

// ---- watching the solution (watch.cpp)
void WatchButtonPush(GameScript& g, rt::World& w, rt::ObjectId self);
// Every frame: while watching, the next swipe once she may move again.
void watchUpdate(GameScript& g, rt::World& w, rt::ObjectId self, float dt);
// True when watchUpdate would do nothing this frame (nothing is being watched).
bool watchIdle(const GameScript& g);
void WatchStep(GameScript& g, rt::World& w, rt::ObjectId self);
// The solution has played: the level is built again for the player.
void WatchDone(GameScript& g, rt::World& w, rt::ObjectId self);
// Escape or the menu while watching: the watch ends and the level is built for the player.
void stopWatching(GameScript& g, rt::World& w, rt::ObjectId self);

// ---- the level menu (level_menu.cpp)
void Levels(GameScript& g, rt::World& w, rt::ObjectId self);
void LevelSelect(GameScript& g, rt::World& w, rt::ObjectId self, int level);
void levelmenu(GameScript& g, rt::World& w, rt::ObjectId self);
void creditsmenu(GameScript& g, rt::World& w, rt::ObjectId self);
// The options tab, and its switches: each flips a settings key and says its state.
void optionsmenu(GameScript& g, rt::World& w, rt::ObjectId self);
void togglequeueswipe(GameScript& g, rt::World& w, rt::ObjectId self);
void togglecalmflash(GameScript& g, rt::World& w, rt::ObjectId self);
void toggleheadings(GameScript& g, rt::World& w, rt::ObjectId self);
void togglehaptics(GameScript& g, rt::World& w, rt::ObjectId self);
// The game speed: 1x, 1.5x, 2x and round again.
void cyclegamespeed(GameScript& g, rt::World& w, rt::ObjectId self);
// The volume steppers: one step down or up, 0 to 10.
void volumeeffectsdown(GameScript& g, rt::World& w, rt::ObjectId self);
void volumeeffectsup(GameScript& g, rt::World& w, rt::ObjectId self);
void volumemusicdown(GameScript& g, rt::World& w, rt::ObjectId self);
void volumemusicup(GameScript& g, rt::World& w, rt::ObjectId self);
// The Mine tab: My levels and the editor (level_maker.h).
void makermenu(GameScript& g, rt::World& w, rt::ObjectId self);
// Plays a level of the player's own in place of the catalogue's, apart from saved progress:
// the menu closes and the level is built.
void playCustomLevel(GameScript& g, rt::World& w, rt::ObjectId self, const LevelEntry& level);
// Drops the player's level, if one is played (another level or mode was chosen).
void endCustomLevel(GameScript& g, rt::World& w);
// Leaves the player's level (won, lost or skipped): the main game's level is built again behind
// the menu, which opens on the Mine tab.
void leavecustomlevel(GameScript& g, rt::World& w, rt::ObjectId self);
// The locks, the skipped colour and the marks of won levels (the fewest moves used, or a dot
// for a win from before the moves were kept).
void UpdateLevelLock(GameScript& g, rt::World& w, rt::ObjectId self);
void UpdateLevelWhite(GameScript& g, rt::World& w, rt::ObjectId self);
// A link button: its sound, then the link opener's operation for its page.
void linkButton(GameScript& g, rt::World& w, rt::ObjectId self, Bonjour::Op method);

// ---- the two modes (modes.cpp)
void setchallengemode(GameScript& g, rt::World& w, rt::ObjectId self);
void challengemode1(GameScript& g, rt::World& w, rt::ObjectId self);
void challengemode2(GameScript& g, rt::World& w, rt::ObjectId self);
void refreshShelf(GameScript& g, rt::World& w);

// ---- treasures and story (treasure_story.cpp)
void ShowTreasure(GameScript& g, rt::World& w, rt::ObjectId self);
void RemoveTreasure(GameScript& g, rt::World& w, rt::ObjectId self);
void ShowStory(GameScript& g, rt::World& w, rt::ObjectId self);
void RemoveStory(GameScript& g, rt::World& w, rt::ObjectId self);

struct Verse {
  int level;
  const char* title;
  int picture;  // wallsprites index
  const char* text;
};
// The verse told after `level` in normal mode, or nullptr.
const Verse* verseAfter(int level);

}  // namespace game
