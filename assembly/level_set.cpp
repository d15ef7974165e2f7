// Level construction: building a board from its catalogue entry with the spawn animation, the
// wall and exit rules, and the chest's treasure.
#include <algorithm>

#include "board/game_data.h"
#include "board/game_script.h"
#include "board/grid.h"
#include "board/progress_keys.h"
#include "board/tile_codes.h"
#include "enemies/enemy_script.h"
#include "enemies/sensors.h"
#include "progress/treasure_table.h"
#include "turn/tile_components.h"
#include "turn/turn.h"

namespace game {

namespace {

// The tags construction destroys, in this order.
constexpr const char* kBoardTags[] = {
    "Space",  "DarkTile",  "Goal",       "Light",      "Teleport1",   "Teleport2", "Block1",
    "Block2", "BlockWall", "Block1Wall", "Block2Wall", "StaticBlock", "PushBlock", "Water",
    "Water2", "Cannon",    "Enemy",      "Rock",       "Ice",         "Chest",     "Jar"};

// An index outside the vector reads as 0, the wall code, so callers may ask past either end and
// get a closed cell.
int cell(const std::vector<int>& g, int i) {
  return i >= 0 && i < static_cast<int>(g.size()) ? g[i] : 0;
}

// Wall rule: a neighbour is open unless it is a wall (0), the exit (2) or a wall cannon (77+).
bool open(const std::vector<int>& g, int i) {
  // An off-grid index comes back as a wall here and so counts as closed.
  int v = cell(g, i);
  return v != tile::Wall && v != tile::Exit && v < tile::WallCannonUp;
}

}  // namespace

// Looks at the eight neighbours and returns at the first test that matches. With only the right
// neighbour open, the diagonal tests fail and the result is 3; with right and below open it is 11.
// A wall with all four sides open matches no test and also gets -1.
int wallSpriteFor(const std::vector<int>& g, int i) {
  // Left and upper neighbours with a negative index are read from cell 0 instead, so on the edge
  // they are open when cell 0 is open. Indices past the end need no clamp, because cell() answers
  // them with a wall.
  bool l = open(g, std::max(grid::left(i), 0)), r = open(g, grid::right(i));
  bool a = open(g, std::max(grid::above(i), 0)), b = open(g, grid::below(i));
  bool al = open(g, std::max(grid::aboveLeft(i), 0)),
       ar = open(g, std::max(grid::aboveRight(i), 0));
  bool bl = open(g, grid::belowLeft(i)), br = open(g, grid::belowRight(i));
  // The four diagonal tests must stay first. A wall with open cells to the right and below left
  // matches both the second test and the later test for a right opening; this order gives it 2,
  // not 3.
  if (!r && !b && br) return 0;
  if (!l && !b && bl) return 2;
  if (!r && !a && ar) return 5;
  if (!l && !a && al) return 7;
  if (!a && !b && r) return 3;
  if (!a && !b && l) return 4;
  if (!l && !r && b) return 1;
  if (!l && !r && a) return 6;
  if (!a && b && r) return 11;
  if (!a && b && l) return 10;
  if (!b && a && r) return 9;
  if (!b && a && l) return 8;
  return -1;  // walls all round: the template's own picture
}

// Works in three stages: clear the old board and the per-level state, place one cell after
// another, then settle what depends on the whole board, such as the closed exit. Tiles may change
// goalOpen while they are placed, so it is reset before the loop and read after it.
void LevelSet(GameScript& g, rt::World& w, rt::ObjectId self) {
  // Only levels 1 to totallevels are built and stored (after the last verse LevelNumber is
  // briefly one more).
  g.LevelNumber = std::clamp(g.LevelNumber, 1, std::max(g.totallevels, 1));
  w.clearSnapshots();  // a new board, a new history
  g.playclip(w, Sfx::LevelBuilt);
  g.winbool = false;
  // These four objects are reached through stored ids and not created again below, so a flag left
  // from the last board would carry over.
  for (rt::ObjectId s : {g.RockNorth, g.RockEast, g.RockSouth, g.RockWest})
    if (RockCanStart* r = w.component<RockCanStart>(s)) r->ball = false;
  // The try is counted before endScratch further down; moving it after that call would count the
  // return from a player's own level.
  w.settings().add("tries", 1);
  // Removal goes by tag alone: a tile whose template carries none of the listed tags would still
  // stand on the next board.
  for (const char* tag : kBoardTags)
    for (rt::ObjectId id : w.findAllWithTag(tag)) w.destroy(id);
  g.playerdead = false;
  // The exit starts open; an unlit torch or an untaken chest found during placement turns this
  // off.
  g.goalOpen = true;
  w.settings().set(currentLevelKey(g.challenge), g.LevelNumber);
  // Back from a level of the player's own: the main game's level built again is no new try.
  if (!g.customlevel && w.settings().scratch()) w.settings().endScratch();
  g.run(w, self, GameScript::Op::UpdateLevelWhite, {});

  // The level's numbers. A level without an entry builds an all-wall board; a level of the
  // player's own stands in for the catalogue's.
  const LevelEntry* entry =
      g.customlevel ? g.customlevel.get() : gameData(w).catalogue.find(g.LevelNumber);
  // A copy, because the loop rewrites wall cannon cells and the catalogue entry has to keep its
  // own codes.
  std::vector<int> cells = entry ? entry->grid : std::vector<int>(grid::kReadCells, 0);
  // Fills a short grid with walls; a longer one keeps its length.
  if (static_cast<int>(cells.size()) < grid::kReadCells) cells.resize(grid::kReadCells, 0);
  g.setLabel(w, g.views.LevelText, std::to_string(g.LevelNumber));
  // Without an entry the move limit, the camera and the heroine's facing stay as the previous
  // level left them.
  if (entry) {
    // A level of the player's own plays its normal limit, which its proof is for.
    g.movesRemaining = g.challenge && !g.customlevel ? entry->hardMoves : entry->moves;
    // The camera's depth is carried over, since the move sets all three coordinates; with no
    // camera object it falls back to 0.
    rt::Vec3 cam = w.get(w.camera().object) ? w.get(w.camera().object)->position : rt::Vec3{};
    w.moveTo(w.camera().object, {entry->cameraX, g.verticaloffset - entry->k, cam.z}, 0.4f);
    w.camera().orthographicSize = entry->f * g.screenscale;
    if (rt::SceneObject* me = w.get(self)) me->flipX = entry->facesLeft;
  }
  g.levelstart = false;

  int c = 0, r = 0;
  // Cells are read row by row from the top left. Columns run along x and rows down along negative
  // y, so cell 0 lies at (0, 0) and cell kColumns at (0, -1).
  for (int i = 0; i < grid::kPlacedCells; ++i) {
    int v = cells[i];
    rt::Vec3 p{static_cast<float>(c), static_cast<float>(-r), 0};
    // make only places a template at this cell; spawn also starts the appearing tween. Cases that
    // must change the object first, or animate it differently, use make.
    auto make = [&](const std::string& templ) { return w.instantiate(templ, p); };
    auto spawn = [&](const std::string& templ) {
      rt::ObjectId id = make(templ);
      g.spawnTween(w, id);
      return id;
    };
    // One template serves for all monsters; the kind handed to Enemy tells them apart.
    auto monster = [&](int kind) {
      rt::ObjectId m = make(g.Enemy);
      if (EnemyScript* e = w.component<EnemyScript>(m)) e->Enemy(w, m, kind);
      g.spawnTween(w, m);
    };
    // A wall cannon yields two objects: the monster here, then the wall through the switch below.
    // Wall pictures do not depend on the rewrite, as open() treats a cannon code as closed too.
    if (v >= tile::WallCannonUp && v <= tile::WallCannonLeft) {
      monster(tile::monsterKindOn(v));
      cells[i] = 0;  // the cell becomes an outer wall, and later look-ups see one
      v = tile::Wall;
    }
    switch (v) {
      case tile::Wall: {
        rt::ObjectId wall = spawn(g.StaticBlock);
        int s = wallSpriteFor(cells, i);
        if (s >= 0) w.setSprite(wall, g.wallsprite(s));
        break;
      }
      case tile::Floor:
        spawn(g.Space);
        break;
      case tile::Exit: {
        rt::ObjectId goal = spawn(g.Goal);
        struct Side {
          int index;
          int dir;
          int sprite;
          float dx, dy;
        };
        // The order is a priority: below, left, right, above. The first side that is not a wall
        // sets the direction, the picture and the dark tile. With floor below, goaldirection is 1,
        // the picture is 12 and the dark tile lies 0.25 lower. If all four are closed,
        // goaldirection keeps its earlier value.
        const Side sides[] = {{grid::below(i), 1, 12, 0, -0.25f},
                              {grid::left(i), 2, 14, -0.25f, 0},
                              {grid::right(i), 3, 13, 0.25f, 0},
                              {grid::above(i), 4, 15, 0, 0.25f}};
        for (const Side& s : sides) {
          if (s.index < 0 || cell(cells, s.index) < 1) continue;  // off the grid counts as closed
          g.goaldirection = s.dir;
          w.setSprite(goal, g.wallsprite(s.sprite));
          rt::ObjectId dark = w.instantiate(g.DarkTile, {p.x + s.dx, p.y + s.dy, 0});
          w.scaleTo(dark, {0.7f, 0.7f, 0}, 0.5f);
          w.rotateFrom(dark, -45, 0.5f);
          break;
        }
        break;
      }
      // The heroine is not created here: self already exists, so she fades in and glides to this
      // cell while a floor tile with its own animation is laid under her.
      case tile::Start: {
        w.fadeTo(self, 1, 0.1f);
        rt::ObjectId floor = make(g.Space);
        w.scaleTo(floor, {2, 2, 0}, 0.5f);
        w.moveTo(self, p, 0.4f);
        w.rotateTo(floor, 0, 0.5f);
        break;
      }
      case tile::TorchOut:
        spawn(g.Light);
        g.goalOpen = false;
        break;
      case tile::Teleport1:
        spawn(g.Teleport1);
        break;
      case tile::Teleport2:
        spawn(g.Teleport2);
        break;
      case tile::Switch:
        spawn(g.Block1);
        break;
      // Uses the same template as an unlit torch, toggled once before it appears, and leaves
      // goalOpen alone.
      case tile::TorchLit: {
        rt::ObjectId torch = make(g.Light);
        if (LightSpace* l = w.component<LightSpace>(torch)) l->ToggleLight(w, torch);
        g.spawnTween(w, torch);
        break;
      }
      case tile::Block:
        spawn(g.BlockWall);
        break;
      case tile::SwitchWall:
        spawn(g.Block1Wall);
        spawn(g.Space);
        break;
      case tile::Water:
        spawn(g.Water);
        spawn(g.Water2);
        break;
      case tile::Rock:
        spawn(g.Rock);
        spawn(g.Space);
        break;
      case tile::WalkerWest:
      case tile::WalkerSouth:
      case tile::WalkerEast:
      case tile::WalkerNorth:
      case tile::Spikes1:
      case tile::Spikes2:
      case tile::Spikes3:
      case tile::Chaser:
      case tile::DiagonalChaser:
      case tile::BlindChaser:
      case tile::Ghost:
      case tile::SlowChaser:
        monster(tile::monsterKindOn(v));
        spawn(g.Space);
        break;
      case tile::CannonUp:
      case tile::CannonRight:
      case tile::CannonDown:
      case tile::CannonLeft:
        monster(tile::monsterKindOn(v));
        break;
      case tile::Ice1:
      case tile::Ice2:
      case tile::Ice3: {
        rt::ObjectId ice = spawn(g.Ice);
        // The first ice code keeps the template's picture; the other two need one that matches
        // their remaining crossings.
        if (IceScript* s = w.component<IceScript>(ice)) {
          s->icecount = tile::iceCrossings(v);
          if (v != tile::Ice1) s->seticesprite(w, ice, tile::iceCrossings(v));
        }
        rt::ObjectId floor = spawn(g.Space);
        w.setSprite(floor, g.wallsprite(28));
        break;
      }
      case tile::Jar:
        spawn(g.Space);
        spawn(g.Jar);
        break;
      case tile::Chest1:
      case tile::Chest1 + 1:
      case tile::Chest1 + 2:
      case tile::Chest1 + 3:
      case tile::Chest1 + 4:
      case tile::Chest1 + 5:
      case tile::Chest1 + 6:
      case tile::Chest1 + 7:
      case tile::Chest1 + 8:
      case tile::Chest10: {
        // The key depends on the challenge flag as well as the treasure. A treasure already taken
        // leaves plain floor, and the chest does not close the exit.
        int k = tile::chestTreasure(v);
        std::string key = treasureKey(g.challenge, k);
        // A player's own level always shows its chest: its proof was made without treasures.
        if (!g.customlevel && w.settings().get(key) == 1) {
          spawn(g.Space);
          break;
        }
        g.goalOpen = false;
        rt::ObjectId chest = spawn(g.Chest);
        if (chestscript* cs = w.component<chestscript>(chest)) cs->chestint = k;
        const TreasureInfo& t = treasureInfo(k);
        if (!g.views.Treasures.empty()) {
          // In challenge mode a hardImage of 0 or beyond the loaded pictures falls back to
          // hardWallsprite.
          rt::SpriteRef pic =
              g.challenge
                  ? (t.hardImage > 0 && t.hardImage < static_cast<int>(g.TreasuresImages.size())
                         ? g.TreasuresImages[t.hardImage]
                         : g.wallsprite(t.hardWallsprite))
                  : g.wallsprite(t.normalWallsprite);
          w.setSprite(g.views.Treasures[0], pic);
        }
        g.setLabel(w, g.views.TreasureText1, g.challenge ? t.hardName : t.normalName);
        g.setLabel(w, g.views.TreasureText2, g.challenge ? t.hardName : t.normalName);
        rt::ObjectId base = spawn(g.BlockWall);
        w.setSprite(base, g.wallsprite(27));
        break;
      }
      case tile::BlastSwitch:
        spawn(g.KillButton);
        break;
      // An unknown code places nothing, but the column still advances, so later cells keep their
      // places.
      default:
        break;
    }
    if (++c == grid::kColumns) {
      c = 0;
      ++r;
    }
  }

  // Has to wait for the loop to end, as a torch or chest may come after the exit in the grid.
  if (!g.goalOpen) closegoal(g, w, self);
  // Gets the entry's own grid, where wall cannons still have their codes, and not the rewritten
  // copy.
  firstStepsBuilt(g, w, self, entry ? entry->grid : cells);
  playermovedanimation(g, w, self);
  // The delay outlasts the 0.4 and 0.5 second moves started above, so the heroine has reached her
  // cell by then.
  w.invoke(self, GameScript::Op::playercanmove, 0.6f);
}

}  // namespace game
