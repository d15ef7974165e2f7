// The Mine tab through the real game: painting a board, play-testing it, proving it with the
// game's own solver a batch a frame, and My levels (paste, rename, delete, the document), all
// without touching the main game's progress.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <thread>

#include "../game/scenario.h"
#include "assembly/game_assets.h"
#include "board/share_code.h"
#include "progress/level_maker.h"
#include "tools/solver/proof_jobs.h"

namespace {

// The shipped game, proving as the headless driver does: one batch a frame.
std::shared_ptr<const rt::Assets> provingAssets() {
  static const std::shared_ptr<const rt::Assets> kAssets = [] {
    auto a = std::make_shared<rt::Assets>(*scenario::shippedAssets());
    levels::ProofJobOptions o;
    o.running = levels::ProofRunning::Batches;
    game::setProofStarter(*a, levels::proofStarter(o));
    return a;
  }();
  return kAssets;
}

class Maker : public ::testing::Test {
 protected:
  Maker() : game(provingAssets()) {
    game.untilLive();
    saved = game.world.settings().values();
    game.key(rt::Key::Escape);
    press("MenuButton4");
  }

  void press(const std::string& name) {
    ASSERT_TRUE(game.world.press(game.world.find(name))) << name;
    game.frames(1);
  }
  void pressTimes(const std::string& name, int n) {
    for (int i = 0; i < n; ++i) press(name);
  }
  game::LevelMaker& maker() {
    return *game.world.component<game::LevelMaker>(game.world.find("Maker"));
  }
  const std::vector<int>& board() { return maker().draft.grid; }
  rt::Vec2 cellCentre(int cell) {
    float x, y, w, h;
    game.world.canvasRect(game.world.find("MakerCell" + std::to_string(cell)), x, y, w, h);
    return {x + w / 2, y + h / 2};
  }
  // Proves the board in the editor, a batch a frame, until the proof is over.
  void prove() {
    press("MakerProve");
    for (int i = 0; i < 5000 && maker().proof; ++i) game.frames(1);
    ASSERT_FALSE(maker().proof) << "the proof never ended";
  }
  void typeText(const std::string& text) {
    rt::FrameInput in;
    in.text = text;
    game.frames(1, in);
  }
  std::string document() { return game.world.documents().get(rt::kMyLevelsFile); }

  scenario::Game game;
  std::map<std::string, std::int32_t> saved;  // the progress before the tab was opened
};

TEST_F(Maker, TapsPaintDragsPaintALineSecondTapsTurnAndUndoTakesBack) {
  press("MakerNew");
  press("MakerTile13");  // a walker heading west
  press("MakerCell20");
  EXPECT_EQ(board()[20], 13);
  press("MakerCell20");  // a second tap turns it a quarter to the right: north
  EXPECT_EQ(board()[20], 16);
  press("MakerCell20");
  EXPECT_EQ(board()[20], 15);

  // A drag from cell 10 to cell 16 paints the whole row between, as one edit.
  press("MakerTile9");
  const std::size_t undoBefore = maker().undo.size();
  const rt::Vec2 from = cellCentre(10), to = cellCentre(16);
  game.touch(rt::TouchPhase::Began, from.x, from.y);
  game.touch(rt::TouchPhase::Moved, (from.x + to.x) / 2, from.y);
  game.touch(rt::TouchPhase::Moved, to.x, to.y);
  game.touch(rt::TouchPhase::Ended, to.x, to.y);
  for (int cell = 10; cell <= 16; ++cell) EXPECT_EQ(board()[cell], 9) << cell;
  EXPECT_EQ(maker().undo.size(), undoBefore + 1);

  press("MakerUndo");
  for (int cell = 10; cell <= 16; ++cell) EXPECT_EQ(board()[cell], cell == 13 ? 1 : 1) << cell;
  press("MakerRedo");
  EXPECT_EQ(board()[13], 9);
  press("MakerUndo");
  pressTimes("MakerUndo", 3);
  EXPECT_EQ(board()[20], 1);
  EXPECT_EQ(board(), game::newLevel().grid);
}

TEST_F(Maker, TheCatalogueChecksTheBoardAndMarksTheCellAtFault) {
  press("MakerNew");
  press("MakerTile2");
  press("MakerCell30");  // a second exit
  EXPECT_NE(maker().fault.find("cell 30 (row 3, column 3)"), std::string::npos) << maker().fault;
  EXPECT_EQ(maker().faultCell, 30);
  EXPECT_TRUE(game.world.activeInHierarchy(game.world.find("MakerCellFault30")));
  // A board with a fault is neither played nor proven nor kept.
  press("MakerTest");
  EXPECT_FALSE(game.g().customlevel);
  press("MakerKeep");
  EXPECT_TRUE(maker().mine.levels.empty());
  press("MakerUndo");
  EXPECT_TRUE(maker().fault.empty());
  EXPECT_FALSE(game.world.activeInHierarchy(game.world.find("MakerCellFault30")));
}

TEST_F(Maker, SteppersKeepTheCataloguesBounds) {
  press("MakerNew");
  pressTimes("MakerMovesDown", 30);  // 20 down to the floor of 2; hard follows
  EXPECT_EQ(maker().draft.moves, 2);
  EXPECT_EQ(maker().draft.hardMoves, 2);
  pressTimes("MakerHardUp", 5);  // never above moves
  EXPECT_EQ(maker().draft.hardMoves, 2);
  pressTimes("MakerCameraXUp", 9);
  EXPECT_FLOAT_EQ(maker().draft.cameraX, 5);
  pressTimes("MakerSizeDown", 9);
  EXPECT_FLOAT_EQ(maker().draft.f, 6);
  press("MakerFacing");
  EXPECT_TRUE(maker().draft.facesLeft);
  EXPECT_EQ(game.label("MakerFacingLabel"), "She faces left");
  EXPECT_EQ(game.label("MakerMovesValue"), "Moves 2");
}

TEST_F(Maker, APlayTestIsWonAndTheEditorComesBackAsItWasWithProgressUntouched) {
  press("MakerNew");
  press("MakerTile1");
  press("MakerCell13");  // a change the editor must still hold afterwards
  const game::LevelEntry draft = maker().draft;
  press("MakerTest");
  EXPECT_FALSE(game.g().menushowing);
  game.untilLive();
  EXPECT_EQ(game.g().movesRemaining, 20);
  game.play("NNNNNNN");
  game.wait(2.5);
  EXPECT_TRUE(game.world.activeInHierarchy(game.world.find("MakerEditPage")));
  EXPECT_EQ(maker().message, "Won in 7 moves");
  EXPECT_EQ(maker().draft, draft);
  EXPECT_FALSE(game.g().customlevel);
  // The main game's level is built again behind the menu; nothing saved has changed.
  game.wait(1.5);
  EXPECT_EQ(game.world.settings().values(), saved);
  EXPECT_FALSE(game.world.settings().scratch());
  EXPECT_EQ(game.g().LevelNumber, 1);
}

TEST_F(Maker, ALostPlayTestsNextGoesBackToTheEditor) {
  press("MakerNew");
  pressTimes("MakerMovesDown", 15);  // 5 moves: too few for the 7 the exit needs
  press("MakerTest");
  game.untilLive();
  game.play("NNNNN");
  game.wait(2);
  ASSERT_TRUE(game.world.activeInHierarchy(game.g().views.GameOverMenu));
  press("nextbutton");
  EXPECT_TRUE(game.world.activeInHierarchy(game.world.find("MakerEditPage")));
  game.wait(1.5);
  EXPECT_EQ(game.world.settings().values(), saved);
}

// Each proof fixture: the board's moves and the budget, what the proof says, and whether the
// level ends up proven and kept.
struct ProofCase {
  const char* name;
  int movesDown;  // steps below the new board's 20
  int budget;     // the proofbudget key; 0 the game's own
  const char* says;
  bool proven;
};

class MakerProof : public Maker, public ::testing::WithParamInterface<ProofCase> {};

TEST_P(MakerProof, SaysWhatTheSearchFound) {
  const ProofCase& c = GetParam();
  if (c.budget) game.world.settings().set("proofbudget", c.budget);
  press("MakerNew");
  pressTimes("MakerMovesDown", c.movesDown);
  prove();
  EXPECT_NE(maker().message.find(c.says), std::string::npos) << maker().message;
  EXPECT_EQ(maker().draftProven, c.proven);
  EXPECT_EQ(maker().mine.levels.size(), c.proven ? 1u : 0u);
  if (!c.proven) return;
  // The shortest win is the level's stored solution, kept proven in My levels, and shareable.
  std::string solution;
  for (const std::string& s : maker().mine.levels[0].level.solutionNormal) solution += s;
  EXPECT_EQ(solution, "NNNNNNN");
  EXPECT_NE(document().find(" 1 0 My level 1"), std::string::npos) << document();
  press("MakerBack");
  press("MakerRow0");
  press("MakerShare");
  press("MakerCopy");
  const std::vector<std::string> copies = game.world.takeCopies();
  ASSERT_EQ(copies.size(), 1u);
  game::LevelEntry back;
  std::string error;
  ASSERT_TRUE(game::readShareCode(copies[0], back, error)) << error;
  EXPECT_EQ(back, maker().mine.levels[0].level);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, MakerProof,
    ::testing::Values(ProofCase{"KnownShortest", 0, 0, "the shortest win is 7 moves", true},
                      ProofCase{"NoneWithinTheLimit", 14, 0, "No win within 6 moves", false},
                      ProofCase{"PastTheBudget", 0, 3, "Gave up past the budget", false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(Maker, CancelStopsTheProofAndKeepsNothing) {
  press("MakerNew");
  press("MakerProve");
  game.frames(2);
  ASSERT_TRUE(maker().proof);
  EXPECT_TRUE(game.world.activeInHierarchy(game.world.find("MakerBar")));
  press("MakerCancel");
  game.frames(2);
  EXPECT_FALSE(maker().proof);
  EXPECT_EQ(maker().message, "Proof cancelled");
  EXPECT_FALSE(maker().draftProven);
  EXPECT_TRUE(maker().mine.levels.empty());
}

TEST_F(Maker, AnUnprovenLevelIsNotShared) {
  press("MakerNew");
  press("MakerKeep");
  press("MakerBack");
  press("MakerRow0");
  press("MakerShare");
  EXPECT_FALSE(maker().sharing);
  EXPECT_NE(maker().message.find("Only a proven level"), std::string::npos);
}

std::string levelCode(int level) {
  return game::writeShareCode(
      *game::gameData(rt::World(scenario::shippedAssets())).catalogue.find(level));
}

TEST_F(Maker, PasteAddsAReceivedLevelAndADamagedCodeChangesNothing) {
  const std::string good = levelCode(15);
  struct Paste {
    std::string text;
    const char* says;
  };
  std::string damaged = good;
  damaged[10] = damaged[10] == 'A' ? 'B' : 'A';
  const Paste bad[] = {{"", "no code"},
                       {"1abc$", "cannot be read"},
                       {damaged, "checksum"},
                       {"9" + good.substr(1), "version"}};
  for (const Paste& p : bad) {
    press("MakerPaste");
    rt::FrameInput in;
    in.clipboard = p.text;
    game.frames(1, in);
    EXPECT_NE(maker().message.find(p.says), std::string::npos) << p.text << ": " << maker().message;
    EXPECT_TRUE(maker().mine.levels.empty());
    EXPECT_FALSE(game.world.documents().has(rt::kMyLevelsFile));
  }
  // A link pasted whole gives its code.
  press("MakerPaste");
  rt::FrameInput in;
  in.clipboard = "look: https://example.org/ninecells/?level=" + good + " \n";
  game.frames(1, in);
  ASSERT_EQ(maker().mine.levels.size(), 1u) << maker().message;
  EXPECT_EQ(maker().mine.levels[0].level.number, 15);
  EXPECT_NE(document().find(good + " 0 0 Received 1"), std::string::npos) << document();

  // Played from the list, it is the received board, and its best is kept.
  press("MakerRow0");
  press("MakerPlay");
  game.untilLive();
  EXPECT_EQ(game.g().LevelNumber, 15);
  EXPECT_TRUE(game.g().customlevel);
  EXPECT_EQ(game.world.settings().values(), saved);
}

TEST_F(Maker, RenameTypesANameAndDeleteAsksTwice) {
  press("MakerNew");
  press("MakerKeep");
  press("MakerBack");
  press("MakerRow0");
  press("MakerRename");
  EXPECT_TRUE(game.g().typing);
  typeText("Ra");
  typeText("dish x");
  game.key(rt::Key::Backspace);
  game.key(rt::Key::Backspace);  // the R key types; it does not restart the level
  game.key(rt::Key::Enter);
  EXPECT_FALSE(game.g().typing);
  EXPECT_EQ(maker().mine.levels[0].name, "Radish");
  EXPECT_NE(document().find(" Radish\n"), std::string::npos) << document();

  press("MakerDelete");
  EXPECT_EQ(maker().mine.levels.size(), 1u);
  press("MakerDelete");
  EXPECT_TRUE(maker().mine.levels.empty());
  EXPECT_EQ(document().find("Radish"), std::string::npos);
}

TEST_F(Maker, ClosingTheMenuWhileANameIsTypedKeepsItAndTheKeysPlayAgain) {
  press("MakerNew");
  press("MakerKeep");
  press("MakerBack");
  press("MakerRow0");
  press("MakerRename");
  typeText("Moat");
  press("LevelsButton");  // the menu closes
  EXPECT_FALSE(game.g().typing);
  EXPECT_EQ(maker().mine.levels[0].name, "Moat");
  EXPECT_NE(document().find(" Moat\n"), std::string::npos) << document();
}

TEST_F(Maker, AProvenLevelLostOffersWatchOfItsShortestWin) {
  press("MakerNew");
  prove();
  ASSERT_TRUE(maker().draftProven);
  press("MakerTest");
  game.untilLive();
  // East and west in the room until the moves run out.
  for (int i = 0; i < 10; ++i) game.play("EW");
  game.wait(2);
  ASSERT_TRUE(game.world.activeInHierarchy(game.g().views.GameOverMenu));
  EXPECT_TRUE(game.world.activeInHierarchy(game.g().views.WatchButton));
  press("WatchButton");
  game.wait(12);
  EXPECT_EQ(game.g().watchstep, 7) << "the proof's seven swipes played";
  EXPECT_EQ(game.world.settings().values(), saved);
}

TEST(MyLevelsDocument, ALineThatCannotBeReadIsKeptAsItWas) {
  const std::string code = levelCode(1);
  const std::string text = "# a comment\n" + code + " 0 5 First  level \nnot a level at all\n" +
                           code + " 2 0 Bad flag\n";
  std::vector<std::string> problems;
  game::MyLevels read = game::readMyLevels(text, problems);
  ASSERT_EQ(read.levels.size(), 1u);
  EXPECT_EQ(read.levels[0].name, "First level");
  EXPECT_EQ(read.levels[0].best, 5);
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_NE(problems[0].find("mylevels.txt:3:"), std::string::npos) << problems[0];
  EXPECT_NE(problems[1].find("mylevels.txt:4: PROVEN"), std::string::npos) << problems[1];
  const std::string written = game::writeMyLevels(read);
  EXPECT_NE(written.find("not a level at all\n"), std::string::npos);
  EXPECT_NE(written.find(code + " 2 0 Bad flag\n"), std::string::npos);
  std::vector<std::string> again;
  EXPECT_EQ(game::readMyLevels(written, again).levels[0], read.levels[0]);
}

}  // namespace

namespace {

// The desktop's proof runs on threads of its own, the page's in timed slices: both find what a
// batch a frame finds, and a cancelled threaded proof stops.
TEST(ProofJobs, ThreadsAndSlicesFindTheSameShortestWin) {
  for (levels::ProofRunning running :
       {levels::ProofRunning::Threads, levels::ProofRunning::Slices}) {
    levels::ProofJobOptions o;
    o.running = running;
    o.threads = 2;
    std::shared_ptr<game::ProofJob> job =
        levels::proofStarter(o)(scenario::shippedAssets(), game::newLevel(), {});
    game::ProofReport r;
    for (int i = 0; i < 20000; ++i) {
      job->slice();
      r = job->report();
      if (r.outcome != game::ProofOutcome::Running) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(r.outcome, game::ProofOutcome::Solved);
    EXPECT_EQ(r.solution, "NNNNNNN");
  }
  levels::ProofJobOptions o;
  o.threads = 1;
  std::shared_ptr<game::ProofJob> job =
      levels::proofStarter(o)(scenario::shippedAssets(), game::newLevel(), {});
  job->cancel();
  game::ProofReport r;
  for (int i = 0; i < 20000 && r.outcome == game::ProofOutcome::Running; ++i) {
    r = job->report();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(r.outcome == game::ProofOutcome::Cancelled ||
              r.outcome == game::ProofOutcome::Solved);
}

}  // namespace
