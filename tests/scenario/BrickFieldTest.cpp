/*
 * Plays CLASSIC games in a test world and checks the field of bricks: how rows are filled and
 * reused, and how hits, scoring, colours, clearing, undo and the loss change it. Most tests start
 * from a game whose first advance is already done, then either call the field directly with
 * SetUpCount or let world time run so that moves and delayed steps finish. Results are read from
 * the rows and also from singletons such as DataManager and UIManager, so a test that checks the
 * score sets it to 0 first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "play/balls/SideWall.h"
#include "play/field/Brick.h"
#include "play/field/BrickCount.h"
#include "play/field/Items.h"
#include "services/SoundManager.h"
#include "tests/helpers/GameHarness.h"

namespace {

// A CLASSIC game whose field has set itself up (its first advance done).
struct ClassicGame : GameHarness {
  ClassicGame() : GameHarness(GameMode::CLASSIC) { world.RunFor(0.2); }
  BrickCount& Row(int r) { return *board().bundleList[static_cast<size_t>(r)]; }
  int Shown(const BrickCount& row) const {
    return static_cast<int>(std::count_if(row.bricks_.begin(), row.bricks_.end(), [](Brick* b) { return b->Shown(); }));
  }
};

}  // namespace

TEST(BrickField, ANewClassicGameStartsWithItsFirstAdvance) {
  ClassicGame game;
  BrickManager& field = game.board();
  const int n = field.Rows();
  EXPECT_EQ(n, IngameField::kBoardRows[0]);
  EXPECT_EQ(field.brickCount, 1);
  EXPECT_EQ(field.counts_, 1);
  EXPECT_EQ(field.TopbundleNum, n - 1);
  BrickCount& row = game.Row(0);
  int bricks = game.Shown(row);
  EXPECT_GE(bricks, 1);
  EXPECT_LE(bricks, 8);
  for (Brick* b : row.bricks_) {
    if (b->Shown()) {
      EXPECT_EQ(b->hitCnt, 1);
    }
    // brickInt is looked up by the brick's own idx_, and holds its hits, with 0 for a brick that
    // is not shown.
    EXPECT_EQ(row.brickInt[b->idx_], b->Shown() ? 1 : 0);
  }
  // The extra ball sits in the last entry, whose brick is never shown.
  EXPECT_EQ(row.items_.back()->itemType, static_cast<int>(ItemInfo::Ball));
  EXPECT_FALSE(row.bricks_.back()->Shown());
  EXPECT_TRUE(field.isEndGame[0]);
  game.world.RunFor(0.5);  // the move ends at the settled top row
  EXPECT_NEAR(row.Height(), BrickManager::kTopY, 0.01);
}

TEST(BrickField, TheRingWrapsAndGrowthRisesEveryFiftyTurns) {
  ClassicGame game;
  BrickManager& field = game.board();
  const int n = field.Rows();
  // Starts at 1 because the fixture has already made one advance: n - 1 more make n in all, which
  // fills each row once and brings the cursor back to 0.
  for (int i = 1; i < n; ++i) field.SetUpCount(false);
  EXPECT_EQ(field.counts_, 0);
  EXPECT_TRUE(field.isOver);
  EXPECT_EQ(field.TopbundleNum, 0);
  field.SetUpCount(false);
  EXPECT_EQ(game.Row(0).countNum, 0);  // row 0 is refilled
  EXPECT_EQ(field.counts_, 1);
  struct Case {
    int turn, increse;
  };
  // The expected growth is 2 + turn / 50 in whole numbers: 49 gives 2, 50 gives 3, 150 gives 5.
  // The turns must ascend, since one field plays on through the cases and brickCount only rises.
  for (Case c : {Case{49, 2}, Case{50, 3}, Case{100, 4}, Case{150, 5}}) {
    while (field.brickCount < c.turn) field.SetUpCount(false);
    EXPECT_EQ(field.increseCnt, c.increse) << c.turn;
  }
  EXPECT_EQ(DataManager::instance->GetSaveBrickCount(), 150);
}

// A saved endless game whose row cursor lies past this board's last row (a taller board's cursor, or
// an edited store) comes back on a row of the board, and the next advance stays inside the ring.
TEST(BrickField, ASavedRowCursorPastTheBoardComesBackOnTheBoard) {
  // Made without a mode, so that the saved values are in place before Start reads them.
  GameHarness game;
  const int n = IngameField::kBoardRows[0];
  game.data().SetSaveFile(true);
  game.data().SetSaveBrickCount(30);
  game.data().SetSaveBrickPosCnt(n + 5);
  game.Start(GameMode::CLASSIC);
  game.RunFor(0.2);
  BrickManager& field = game.board();
  ASSERT_EQ(field.Rows(), n);
  // The saved n + 5 is pulled back to the last row, n - 1, so the advance below wraps to 0 just as
  // in an unbroken game.
  EXPECT_EQ(field.counts_, n - 1);
  field.SetUpCount(false);
  EXPECT_EQ(field.counts_, 0);
  EXPECT_TRUE(field.isOver);
}

TEST(BrickField, BricksOfATurnScoreTenTimesTheirOrder) {
  ClassicGame game;
  DataManager& data = *DataManager::instance;
  data.SetCurrentScore(0);
  // Three bricks in one turn give 10 + 20 + 30 = 60. ResetScore restarts the order but keeps the
  // total, so the next brick adds 10 and makes 70.
  for (int i = 0; i < 3; ++i) game.board().UpScore(false);
  EXPECT_EQ(data.CurrentScore(), 60);
  game.board().ResetScore();
  game.board().UpScore(false);
  EXPECT_EQ(data.CurrentScore(), 70);
  EXPECT_EQ(UIManager::instance->scoreLabelList.front()->text(), "70");
  EXPECT_EQ(UIManager::instance->volumeLabel->text(), "10");
}

TEST(BrickField, RandomRowsLateInTheGame) {
  ClassicGame game;
  BrickManager& field = game.board();
  while (field.brickCount < 149) field.SetUpCount(false);
  // The field stands at turn 149 or later here, so each of these rows is filled past the early
  // game. Rows are random, hence twenty samples and bounds instead of exact counts.
  for (int k = 0; k < 20; ++k) {
    field.SetUpCount(false);
    // counts_ names the row to be filled next, so the row just filled is the one before it; at 0
    // that is the last row of the ring.
    BrickCount& row = game.Row(field.counts_ == 0 ? field.Rows() - 1 : field.counts_ - 1);
    int bricks = game.Shown(row);
    EXPECT_GE(bricks, 4);
    EXPECT_LE(bricks, 8);
    for (Brick* b : row.bricks_) {
      if (b->Shown()) {
        EXPECT_TRUE(b->hitCnt == field.brickCount || b->hitCnt == field.brickCount * row.currentMutiple);
      }
    }
    EXPECT_FALSE(row.bricks_.back()->Shown());
    // With slots - 1 bricks the extra item has no room.
    int items = static_cast<int>(std::count_if(row.itemInt.begin(), row.itemInt.end(), [](int i) { return i >= 0; }));
    // Only a row of 8 bricks fixes the item count, at 1. For fewer bricks the count is compared
    // with itself, and the bound of 2 below is the real check.
    EXPECT_EQ(items, bricks == 8 ? 1 : items);
    EXPECT_LE(items, 2);
  }
}

TEST(BrickField, TheStrongShuffleTakesOnlyBytesUnderTheLimit) {
  // n = 4: limit 252, so 255 and 253 are refused; n = 3: limit 255, so 254 is taken; n = 2: limit 254.
  std::vector<uint8_t> stream{255, 253, 6, 254, 255, 7};
  size_t next = 0;
  std::vector<int> order{0, 1, 2, 3};
  std::vector<int> taken;
  BrickCount::StrongShuffle(
      4, [&] { return stream.at(next++); },
      [&](int a, int b) {
        taken.push_back(a);
        std::swap(order[a], order[b]);
      });
  // Each limit is a multiple of n, which keeps the remainders equally likely. The first pick swaps
  // places 2 and 3; the other two swap a place with itself, so the order ends as 0, 1, 3, 2.
  EXPECT_EQ(taken, (std::vector<int>{2, 2, 1}));  // 6 % 4, 254 % 3, 7 % 2 (255 refused at n = 2)
  EXPECT_EQ(order, (std::vector<int>{0, 1, 3, 2}));
  // All six bytes are used, the three refused ones included; one draw more would make at() throw.
  EXPECT_EQ(next, stream.size());
}

TEST(BrickField, FastForwardThinsTheHitSound) {
  ClassicGame game;
  BrickCount& row = game.Row(0);
  game.world.clock().timeScale = 3;
  std::vector<int> played;
  for (int call = 1; call <= 10; ++call) {
    game.world.RunFor(SoundManager::kCapSeconds);  // apart, as hits come, not under the sound's cap
    // Emptied before each call, so that a recorded play can only come from the call below.
    game.audio.ClearPlays();
    row.SoundChanger(call % 2 == 0);
    if (!game.audio.Plays().empty()) played.push_back(call);
  }
  // At time scale 3 one call in three sounds, beginning with the first, whichever flag is passed.
  EXPECT_EQ(played, (std::vector<int>{1, 4, 7, 10}));
}

TEST(BrickField, EndlessColoursFollowTheHitCountOverTheTurn) {
  ClassicGame game;
  BrickManager& field = game.board();
  field.brickCount = 40;
  Brick& b = *game.Row(0).bricks_.front();
  const auto& colours = DataManager::instance->blockColorLists;
  struct Case {
    int hits, type;
  };
  // With the turn at 40, hits above it take type 0 and hits equal to it type 1; lower shares, such
  // as 31/40 and 10/40, move on through the later types.
  for (Case c : {Case{41, 0}, Case{40, 1}, Case{31, 2}, Case{21, 3}, Case{15, 4}, Case{10, 5}}) {
    b.isIncre = false;
    b.hitCnt = c.hits;
    b.BrickColor();
    EXPECT_EQ(b.sprites_[b.brickStateCnt]->color, colours[c.type].BlockColorList[0].BlockInColor) << c.hits;
  }
}

TEST(BrickField, ABallHitTakesTheVolleysDamage) {
  struct Case {
    int hits;
    bool destroyed;
  };
  // With a damage of 3, a brick of 3 hits goes and scores 10, while one of 4 stays with 1 hit left
  // and scores nothing.
  for (Case c : {Case{3, true}, Case{4, false}}) {
    ClassicGame game;
    game.volley().ballHit = 3;
    BrickCount& row = game.Row(0);
    Brick& b = *row.bricks_.front();
    b.hitCnt = c.hits;
    b.LabelSetting(false);
    DataManager::instance->SetCurrentScore(0);
    // Hands the ball's node straight to the brick, so the hit does not depend on a flight path.
    b.SetCollider(game.volley().ballList.front()->node());
    game.world.RunFor(0.05);
    EXPECT_EQ(b.Shown(), !c.destroyed);
    EXPECT_EQ(row.brickInt[b.idx_], c.destroyed ? 0 : 1);
    // A destroyed brick's label keeps its last text, here "3", as it is not rewritten on the way
    // out.
    EXPECT_EQ(b.label_->text(), c.destroyed ? std::to_string(c.hits) : "1");
    EXPECT_EQ(DataManager::instance->CurrentScore(), c.destroyed ? 10 : 0);
  }
}

TEST(BrickField, AClearedClassicFieldRecallsTheBallsHalfASecondLater) {
  ClassicGame game;
  game.Fire({0, 300});
  ASSERT_TRUE(game.volley().isPlayGame);
  for (Brick* b : game.Row(0).bricks_) {
    if (b->hitCnt > 0) b->FalseMySelf();
  }
  EXPECT_TRUE(game.board().isClear);
  game.world.clock().timeScale = 0;  // the recall waits in real time: it comes even in a pause
  // The two runs bracket the half second: nothing at 0.45, recalled by 0.55.
  game.world.RunFor(0.45);
  EXPECT_TRUE(game.volley().isPlayGame);
  game.world.RunFor(0.1);
  EXPECT_FALSE(game.volley().isPlayGame);
  EXPECT_EQ(game.board().brickCount, 2);  // play goes on with the next advance
}

TEST(BrickField, UndoBringsBackTheSnapshotsBricksAndItems) {
  ClassicGame game;
  BrickCount& row = game.Row(0);
  // Copies, not references, as the lines below change the row's own lists.
  std::vector<int> hits = row.brickInt, items = row.itemInt;
  for (Brick* b : row.bricks_) {
    if (b->hitCnt > 0) b->FalseMySelf();
  }
  row.items_.back()->BottomTrue();
  row.UndoBrickCount();
  EXPECT_EQ(row.brickInt, hits);
  EXPECT_EQ(row.itemInt, items);
  for (Brick* b : row.bricks_) EXPECT_EQ(b->Shown(), hits[b->idx_] > 0);
  // Removing the last brick marks the field clear, so undo has to take that mark back along with
  // restoring the bricks.
  EXPECT_FALSE(game.board().isClear);
}

TEST(BrickField, ABrickOnTheFloorLineGreysTheFieldAndEndsTheGame) {
  ClassicGame game;
  game.field.floorLine->isFirst = true;  // the continue offer has been taken
  BrickManager& field = game.board();
  // The first row has bricks; nine advances bring it onto the floor line.
  for (int i = 0; i < 9 && !game.volley().isDelay; ++i) {
    field.SetUpCount(false);
    // Lets the row finish its move before the next advance.
    game.world.RunFor(0.4);
  }
  EXPECT_TRUE(field.warningSprite->activeSelf() || game.volley().isDelay);
  EXPECT_EQ(field.lastMoreCheck, game.Row(0).node());
  game.field.floorLine->isFirst = false;
  field.continueThisStage = true;
  field.SetUpCount(false);
  game.world.RunFor(0.4);
  EXPECT_TRUE(game.volley().isDelay);
  EXPECT_TRUE(game.RunUntil([] { return LobbyController::instance->uiState == UIState::BestScore; }, 3));
  // A brick of another row than the one at the floor line, which shows that the grey reaches the
  // rest of the field.
  Brick& b = *game.Row(1).bricks_.front();
  EXPECT_NEAR(b.sprites_[0]->color.r, 90.0f / 255.0f, 1e-4);
}
