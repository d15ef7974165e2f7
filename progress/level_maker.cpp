// The Mine tab's actions: the list of My levels, the editor's painting, undo and steppers, the
// play-test, the proof and the share view. What the tab shows is in maker_view.cpp.
#include "progress/level_maker.h"

#include <algorithm>

#include "board/game_data.h"
#include "board/grid.h"
#include "board/share_code.h"
#include "progress/progress.h"

namespace game {

namespace {

// Keeps the player's own levels and edits one draft board at a time. Button presses reach act(),
// which changes the list or the draft and then redraws the tab. update() carries what takes more
// than one frame: a name being typed, a clipboard answer, a finger stroke and the proof, one slice
// per frame. Changes to the draft go through edit() first, for the undo point, and mostly through
// check() afterwards, whose fault text blocks Test, Prove and Keep. Levels are held by index in
// mine.levels, so selected, page and editIndex are set anew whenever a level is added or deleted.
GameScript* controllerOf(rt::World& w) {
  return w.component<GameScript>(w.find("Player"));
}

// The numbers of a board the steppers set, each with its bounds and step (the catalogue's).
struct Stepper {
  // Each row sets just one of the two member pointers; the step action tests intField to know
  // which number it changes.
  float LevelEntry::*floatField;
  int LevelEntry::*intField;
  float low, high, step;
};
// The order is a contract with the buttons: a step value of 2N lowers row N and 2N+1 raises it. A
// row added here also needs the clamp in the step action widened.
const Stepper kSteppers[] = {
    {nullptr, &LevelEntry::moves, 2, 99, 1},     {nullptr, &LevelEntry::hardMoves, 2, 66, 1},
    {&LevelEntry::cameraX, nullptr, 3, 5, 0.5f}, {&LevelEntry::k, nullptr, 3, 5, 0.5f},
    {&LevelEntry::f, nullptr, 6, 11, 1},         {nullptr, &LevelEntry::number, 1, 120, 1},
};

// The cell a catalogue message names ("cell 10 (row 1, column 1)"), or -1.
int cellNamed(const std::string& message) {
  // Only the first "cell " counts. For "cell 10 (row 1, column 1)" the digits are read from just
  // after it, 1 and then 10, and the space ends the number.
  const std::size_t at = message.find("cell ");
  if (at == std::string::npos) return -1;
  int cell = 0;
  std::size_t i = at + 5;
  if (i >= message.size() || message[i] < '0' || message[i] > '9') return -1;
  for (; i < message.size() && message[i] >= '0' && message[i] <= '9'; ++i)
    cell = cell * 10 + (message[i] - '0');
  return cell;
}

// The solution holds one character per swipe, so its length is the number of moves. A running
// proof gives an empty text; proofStep writes its own line for that case and returns before asking
// here.
std::string outcomeText(const ProofReport& r, const LevelEntry& level) {
  switch (r.outcome) {
    case ProofOutcome::Solved:
      return "Proven: the shortest win is " + std::to_string(r.solution.size()) + " moves (" +
             r.solution + ")";
    case ProofOutcome::NoneWithinLimit:
      return "No win within " + std::to_string(level.moves) + " moves: not proven";
    case ProofOutcome::GaveUp:
      return "Gave up past the budget (" + r.message + "): not proven";
    case ProofOutcome::Cancelled:
      return "Proof cancelled";
    case ProofOutcome::Failed:
      return "The proof failed: " + r.message;
    case ProofOutcome::Running:
      break;
  }
  return "";
}

}  // namespace

// 46 codes: 0 to 38, then seven more. They are built on the first call and kept for the life of
// the program, so the reference stays valid.
const std::vector<int>& paletteCodes() {
  static const std::vector<int> codes = [] {
    std::vector<int> c;
    for (int i = 0; i <= 38; ++i) c.push_back(i);
    for (int i : {41, 42, 43, 77, 78, 79, 80}) c.push_back(i);
    return c;
  }();
  return codes;
}

// The codes in kWalkers are listed clockwise, so a walker takes the next entry: 16 becomes 15, and
// 13 wraps round to 16. Cannons count upwards within their four: 22 becomes 23, and 24 gives 21 +
// 4 % 4, which is 21 again.
int turnedCode(int code) {
  // Walkers face west, south, east, north (13 to 16); cannons and wall cannons up, right, down,
  // left (21 to 24, 77 to 80). A quarter to the right each time.
  static constexpr int kWalkers[] = {16, 15, 14, 13};  // N E S W as codes
  for (int i = 0; i < 4; ++i)
    if (code == kWalkers[i]) return kWalkers[(i + 1) % 4];
  if (code >= 21 && code <= 24) return 21 + (code - 21 + 1) % 4;
  if (code >= 77 && code <= 80) return 77 + (code - 77 + 1) % 4;
  return code;
}

namespace {
// Family 0 means the code has no direction, and two such codes are never the same family; without
// that test any two plain tiles would match.
bool sameFamily(int a, int b) {
  auto family = [](int c) {
    if (c >= 13 && c <= 16) return 1;
    if (c >= 21 && c <= 24) return 2;
    if (c >= 77 && c <= 80) return 3;
    return 0;
  };
  return family(a) != 0 && family(a) == family(b);
}
}  // namespace

// Cells left at 0 form the surround. The floor is laid first, because the start then replaces one
// of its cells, in row 7; the exit replaces a cell of row 0, outside the floor.
LevelEntry newLevel() {
  LevelEntry e;
  e.number = 1;
  e.moves = 20;
  e.hardMoves = 20;
  e.cameraX = 4;
  e.k = 4.5f;
  e.f = 11;
  e.grid.assign(99, 0);
  for (int r = 1; r <= 7; ++r)
    for (int c = 1; c <= 7; ++c) e.grid[r * grid::kColumns + c] = 1;
  e.grid[7 * grid::kColumns + 4] = 3;  // the start, at the bottom
  e.grid[0 * grid::kColumns + 4] = 2;  // the exit, in the top wall
  return e;
}

// ---- the component

std::string LevelMaker::joined(const std::vector<std::string>& swipes) {
  std::string out;
  for (const std::string& s : swipes) out += s;
  return out;
}

// The button's value travels as the call's number, a double, and is turned back into the whole
// number act() expects.
void LevelMaker::run(rt::World& w, rt::ObjectId self, Op op, const rt::CallArgs& args) {
  act(w, self, op, static_cast<int>(args.number));
}

void MakerButton::run(rt::World& w, rt::ObjectId, Op, const rt::CallArgs&) {
  w.call(w.find("Maker"), action, {{}, static_cast<double>(value)});
}

// Runs each time the tab is shown, but the document is read only the first time: from then on mine
// is the working list, and reading again would replace it. With three problems the message shows
// the first "(and 2 more lines)", while the log gets all three.
void LevelMaker::open(rt::World& w, rt::ObjectId self) {
  if (!loaded) {
    loaded = true;
    std::vector<std::string> problems;
    mine = readMyLevels(w.documents().get(rt::kMyLevelsFile), problems);
    for (const std::string& p : problems) w.log(p);
    if (!problems.empty())
      message = problems.size() == 1
                    ? problems[0]
                    : problems[0] + " (and " + std::to_string(problems.size() - 1) + " more lines)";
  }
  build(w, self);
  refresh(w, self);
}

void LevelMaker::save(rt::World& w) {
  w.documents().set(rt::kMyLevelsFile, writeMyLevels(mine));
}

// Sets fault, faultCell and message together. When the board holds, the message is cleared only if
// a fault stood before, so that a line about something else survives the check.
void LevelMaker::check() {
  std::string error;
  const bool had = !fault.empty();
  if (checkLevelEntry(draft, error)) {
    fault.clear();
    faultCell = -1;
    if (had) message.clear();
  } else {
    fault = error;
    faultCell = cellNamed(error);
    message = fault;  // said under the board as long as it stands
  }
}

// Call this before changing the draft, since it stores the draft as it stands. Past 200 undo
// points the oldest goes, and redo is emptied because its boards followed from a state now left
// behind. A proof speaks for one exact board, so the stored solutions and a running proof are
// dropped too.
void LevelMaker::edit(rt::World&) {
  undo.push_back(draft);
  if (undo.size() > kUndoDepth) undo.erase(undo.begin());
  redo.clear();
  if (draftProven) {
    draftProven = false;
    draft.solutionNormal.clear();
    draft.solutionHard.clear();
  }
  if (proof) {
    // The job may be shared with copies of the world, so letting go of this pointer need not end
    // it; cancel() tells the job itself.
    proof->cancel();
    proof.reset();
  }
}

// With turn set, a cell already holding a piece of the brush's family is turned from its own
// direction, whatever way the brush faces: brush 21 on a cell holding 23 gives 24, not 21.
// Otherwise the brush replaces the cell.
void LevelMaker::paint(int cell, bool turn) {
  if (cell < 0 || cell >= grid::kDesignedCells) return;
  int& code = draft.grid[cell];
  code = turn && sameFamily(code, brush) ? turnedCode(code) : brush;
}

// Works on a copy, so the stored level stays as it was until keepDraft. The index must be -1 for a
// new board or a valid place in mine.levels, as only its sign is tested. Undo and redo start
// empty, or they would bring back another level's board.
void LevelMaker::startEditing(const LevelEntry& level, int index) {
  editing = true;
  sharing = false;
  editIndex = index;
  draft = level;
  if (draft.grid.size() < 99) draft.grid.resize(99, 0);
  draftProven = index >= 0 && mine.levels[index].proven;
  undo.clear();
  redo.clear();
  check();
}

// Writes the draft over the level it came from, keeping that level's name, or adds it as a new
// one. Callers check the board first; nothing here does.
void LevelMaker::keepDraft(rt::World& w) {
  MyLevel kept;
  kept.level = draft;
  kept.proven = draftProven;
  if (editIndex >= 0 && editIndex < static_cast<int>(mine.levels.size())) {
    MyLevel& old = mine.levels[editIndex];
    kept.name = old.name;
    // The best of another board means nothing for this one.
    kept.best = old.level == draft ? old.best : 0;
    old = kept;
  } else {
    if (mine.levels.size() >= kMaxMyLevels) {
      message = "My levels are full (" + std::to_string(kMaxMyLevels) + "): delete one first";
      return;
    }
    kept.name = "My level " + std::to_string(mine.levels.size() + 1);
    mine.levels.push_back(kept);
    // From now on the new board has a place in the list, so the next Keep overwrites it instead of
    // adding a second copy.
    editIndex = static_cast<int>(mine.levels.size()) - 1;
  }
  selected = editIndex;
  page = selected / kRows;
  save(w);
  message = "Kept as " + mine.levels[editIndex].name;
}

// A proof is stopped before play begins. The editor's draft plays with playingIndex -1, so a win
// there sets no best; a listed level remembers its index for playWon.
void LevelMaker::play(rt::World& w, const LevelEntry& level, bool draftLevel) {
  GameScript* g = controllerOf(w);
  if (!g) return;
  if (proof) {
    proof->cancel();
    proof.reset();
  }
  playing = true;
  playingDraft = draftLevel;
  playingIndex = draftLevel ? -1 : selected;
  playCustomLevel(*g, w, w.find("Player"), level);
}

// A best of 0 means not won yet, so the first win always counts. After a best of 12, a win in 10
// is stored and saved, and one in 11 changes nothing. The playing flag stays on here; playLeft
// clears it.
void LevelMaker::playWon(rt::World& w, rt::ObjectId, int moves) {
  if (!playing) return;
  message = "Won in " + std::to_string(moves) + " moves";
  if (!playingDraft && playingIndex >= 0 && playingIndex < static_cast<int>(mine.levels.size())) {
    int& best = mine.levels[playingIndex].best;
    if (best == 0 || moves < best) {
      best = moves;
      save(w);
    }
  }
}

// Ends typing from outside the name field, when another button is pressed or the tab is hidden. If
// nothing is left of the name once cleaned, the old one returns. Clearing typing gives the keys
// back to the game.
void LevelMaker::endRename(rt::World& w) {
  if (!renaming) return;
  renaming = false;
  if (GameScript* g = controllerOf(w)) g->typing = false;
  if (selected >= 0 && selected < static_cast<int>(mine.levels.size())) {
    MyLevel& l = mine.levels[selected];
    l.name = cleanLevelName(l.name);
    if (l.name.empty()) l.name = nameBefore;
    save(w);
  }
}

void LevelMaker::closed(rt::World& w) {
  endRename(w);
}

void LevelMaker::playLeft(rt::World& w, rt::ObjectId self) {
  playing = false;
  refresh(w, self);
}

// Refuses a faulty board, and a build whose game data holds no starter. Otherwise it only creates
// the job; update() then advances it through proofStep.
void LevelMaker::startProof(rt::World& w) {
  check();
  if (!fault.empty()) {
    message = "Mend the board first: " + fault;
    return;
  }
  const ProofStarter& starter = gameData(w).startProof;
  if (!starter) {
    message = "This build of the game cannot prove levels";
    return;
  }
  ProofBudget budget;
  // A smaller budget for trying the give-up path (the tests' fixtures).
  if (int nodes = w.settings().get("proofbudget"); nodes > 0)
    budget.maxNodes = static_cast<std::size_t>(nodes);
  proof = starter(w.sharedAssets(), draft, budget);
  proofReport = {};
  message = "Proving...";
}

// Needs a live proof, which update() makes sure of. Any outcome but Running ends the job, and the
// empty pointer tells update() to redraw the whole tab.
void LevelMaker::proofStep(rt::World& w) {
  proof->slice();
  proofReport = proof->report();
  if (proofReport.outcome == ProofOutcome::Running) {
    message = "Proving: " + std::to_string(proofReport.depth) + " of " +
              std::to_string(draft.moves) + " moves searched, " +
              std::to_string(proofReport.nodes) + " boards";
    return;
  }
  proof.reset();
  message = outcomeText(proofReport, draft);
  if (proofReport.outcome != ProofOutcome::Solved) return;
  // The shortest win becomes the level's stored solution; kept at once.
  draft.solutionNormal.clear();
  for (char c : proofReport.solution) draft.solutionNormal.push_back(std::string(1, c));
  // The hard mode gets the same solution only if it fits its limit: a win of 12 moves with
  // hardMoves at 10 leaves the hard solution empty.
  draft.solutionHard = static_cast<int>(proofReport.solution.size()) <= draft.hardMoves
                           ? draft.solutionNormal
                           : std::vector<std::string>{};
  // Set before keepDraft, which copies the flag into the stored level.
  draftProven = true;
  // keepDraft writes its own message, so the proof's line is put aside and restored.
  const std::string said = message;
  keepDraft(w);
  message = said;
}

void LevelMaker::takePaste(rt::World& w, const std::string& text) {
  // Whatever surrounds the code in a chat message or a link: the first word that reads as a
  // code is taken (a link's ?level= and & end a word too); with none, the longest word's fault
  // is said.
  std::string clipped = text.size() > 8192 ? text.substr(0, 8192) : text;
  std::vector<std::string> words;
  std::string word;
  // The added space ends the last word, which would otherwise never reach the list.
  for (char c : clipped + " ") {
    if (c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '&' || c == '#' || c == '?' ||
        c == '=' || c == '/') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  if (words.empty()) {
    message = "The clipboard holds no code";
    return;
  }
  LevelEntry level;
  std::string error, longest;
  bool read = false;
  for (const std::string& candidate : words) {
    std::string why;
    if (readShareCode(candidate, level, why)) {
      read = true;
      break;
    }
    // Strictly longer, so of two words equally long the first one's fault is told.
    if (candidate.size() > longest.size()) {
      longest = candidate;
      error = why;
    }
  }
  if (!read) {
    message = "That code cannot be read: " + error;
    return;
  }
  // Tested after the reading, so an unreadable code is reported as such even when the list is
  // full.
  if (mine.levels.size() >= kMaxMyLevels) {
    message = "My levels are full (" + std::to_string(kMaxMyLevels) + "): delete one first";
    return;
  }
  MyLevel got;
  got.level = level;
  got.name = "Received " + std::to_string(mine.levels.size() + 1);
  mine.levels.push_back(got);
  selected = static_cast<int>(mine.levels.size()) - 1;
  page = selected / kRows;
  save(w);
  message = "Added " + got.name + " (level " + std::to_string(level.number) + ")";
}

// Runs every frame while a name is typed and writes into the level itself, so the list shows the
// name as it grows. Escape puts nameBefore back; Enter cleans the name and saves it. If no level
// is selected any more, typing simply ends.
void LevelMaker::typeLevelName(rt::World& w) {
  const rt::FrameInput& in = w.input();
  MyLevel* level = selected >= 0 && selected < static_cast<int>(mine.levels.size())
                       ? &mine.levels[selected]
                       : nullptr;
  auto finish = [&] {
    renaming = false;
    if (GameScript* g = controllerOf(w)) g->typing = false;
  };
  if (!level) {
    finish();
    return;
  }
  std::string name = level->name + in.text;
  if (in.pressed(rt::Key::Backspace) && !name.empty()) name.pop_back();
  if (name.size() > kMaxLevelName) name.resize(kMaxLevelName);
  level->name = name;
  if (in.pressed(rt::Key::Escape)) {
    level->name = nameBefore;
    finish();
    message = "The name is kept as it was";
  } else if (in.pressed(rt::Key::Enter)) {
    level->name = cleanLevelName(level->name);
    if (level->name.empty()) level->name = nameBefore;
    finish();
    save(w);
    message = "Named " + level->name;
  } else {
    message = "Type a name, Enter to keep it: " + level->name + "_";
  }
}

// The clipboard's answer may come some frames after it was asked for, so pasteAsked waits for it
// and is cleared before use, which makes one request add at most one level.
void LevelMaker::update(rt::World& w, rt::ObjectId self, float) {
  if (!built) return;
  bool changed = false;
  if (renaming) {
    typeLevelName(w);
    changed = true;
  }
  if (pasteAsked && w.input().clipboard) {
    pasteAsked = false;
    takePaste(w, *w.input().clipboard);
    changed = true;
  }
  // A proof under way moves only its bar and its line; its end changes the board's state.
  bool proofMoved = false;
  if (proof) {
    proofStep(w);
    proofMoved = true;
    if (!proof) changed = true;
  }
  if (editing && !w.input().touches.empty()) {
    stroke(w);
    changed = true;
  }
  if (changed)
    refresh(w, self);
  else if (proofMoved)
    showProof(w);
}

void LevelMaker::act(rt::World& w, rt::ObjectId self, Op a, int value) {
  // Done before anything else, while selected still points at the level being named; a row press
  // would otherwise finish the name on the wrong level.
  if (renaming && a != Op::rename) endRename(w);
  // The second Delete must follow the first directly: choosing another row in between disarms it,
  // so the level named in the warning is the one deleted.
  if (a != Op::delete_) deleteArmed = false;
  GameScript* g = controllerOf(w);
  if (g) g->playclip(w, Sfx::Button);
  const int count = static_cast<int>(mine.levels.size());
  const bool has = selected >= 0 && selected < count;
  MyLevel* chosen = has ? &mine.levels[selected] : nullptr;

  if (a == Op::row) {
    // Row 2 on page 1 is index 1 * 7 + 2 = 9. A row past the end of the list leaves the selection
    // alone.
    const int index = page * kRows + value;
    if (index < count) selected = index;
    message.clear();
  } else if (a == Op::prev) {
    page = std::max(0, page - 1);
  } else if (a == Op::next) {
    // Moves on only if the next page has a level: with 14 levels page 1 is the last, since 2 * 7
    // is not below 14.
    if ((page + 1) * kRows < count) ++page;
  } else if (a == Op::new_) {
    startEditing(newLevel(), -1);
    message = "A new board: paint it, then Test, Prove and Keep";
  } else if (a == Op::paste) {
    pasteAsked = true;
    w.askClipboard();
    message = "Reading the clipboard...";
  } else if (a == Op::play) {
    if (!chosen) {
      message = "Choose a level first";
    } else {
      play(w, chosen->level, false);
      // Leaves without the refresh below, because the game now takes over from the tab; playLeft
      // refreshes it on return.
      return;
    }
  } else if (a == Op::edit) {
    if (chosen)
      startEditing(chosen->level, selected);
    else
      message = "Choose a level first";
  } else if (a == Op::rename) {
    if (!chosen) {
      message = "Choose a level first";
    } else if (!renaming) {
      renaming = true;
      nameBefore = chosen->name;
      chosen->name.clear();
      if (g) g->typing = true;
      message = "Type a name, Enter to keep it: _";
    }
  } else if (a == Op::delete_) {
    if (!chosen) {
      message = "Choose a level first";
    } else if (!deleteArmed) {
      deleteArmed = true;
      message = "Press Delete again to delete " + chosen->name;
    } else {
      // The message is made first, because erasing the level leaves chosen pointing at something
      // else.
      message = "Deleted " + chosen->name;
      mine.levels.erase(mine.levels.begin() + selected);
      deleteArmed = false;
      selected = -1;
      // count is from before the deletion, so count - 2 is the new last index. Deleting the eighth
      // of 8 levels gives 6 / 7 = 0 and steps back from page 1, now empty; max covers the deletion
      // of the only level.
      page = std::min(page, std::max(0, (count - 2) / kRows));
      save(w);
    }
  } else if (a == Op::share) {
    if (!chosen) {
      message = "Choose a level first";
    } else if (!chosen->proven) {
      message = "Only a proven level can be shared: Edit, then Prove it";
    } else {
      sharing = true;
      message.clear();
    }
  } else if (a == Op::copy) {
    if (chosen && chosen->proven) {
      w.copyText(writeShareCode(chosen->level));
      message = "The code is on the clipboard";
    }
  } else if (a == Op::closeshare) {
    sharing = false;
  } else if (a == Op::cell) {
    if (stroked) return;  // the end of a drag that came back to where it began
    edit(w);
    paint(value, true);
    check();
  } else if (a == Op::brush) {
    brush = value;
  } else if (a == Op::undo || a == Op::redo) {
    std::vector<LevelEntry>& from = a == Op::undo ? undo : redo;
    std::vector<LevelEntry>& to = a == Op::undo ? redo : undo;
    if (!from.empty()) {
      to.push_back(draft);
      draft = from.back();
      from.pop_back();
      draftProven = false;
      check();
    }
  } else if (a == Op::step) {
    const Stepper& s = kSteppers[std::clamp(value / 2, 0, 5)];
    // Value 5 is row 2 upwards: cameraX goes from 4 to 4.5, and at 5 the clamp holds it.
    const float by = value % 2 ? s.step : -s.step;
    edit(w);
    if (s.intField) {
      int& v = draft.*s.intField;
      v = static_cast<int>(std::clamp(v + by, s.low, s.high));
    } else {
      float& v = draft.*s.floatField;
      v = std::clamp(v + by, s.low, s.high);
    }
    // Hard moves never above moves.
    if (s.intField == &LevelEntry::moves) draft.hardMoves = std::min(draft.hardMoves, draft.moves);
    if (s.intField == &LevelEntry::hardMoves)
      draft.hardMoves = std::min(draft.hardMoves, draft.moves);
    check();
  } else if (a == Op::facing) {
    edit(w);
    draft.facesLeft = !draft.facesLeft;
  } else if (a == Op::test) {
    check();
    if (!fault.empty()) {
      message = "Mend the board first: " + fault;
    } else {
      message = "Play-testing";
      play(w, draft, true);
      return;
    }
  } else if (a == Op::prove) {
    if (!proof) startProof(w);
  } else if (a == Op::cancel) {
    // Only asks the job to stop. The pointer is kept so that proofStep can still read the outcome,
    // report it and let go of the job.
    if (proof) proof->cancel();
  } else if (a == Op::keep) {
    check();
    if (!fault.empty())
      message = "Mend the board first: " + fault;
    else
      keepDraft(w);
  } else if (a == Op::back) {
    if (proof) {
      proof->cancel();
      proof.reset();
    }
    // What was changed is kept when the board holds; a board with faults is dropped.
    const bool changedBoard = editIndex >= 0 && editIndex < count
                                  ? !(mine.levels[editIndex].level == draft)
                                  : !undo.empty();
    message.clear();
    if (changedBoard) {
      check();
      if (fault.empty())
        keepDraft(w);
      else
        message = "The board had faults and was not kept";
    }
    editing = false;
  }
  refresh(w, self);
}

}  // namespace game
