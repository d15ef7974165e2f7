// The controller's handles to the game scene's views, labels and buttons: set by the scene
// (assets/scene/Game.json, read in assembly/component_fields.cpp) and only looked through by
// the rules, which show, fade and label what they point at. Kept apart from the controller's
// play state so that the state reads as the game's rules and not its screen furniture.
#pragma once

#include <vector>

#include "runtime/object_id.h"

namespace game {

struct ControllerViews {
  // The views, and what lies behind them
  rt::ObjectId BGLayer;        // the dark layer behind an open view
  rt::ObjectId ScrollView;     // the level menu
  rt::ObjectId MenuView;       // the menu's frame
  rt::ObjectId Credits;        // the menu's credits tab
  rt::ObjectId challengemenu;  // the mode selector
  rt::ObjectId GameOverMenu;
  rt::ObjectId Treasure;  // the treasure view
  rt::ObjectId StoryView, StoryViewTop;
  rt::ObjectId winview;      // the final win view
  rt::ObjectId TouchHolder;  // follows her, for the touch trail
  rt::ObjectId StoryImage;
  rt::ObjectId SwipeHint;               // the hand that shows a swipe on a first run
  std::vector<rt::ObjectId> Treasures;  // the treasure shelf's slots

  // Buttons
  rt::ObjectId RefreshButton, LevelsButton, MuteButton, UndoButton;
  rt::ObjectId MenuButton1, MenuButton2;
  rt::ObjectId challengebutton1, challengebutton2;
  rt::ObjectId winbutton, treasurebutton, gameoverbutton;
  rt::ObjectId skipbutton, skipbuttonshadow, nextbutton, NextButton2;
  rt::ObjectId WatchButton;  // Watch the solution, beside Skip

  // Labels
  rt::ObjectId LevelText, Stats;
  rt::ObjectId GameOverText, OutOfMovesText;
  rt::ObjectId WinText1, WinText2, WinText3;
  rt::ObjectId BallTitle, BallTitleShadow, BallTitleShadow2;
  rt::ObjectId TreasureText1, TreasureText2;
  rt::ObjectId StoryText, StoryText2, StoryTitle;
  rt::ObjectId Caption;  // under the moves: what a kind of tile or monster does, the first time
};

}  // namespace game
