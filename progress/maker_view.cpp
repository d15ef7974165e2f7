// What the Mine tab shows: its buttons and labels, made once when the tab first opens, and
// brought up to date after every action (the list's rows, the editor's cells and numbers, the
// fault mark, the proof's bar, the share view); and the drag that paints a line of cells.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "board/grid.h"
#include "board/share_code.h"
#include "progress/level_maker.h"
#include "progress/progress.h"

namespace game {

namespace {

const rt::Color kInk = rt::rgb255(29, 43, 83);      // on a button
const rt::Color kText = rt::rgb255(255, 241, 232);  // on the panel
const rt::Color kTitle = rt::rgb255(255, 236, 39);  // titles, the brush's ring
const rt::Color kFault = rt::rgb255(255, 0, 77);    // the cell at fault
const rt::Color kDim = rt::rgb255(131, 118, 156);   // a palette tile not chosen
const rt::Color kBarBack = rt::rgb255(95, 87, 79);
const rt::Color kBarFill = rt::rgb255(0, 228, 54);

constexpr float kCell = 64, kCellStep = 66, kBoardTop = 570;
constexpr float kTile = 56, kTileStep = 60, kPaletteTop = -160;
constexpr int kPaletteColumns = 16;

// The index in these two lists ties several places together: the numbers given to the step buttons
// in build (2i for down, 2i + 1 for up) and the order of `values` in refresh. Reordering one means
// reordering all of them.
const char* const kStepperNames[] = {"Moves", "Hard", "CameraX", "CameraK", "Size", "Number"};
const char* const kStepperWords[] = {"Moves", "Hard", "Cam x", "Cam k", "Size", "Level"};

// Positions are relative to the parent's centre, so a child at {0, 0} sits in its middle. Creating
// an object may move the others in memory, which is why these helpers hand back ids and callers
// fetch a pointer with w.get after each creation.
rt::ObjectId makeObject(rt::World& w, rt::ObjectId parent, const std::string& name, rt::Vec2 at,
                        rt::Vec2 size) {
  rt::SceneObject o;
  o.name = name;
  o.space = rt::Space::Canvas;
  o.position = {at.x, at.y, 0};
  o.rect.size = size;
  return w.create(std::move(o), parent);
}

rt::ObjectId makeLabel(rt::World& w, rt::ObjectId parent, const std::string& name, rt::Vec2 at,
                       rt::Vec2 size, const std::string& text, float textSize, rt::Color color) {
  rt::ObjectId id = makeObject(w, parent, name, at, size);
  rt::SceneObject* o = w.get(id);
  o->color = color;
  auto& l = o->add<rt::Label>();
  l.text = text;
  l.size = textSize;
  return id;
}

rt::ObjectId makeFill(rt::World& w, rt::ObjectId parent, const std::string& name, rt::Vec2 at,
                      rt::Vec2 size, rt::Color color) {
  rt::ObjectId id = makeObject(w, parent, name, at, size);
  rt::SceneObject* o = w.get(id);
  o->fill = true;
  o->color = color;
  return id;
}

using Action = LevelMaker::Op;

rt::ObjectId makeButton(rt::World& w, rt::ObjectId parent, const std::string& name, rt::Vec2 at,
                        rt::Vec2 size, const std::string& text, Action action, int value = 0,
                        float textSize = 32) {
  rt::ObjectId id = makeObject(w, parent, name, at, size);
  rt::SceneObject* o = w.get(id);
  o->sprite = w.assets().picture("button");
  o->hasSprite = !o->sprite.empty();
  auto& b = o->add<rt::Button>();
  // The rt::Button only reports a press; what the press means is held by the MakerButton beside
  // it, as an action and a value such as a row, a cell or a tile code.
  b.op = MakerButton::Op::press;
  auto& m = o->add<MakerButton>();
  m.action = action;
  m.value = value;
  // Made last, because creating the label may move the button's object and leave `o`, `b` and `m`
  // pointing at nothing. The name with "Label" added is what refresh looks up later, as in
  // MakerFacingLabel. With empty text no label is made, and the caller adds its own where it needs
  // one.
  if (!text.empty()) makeLabel(w, id, name + "Label", {0, 0}, size, text, textSize, kInk);
  return id;
}

void setText(rt::World& w, const std::string& name, const std::string& text) {
  if (rt::Label* l = w.component<rt::Label>(w.find(name))) l->text = text;
}

// Breaks a message into lines of at most `width` letters, at spaces where it can.
std::string wrap(const std::string& text, std::size_t width) {
  std::string out, line;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    std::string word = text.substr(start, end - start);
    start = end + 1;
    // A word longer than a whole line is cut into full lines, after flushing what was waiting.
    // With width 20, a 45-letter word gives two lines of 20, and the last 5 letters go on as an
    // ordinary word. A share code is broken this way if it has no spaces.
    while (word.size() > width) {
      if (!line.empty()) out += line + "\n";
      line.clear();
      out += word.substr(0, width) + "\n";
      word = word.substr(width);
    }
    // The extra 1 is the space that would join the word to the line. An empty line never gets here
    // with too much, since the word was already cut to the width, so no blank line is put out.
    if (line.size() + word.size() + (line.empty() ? 0 : 1) > width) {
      out += line + "\n";
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  }
  return out + line;
}

// The picture of a tile code, as the board draws the thing it makes.
std::string pictureOf(int code) {
  switch (code) {
    case 0:
      return "wall_solid";
    case 1:
      return "floor";
    case 2:
      return "exit_open_down";
    case 3:
      return "hero_rest";
    case 4:
      return "torch_dark";
    case 5:
      return "teleport_1";
    case 6:
      return "teleport_2";
    case 7:
      return "floor_switch";
    case 8:
      return "torch_lit";
    case 9:
      return "inner_block";
    case 10:
      return "switch_wall";
    case 11:
      return "water";
    case 12:
      return "rock";
    case 13:
    case 14:
    case 15:
    case 16:
      return "monster_walker";
    case 17:
      return "monster_spikes_lowered";
    case 18:
      return "monster_spikes_rising";
    case 19:
      return "monster_spikes_raised";
    case 20:
      return "monster_chaser";
    case 21:
      return "monster_cannon_up";
    case 22:
      return "monster_cannon_right";
    case 23:
      return "monster_cannon_down";
    case 24:
      return "monster_cannon_left";
    case 25:
      return "monster_diagonal";
    case 26:
      return "monster_blind";
    case 27:
      return "ice_1";
    case 28:
      return "ice_2";
    case 29:
      return "ice_3";
    case 30:
      return "jar";
    case 41:
      return "monster_ghost_1";
    case 42:
      return "monster_slow";
    case 43:
      return "blast_switch";
    case 77:
      return "monster_wall_cannon_up";
    case 78:
      return "monster_wall_cannon_right";
    case 79:
      return "monster_wall_cannon_down";
    case 80:
      return "monster_wall_cannon_left";
    default:
      // The ten chest codes share one picture and are told apart by markOf. A code with no entry
      // here gets "blank", so a picture name always comes back.
      return code >= 31 && code <= 40 ? "chest" : "blank";
  }
}

// A small mark on tiles whose picture does not tell them apart: a walker's heading, a chest's
// treasure, the spike trap's and the ice's stage.
std::string markOf(int code) {
  switch (code) {
    case 13:
      return "W";
    case 14:
      return "S";
    case 15:
      return "E";
    case 16:
      return "N";
    default:
      break;
  }
  // Chests count from 1 to 10: code 31 is marked "1" and code 40 "10". The spike codes 17 to 19
  // become "1" to "3" in the same way. Other codes return an empty string, which also wipes the
  // mark a cell had before it was repainted.
  if (code >= 31 && code <= 40) return std::to_string(code - 30);
  if (code >= 17 && code <= 19) return std::to_string(code - 16);
  return "";
}

// Sets the picture and the hasSprite flag together, because cells are reused for different codes:
// an empty picture must switch the flag off, and a later one switch it on again.
void setPicture(rt::World& w, rt::ObjectId id, int code) {
  if (rt::SceneObject* o = w.get(id)) {
    o->sprite = w.assets().picture(pictureOf(code));
    o->hasSprite = !o->sprite.empty();
  }
}

std::string number(float v) {
  // Rounding rather than cutting keeps a float a hair below a tenth from showing as the tenth
  // beneath it. 2.5 becomes 25 tenths and is written "2.5"; 3 becomes 30 and is written "3",
  // without a decimal.
  const int tenths = static_cast<int>(std::lround(v * 10));
  return std::to_string(tenths / 10) + (tenths % 10 ? "." + std::to_string(tenths % 10) : "");
}

}  // namespace

// Makes the objects of all three views once and leaves their changing parts empty; refresh fills
// them in and picks the view to show. The two meet only through object names, so a name changed
// here must also change in refresh, showProof and stroke. The `built` flag keeps a second call
// from making everything twice under the same names.
void LevelMaker::build(rt::World& w, rt::ObjectId self) {
  if (built) return;
  built = true;
  // ---- the list of My levels
  rt::ObjectId list = makeObject(w, self, "MakerListPage", {0, 0}, {0, 0});
  makeLabel(w, list, "MakerTitle", {0, 650}, {900, 100}, "My levels", 64, kTitle);
  // The rows are plain bars: the button's picture does not stretch to a row's width.
  for (int i = 0; i < kRows; ++i) {
    const std::string name = "MakerRow" + std::to_string(i);
    // The button carries its place on the page, not the index of a level. The level it stands for
    // depends on `page`, as refresh works out with page * kRows + i.
    rt::ObjectId row =
        makeButton(w, list, name, {0, 540.0f - i * 104}, {960, 92}, "", Action::row, i);
    if (rt::SceneObject* o = w.get(row)) {
      o->hasSprite = false;
      o->fill = true;
    }
    makeLabel(w, row, name + "Label", {0, 0}, {960, 92}, "", 30, kInk);
  }
  makeButton(w, list, "MakerPrev", {-300, -170}, {120, 90}, "<", Action::prev, 0, 44);
  makeLabel(w, list, "MakerPage", {0, -170}, {300, 90}, "", 36, kText);
  makeButton(w, list, "MakerNext", {300, -170}, {120, 90}, ">", Action::next, 0, 44);
  const std::pair<const char*, Action> first[] = {{"New", Action::new_},
                                                  {"Paste", Action::paste},
                                                  {"Play", Action::play},
                                                  {"Edit", Action::edit}};
  for (int i = 0; i < 4; ++i)
    makeButton(w, list, std::string("Maker") + first[i].first, {-360.0f + i * 240, -420},
               {225, 100}, first[i].first, first[i].second);
  // The word is both the caption and the end of the object's name. "Share" makes MakerShare, which
  // refresh looks up to dim, so changing a caption here also renames its object.
  const std::pair<const char*, Action> second[] = {
      {"Rename", Action::rename}, {"Delete", Action::delete_}, {"Share", Action::share}};
  for (int i = 0; i < 3; ++i)
    makeButton(w, list, std::string("Maker") + second[i].first, {-240.0f + i * 240, -540},
               {225, 100}, second[i].first, second[i].second);

  // ---- the editor
  rt::ObjectId ed = makeObject(w, self, "MakerEditPage", {0, 0}, {0, 0});
  const std::pair<const char*, Action> top[] = {{"Undo", Action::undo}, {"Redo", Action::redo},
                                                {"Test", Action::test}, {"Prove", Action::prove},
                                                {"Keep", Action::keep}, {"Back", Action::back}};
  for (int i = 0; i < 6; ++i)
    makeButton(w, ed, std::string("Maker") + top[i].first, {-415.0f + i * 166, 660}, {156, 90},
               top[i].first, top[i].second, 0, 30);
  for (int i = 0; i < grid::kDesignedCells; ++i) {
    // Column 4 is centred at x 0, so column 0 lies at -264, and rows go down from kBoardTop. Cells
    // are 64 wide at a step of 66; the 2 units between neighbours belong to no cell, which stroke
    // has to allow for.
    const float x = (grid::column(i) - 4) * kCellStep, y = kBoardTop - grid::row(i) * kCellStep;
    rt::ObjectId cell = makeButton(w, ed, "MakerCell" + std::to_string(i), {x, y}, {kCell, kCell},
                                   "", Action::cell, i);
    makeLabel(w, cell, "MakerCellMark" + std::to_string(i), {20, 18}, {24, 24}, "", 20, kText);
    rt::ObjectId mark =
        makeFill(w, cell, "MakerCellFault" + std::to_string(i), {0, 0}, {kCell, kCell}, kFault);
    if (rt::SceneObject* o = w.get(mark)) {
      // Partly see-through, so the tile at fault can still be recognised under the red. It stays
      // hidden until refresh finds that its cell is `faultCell`.
      o->color.a = 0.55f;
      o->active = false;
    }
  }
  makeLabel(w, ed, "MakerEditMessage", {0, -40}, {1000, 80}, "", 28, kText);
  makeFill(w, ed, "MakerBar", {-100, -105}, {600, 28}, kBarBack);
  // Starts with no width and is a child of the bar, so its x is measured from the bar's centre.
  // showProof relies on the bar being 600 wide.
  makeFill(w, w.find("MakerBar"), "MakerBarFill", {0, 0}, {0, 28}, kBarFill);
  makeButton(w, ed, "MakerCancel", {330, -105}, {180, 64}, "Cancel", Action::cancel, 0, 28);
  makeFill(w, ed, "MakerBrushRing", {0, 0}, {kTile + 10, kTile + 10}, kTitle);
  const std::vector<int>& codes = paletteCodes();
  for (std::size_t i = 0; i < codes.size(); ++i) {
    // Sixteen tiles to a row, centred: column 0 is at x -450 and column 15 at 450. The seventeenth
    // tile (i = 16) starts the second row, at y -220.
    const int col = static_cast<int>(i) % kPaletteColumns,
              row = static_cast<int>(i) / kPaletteColumns;
    // Named after its code, not its place, so that refresh can find the brush's tile directly.
    // This needs each code to appear once in the palette.
    rt::ObjectId tile = makeButton(w, ed, "MakerTile" + std::to_string(codes[i]),
                                   {(col - 7.5f) * kTileStep, kPaletteTop - row * kTileStep},
                                   {kTile, kTile}, "", Action::brush, codes[i]);
    setPicture(w, tile, codes[i]);
    // Set once here and not in refresh: a palette tile keeps its code, unlike a cell of the board.
    makeLabel(w, tile, "MakerTileMark" + std::to_string(codes[i]), {18, 16}, {22, 22},
              markOf(codes[i]), 18, kText);
  }
  for (int i = 0; i < 6; ++i) {
    // Even steppers go in the left column and odd ones in the right, two to a row by whole-number
    // division. Stepper 3 (CameraK) lands on the right in the second row, at y -450.
    const float cx = i % 2 ? 250 : -250, cy = -370.0f - (i / 2) * 80;
    const std::string name = std::string("Maker") + kStepperNames[i];
    makeButton(w, ed, name + "Down", {cx - 170, cy}, {90, 70}, "-", Action::step, i * 2, 40);
    makeLabel(w, ed, name + "Value", {cx, cy}, {240, 70}, "", 32, kText);
    makeButton(w, ed, name + "Up", {cx + 170, cy}, {90, 70}, "+", Action::step, i * 2 + 1, 40);
  }
  makeButton(w, ed, "MakerFacing", {0, -610}, {420, 70}, "She faces right", Action::facing, 0, 30);

  // ---- the share view, over the list
  rt::ObjectId share = makeFill(w, self, "MakerShareView", {0, 0}, {1000, 1460}, kInk);
  makeLabel(w, share, "MakerShareTitle", {0, 560}, {900, 100}, "Share", 64, kTitle);
  makeLabel(w, share, "MakerShareName", {0, 440}, {900, 80}, "", 40, kText);
  makeLabel(w, share, "MakerCode", {0, 160}, {960, 400}, "", 44, kText);
  makeLabel(w, share, "MakerShareHint", {0, -160}, {960, 160},
            "Send the code to a friend: My levels, Paste, opens it.\nOn the web, the game's "
            "address with ?level=CODE\nopens it straight into play.",
            28, kText);
  makeButton(w, share, "MakerCopy", {-150, -400}, {260, 100}, "Copy", Action::copy);
  makeButton(w, share, "MakerCloseShare", {150, -400}, {260, 100}, "Close", Action::closeshare);
}

// Copies the maker's state into the objects without changing that state, and does nothing before
// build has run. Only the page in use is filled in; the other is hidden and keeps its old contents
// until the mode changes and this runs again.
void LevelMaker::refresh(rt::World& w, rt::ObjectId) {
  if (!built) return;
  show(w, w.find("MakerListPage"), !editing);
  show(w, w.find("MakerEditPage"), editing);
  show(w, w.find("MakerShareView"), sharing && !editing);
  const int count = static_cast<int>(mine.levels.size());
  if (!editing) {
    for (int i = 0; i < kRows; ++i) {
      // `selected` and `index` both count through the whole list, so the chosen level is
      // highlighted only while its own page is showing. Rows beyond the last level are hidden
      // before mine.levels is read.
      const int index = page * kRows + i;
      const std::string name = "MakerRow" + std::to_string(i);
      show(w, w.find(name), index < count);
      if (index >= count) continue;
      const MyLevel& l = mine.levels[index];
      // A best of 0 stands for a level not yet won.
      setText(w, name + "Label",
              l.name + "  " + (l.proven ? "proven" : "not proven") + "  " +
                  (l.best ? "best " + std::to_string(l.best) : "not won"));
      setColor(w, w.find(name), index == selected ? kTitle : kText);
    }
    // Rounds up, so one level more than fills a page makes a second page; an empty list still
    // counts as one page.
    const int pages = std::max(1, (count + kRows - 1) / kRows);
    setText(w, "MakerPage",
            count == 0 ? "none yet" : std::to_string(page + 1) + " of " + std::to_string(pages));
    setText(w, "MakerTitle", "My levels");
    // Guards the uses of mine.levels[selected] below, as nothing may be selected or the index may
    // lie past the end of the list.
    const bool has = selected >= 0 && selected < count;
    // Only a proven level can be shared: its button is dimmed for any other.
    setColor(w, w.find("MakerShare"), has && mine.levels[selected].proven ? kText : kDim);
    // The share code is written out only while the share view is wanted, not on each refresh of
    // the list.
    if (has && sharing) {
      setText(w, "MakerShareName", mine.levels[selected].name);
      setText(w, "MakerCode", wrap(writeShareCode(mine.levels[selected].level), 20));
    }
  }
  // One message label serves both pages: it moves with them.
  rt::ObjectId msg = w.find("MakerEditMessage");
  if (rt::SceneObject* o = w.get(msg)) {
    rt::ObjectId parent = w.find(editing ? "MakerEditPage" : "MakerListPage");
    // Moved only when the page has changed. The position is set after the move because it is
    // relative to the new parent: just below the board in the editor, and between the page buttons
    // and the action buttons in the list. The object is looked up again rather than relying on the
    // old pointer.
    if (o->parent != parent) w.setParent(msg, parent);
    if ((o = w.get(msg))) o->position = {0, editing ? -40.0f : -275.0f, 0};
  }
  setText(w, "MakerEditMessage", wrap(message, 56));
  if (!editing) return;

  for (int i = 0; i < grid::kDesignedCells; ++i) {
    const int code = draft.grid[i];
    const std::string n = std::to_string(i);
    setPicture(w, w.find("MakerCell" + n), code);
    setText(w, "MakerCellMark" + n, markOf(code));
    // At most one cell is marked, and a faultCell that matches no cell clears the mark everywhere.
    show(w, w.find("MakerCellFault" + n), i == faultCell);
  }
  for (int code : paletteCodes())
    setColor(w, w.find("MakerTile" + std::to_string(code)), code == brush ? kText : kDim);
  // The ring and the tiles are children of the same page, so the tile's position can be copied as
  // it is. If the brush has no tile in the palette, the ring stays where it was.
  if (rt::SceneObject* tile = w.get(w.find("MakerTile" + std::to_string(brush))))
    if (rt::SceneObject* ring = w.get(w.find("MakerBrushRing"))) ring->position = tile->position;
  // In the order of kStepperNames: entry 4, for example, is draft.f and is shown as "Size".
  const float values[] = {static_cast<float>(draft.moves),
                          static_cast<float>(draft.hardMoves),
                          draft.cameraX,
                          draft.k,
                          draft.f,
                          static_cast<float>(draft.number)};
  for (int i = 0; i < 6; ++i)
    setText(w, std::string("Maker") + kStepperNames[i] + "Value",
            std::string(kStepperWords[i]) + " " + number(values[i]));
  setText(w, "MakerFacingLabel", draft.facesLeft ? "She faces left" : "She faces right");
  showProof(w);
  setText(w, "MakerTitle", "");
}

// Updates only the message, the bar and the Cancel button, so progress can be shown without
// refresh's pass over the cells and the palette. A search counts as running for as long as `proof`
// is not null.
void LevelMaker::showProof(rt::World& w) {
  const bool proving = proof != nullptr;
  show(w, w.find("MakerBar"), proving);
  show(w, w.find("MakerCancel"), proving);
  setText(w, "MakerEditMessage", wrap(message, 56));
  if (!proving) return;
  // As far through the moves as the search has gone.
  const double depth = proofReport.depth + proofReport.layerFraction;
  // At depth 12 with half of the next layer done and 50 moves allowed, this is 12.5 / 50 = 0.25.
  // The max avoids dividing by zero when the draft has no moves, and the clamp keeps the fill
  // inside the bar.
  const float part = static_cast<float>(std::clamp(depth / std::max(1, draft.moves), 0.0, 1.0));
  if (rt::SceneObject* fill = w.get(w.find("MakerBarFill"))) {
    // The fill grows about its own centre, so it is shifted as it widens to hold its left end at
    // -300. At a quarter it is 150 wide and centred at -225, reaching from -300 to -150.
    fill->rect.size.x = 600 * part;
    fill->position.x = -300 + 300 * part;
  }
}

// A finger dragged across the board paints every cell it passes over, one undo for the line.
void LevelMaker::stroke(rt::World& w) {
  // Gives the cell under a point, or -1 when the point is off the board or in the narrow gap
  // between two cells.
  auto cellAt = [&](rt::Vec2 p) {
    for (int i = 0; i < grid::kDesignedCells; ++i) {
      float x, y, cw, ch;
      w.canvasRect(w.find("MakerCell" + std::to_string(i)), x, y, cw, ch);
      if (p.x >= x && p.x <= x + cw && p.y >= y && p.y <= y + ch) return i;
    }
    return -1;
  };
  for (const rt::Touch& t : w.input().touches) {
    // Only remembers where the finger came down; nothing is painted until it reaches another cell.
    // A second finger takes the stroke over, and the first one's moves are then ignored.
    if (t.phase == rt::TouchPhase::Began) {
      strokeFinger = t.finger;
      strokeCell = cellAt(t.position);
      stroked = false;
      continue;
    }
    if (t.finger != strokeFinger) continue;
    if (t.phase == rt::TouchPhase::Ended || t.phase == rt::TouchPhase::Cancelled) {
      strokeFinger = -1;
      strokeCell = -1;
      stroked = false;
      continue;
    }
    const int cell = cellAt(t.position);
    // A drag that began off the board keeps strokeCell at -1 and never paints. One that leaves the
    // board and returns keeps its last cell, so the line is joined from there to the cell where it
    // comes back.
    if (cell < 0 || strokeCell < 0 || cell == strokeCell) continue;
    // Reached once per drag, at the first new cell. edit comes before the first paint so that the
    // whole line is one undo, and the starting cell is painted now because touching it painted
    // nothing.
    if (!stroked) {
      edit(w);
      paint(strokeCell, false);
      stroked = true;
    }
    // Every cell on the straight line from the last one, in case the finger skipped some.
    const int c0 = grid::column(strokeCell), r0 = grid::row(strokeCell);
    const int c1 = grid::column(cell), r1 = grid::row(cell);
    // At least 1, since the two cells differ, so the divisions below are sound. Taking the longer
    // of the two distances leaves no holes in the line.
    const int steps = std::max(std::abs(c1 - c0), std::abs(r1 - r0));
    for (int s = 1; s <= steps; ++s) {
      // From column 2, row 1 to column 5, row 2 there are 3 steps, painting (3, 1), (4, 2) and (5,
      // 2). The start is left out because it is already painted.
      const int c = c0 + static_cast<int>(std::lround((c1 - c0) * s / static_cast<double>(steps)));
      const int r = r0 + static_cast<int>(std::lround((r1 - r0) * s / static_cast<double>(steps)));
      paint(r * grid::kColumns + c, false);
    }
    // The next piece of the line starts here, and check runs once the whole piece is painted, not
    // after each cell.
    strokeCell = cell;
    check();
  }
}

}  // namespace game
