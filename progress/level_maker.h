// The menu's Mine tab: My levels (the player's own levels, made or received, with their names,
// proven status and best moves) and the editor that makes them, with its play-test and proof.
// One component on the tab's panel ("Maker") holds it all; its buttons (MakerButton) ask it for
// an action by name. Nothing here touches the main game's progress: a level of the player's own
// is played with the settings' scratch layer on (GameScript::customlevel), and My levels live
// in their own document (progress/my_levels.h).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "board/catalogue.h"
#include "board/proof.h"
#include "progress/my_levels.h"
#include "runtime/world.h"

namespace game {

// The tile codes a board may hold, in the palette's order.
const std::vector<int>& paletteCodes();
// The code a second tap turns `code` into (a walker, cannon or wall cannon turns a quarter to
// the right); `code` itself when it has no direction.
int turnedCode(int code);

// What the tab's buttons ask for: the list's (row N, the pages, new, paste, play, edit, rename,
// delete, share and its view's copy and close) and the editor's (cell N, brush CODE, undo, redo,
// step N of a stepper, facing, test, prove, cancel, keep, back).
// The list is kept as laid out here: the formatter lays a long X(...) list out anew each pass.
// clang-format off
#define NC_LEVELMAKER_OPERATIONS(X) \
  X(row) X(prev) X(next) X(new_) X(paste) X(play) X(edit) X(rename) X(delete_) X(share) \
  X(copy) X(closeshare) X(cell) X(brush) X(undo) X(redo) X(step) X(facing) X(test) X(prove) \
  X(cancel) X(keep) X(back)
// clang-format on

class LevelMaker : public rt::ComponentOf<LevelMaker> {
 public:
  static constexpr const char* kTypeName = "LevelMaker";
  NC_OPERATIONS(LevelMaker, NC_LEVELMAKER_OPERATIONS)
  static constexpr int kRows = 7;  // list rows a page shows
  static constexpr std::size_t kUndoDepth = 200;

  // ---- My levels
  MyLevels mine;
  bool loaded = false;
  int selected = -1;  // index in mine.levels
  int page = 0;
  bool renaming = false;
  std::string nameBefore;  // the name while it is retyped, for Escape
  bool deleteArmed = false;
  bool sharing = false;  // the share view is open
  bool pasteAsked = false;
  std::string message;

  // ---- the editor
  bool editing = false;
  int editIndex = -1;  // the level of mine.levels being edited; -1 a new one
  LevelEntry draft;
  bool draftProven = false;
  int brush = 1;
  std::vector<LevelEntry> undo, redo;
  std::string fault;   // the catalogue's message for the draft; empty when it would hold it
  int faultCell = -1;  // the cell the message names
  int strokeFinger = -1, strokeCell = -1;
  bool stroked = false;  // the finger has painted other cells since it went down

  // ---- playing one of them
  bool playing = false;
  bool playingDraft = false;  // the editor's play-test (back to the editor afterwards)
  int playingIndex = -1;

  // ---- the proof under way (shared with copies of the world; only the live one steps it)
  std::shared_ptr<ProofJob> proof;
  ProofReport proofReport;

  bool built = false;

  void update(rt::World& w, rt::ObjectId self, float dt) override;
  void run(rt::World& w, rt::ObjectId self, Op op, const rt::CallArgs& args);
  // For the dump only: the lists and the proof by their sizes and state, the draft by its parts.
  template <class Self, class Visitor>
  static void visitFields(Self& c, Visitor&& v) {
    constexpr unsigned D = rt::kDump;
    v("levels", static_cast<int>(c.mine.levels.size()), D);
    v("selected", c.selected, D);
    v("page", c.page, D);
    v("renaming", c.renaming, D);
    v("sharing", c.sharing, D);
    v("message", c.message, D);
    v("editing", c.editing, D);
    v("editIndex", c.editIndex, D);
    v("grid", c.draft.grid, D);
    v("moves", c.draft.moves, D);
    v("hardMoves", c.draft.hardMoves, D);
    v("cameraX", c.draft.cameraX, D);
    v("k", c.draft.k, D);
    v("f", c.draft.f, D);
    v("facesLeft", c.draft.facesLeft, D);
    v("number", c.draft.number, D);
    v("draftProven", c.draftProven, D);
    v("brush", c.brush, D);
    v("undo", static_cast<int>(c.undo.size()), D);
    v("redo", static_cast<int>(c.redo.size()), D);
    v("fault", c.fault, D);
    v("faultCell", c.faultCell, D);
    v("playing", c.playing, D);
    v("proving", c.proof != nullptr, D);
    v("proofDepth", static_cast<int>(c.proofReport.depth), D);
    v("proofNodes", static_cast<int>(c.proofReport.nodes), D);
    v("solution", joined(c.draft.solutionNormal), D);
  }
  static std::string joined(const std::vector<std::string>& swipes);

  // Makes the panel's buttons and reads My levels, once; then shows the current page.
  void open(rt::World& w, rt::ObjectId self);
  // The player's level has been won in `moves` moves, or left (lost, skipped): back to the tab.
  void playWon(rt::World& w, rt::ObjectId self, int moves);
  void playLeft(rt::World& w, rt::ObjectId self);
  // The tab is hidden: a name being typed is kept as it stands, and the keys play again.
  void closed(rt::World& w);

 private:
  void act(rt::World& w, rt::ObjectId self, Op action, int value);
  void build(rt::World& w, rt::ObjectId self);
  void refresh(rt::World& w, rt::ObjectId self);
  void showProof(rt::World& w);  // the proof's bar and the message line
  void save(rt::World& w);
  void check();
  void edit(rt::World& w);  // before a change to the draft: undo point, proof dropped
  void paint(int cell, bool turn);
  void startEditing(const LevelEntry& level, int index);
  void keepDraft(rt::World& w);
  void startProof(rt::World& w);
  void proofStep(rt::World& w);
  void typeLevelName(rt::World& w);
  void takePaste(rt::World& w, const std::string& text);
  void stroke(rt::World& w);
  void endRename(rt::World& w);
  void play(rt::World& w, const LevelEntry& level, bool draft);
};

// A button of the tab: asks the LevelMaker (the object "Maker") for `action` with `value` (the
// row, cell, tile code or stepper it stands for).
#define NC_MAKERBUTTON_OPERATIONS(X) X(press)
class MakerButton : public rt::ComponentOf<MakerButton> {
 public:
  static constexpr const char* kTypeName = "MakerButton";
  NC_OPERATIONS(MakerButton, NC_MAKERBUTTON_OPERATIONS)
  rt::Operation action;
  int value = 0;
  void run(rt::World& w, rt::ObjectId self, Op op, const rt::CallArgs& args);
  template <class Self, class Visitor>
  static void visitFields(Self& c, Visitor&& v) {
    constexpr unsigned S = rt::kScene | rt::kDump;
    v("action", rt::operationOf<LevelMaker>(c.action), S);
    v("value", c.value, S);
  }
};

// A fresh board for the editor: walls round a room of floor, the start and the exit.
LevelEntry newLevel();

}  // namespace game
