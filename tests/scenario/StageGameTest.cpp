// Stage games started from the game state, as the lobby's stage map starts them: the stage file sets
// up the board of its width, a cleared field with extra lines still to come plays on, and the end of
// the game records the stage and moves on to the next.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/Label.h"
#include "play/balls/BallMove.h"
#include "play/field/Brick.h"
#include "play/field/BrickCount.h"
#include "tests/helpers/GameHarness.h"

namespace {

class StageGameTest : public ::testing::Test, public GameHarness {
 protected:
  void SetUp() override { KeepLobbyEmpty(); }
  void Start(int stage) {
    data().SetCurGameStage(stage);
    ASSERT_TRUE(data().GameStartCall(GameMode::STAGE)) << data().MapLoadError();
    RunFor(1.5);
    ASSERT_EQ(world.ActiveSceneIndex(), static_cast<int>(SceneType::Ingame));
  }
  // A volley straight up, played until its last ball is back.
  void Volley() {
    Fire({0, 400});
    ASSERT_TRUE(volley().isPlayGame);
    ASSERT_TRUE(VolleyEnded(30));
    RunFor(0.5);
  }
  // The first brick standing on the field.
  Brick* FirstBrick() {
    for (BrickCount* row : board().bundleList) {
      for (Brick* b : row->bricks_) {
        if (b->hitCnt > 0) return b;
      }
    }
    return nullptr;
  }
  // Breaks every brick on the field, as balls would.
  void BreakEveryBrick() {
    board().BrickClear();
    RunFor(0.1);
    ASSERT_TRUE(board().isClear);
  }
};

TEST_F(StageGameTest, TheStageFileSetsUpTheBoardOfItsWidth) {
  struct Case {
    int stage, width, board;
  };
  for (const Case& c : {Case{1, 9, 0}, Case{25, 15, 1}, Case{47, 21, 2}}) {
    SCOPED_TRACE(c.stage);
    Start(c.stage);
    const MapDataList& map = data().curMapDataList;
    ASSERT_EQ(map.curRow, c.width);
    for (int b = 0; b < 3; ++b) EXPECT_EQ(BoardActive(b), b == c.board);
    EXPECT_EQ(field.catcher->node()->localPosition().y == LobbyController::kTallBoardCatcherY, c.board == 2);
    BrickManager& f = board();
    EXPECT_EQ(f.bCount, c.width);
    EXPECT_TRUE(f.isStage);
    EXPECT_EQ(ui().ballCount->text(), "x " + std::to_string(map.BallCount));
    // The start lines fill the rows from the top; the last two rows (three on the widest board) wait empty.
    const int shown = f.Rows() - (c.board == 2 ? 3 : 2);
    int bricks = 0;
    for (int r = 0; r < f.Rows(); ++r) {
      const BrickCount& row = *f.bundleList[static_cast<size_t>(r)];
      for (int i = 0; i < c.width; ++i) {
        const BlockShow d = data().GetBlockShowData(r, i, false);
        const int hits = row.bricks_[static_cast<size_t>(i)]->hitCnt;
        if (r < shown && d.type_ == static_cast<int>(BlockTypes::Normal) && d.health > 0) {
          EXPECT_EQ(hits, d.health) << "row " << r << " slot " << i;
          ++bricks;
        } else if (r >= shown) {
          EXPECT_EQ(hits, 0) << "row " << r << " slot " << i;
        }
      }
    }
    EXPECT_GT(bricks, 0);
  }
}

TEST_F(StageGameTest, AClearedFieldPlaysOnWhileExtraLinesRemainThenTheStageIsRecorded) {
  Start(1);
  const int extraLines = data().GetCurStageAddLineCount();
  ASSERT_GT(extraLines, 0);
  for (int line = 0; line < extraLines; ++line) {
    SCOPED_TRACE(line);
    BreakEveryBrick();
    Volley();
    EXPECT_EQ(controller().uiState, UIState::InGame);
    EXPECT_FALSE(volley().isDelay);
    EXPECT_EQ(board().addLineNumber, line + 1);
  }
  const int score = data().curMapDataList.StartArr[2] * 2 / 3;  // two stars' worth
  data().SetCurrentScore(score);
  BreakEveryBrick();
  Volley();
  RunFor(3);
  EXPECT_EQ(controller().uiState, UIState::ResultSuc);
  EXPECT_EQ(data().GetStageClearList(0), true);
  EXPECT_EQ(store.GetIntArray("StageClear")[0], 2);
  EXPECT_EQ(store.GetIntArray("StageClear")[1], 1);  // the next stage opens
  EXPECT_EQ(data().GetStageScoreList(0), score);
  EXPECT_EQ(data().GetStageStarList(0), 2);
  EXPECT_EQ(data().CurGameStage(), 2);

  // Leaving the panel stores nothing twice: the stage number stays on the next stage.
  PressBack();
  EXPECT_EQ(data().CurGameStage(), 2);
}

// Spinning bumpers and fixed blocks stay where they are while the rows step down under them, so that
// they never reach the floor line; the bricks around them go down as ever.
TEST_F(StageGameTest, BumpersAndFixedBlocksKeepTheirHeightWhileTheRowsStepDown) {
  Start(12);  // the bumper's first stage: one bumper, in front of its shape
  struct Placed {
    BlockTypes kind;
    int slot;
    float y;
    bool operator==(const Placed&) const = default;
  };
  auto blocks = [this] {
    std::vector<Placed> found;
    for (BrickCount* row : board().bundleList) {
      for (Brick* b : row->bricks_) {
        if (!b->Shown() || (b->types_ != BlockTypes::Fixed && b->types_ != BlockTypes::TriBounce)) continue;
        found.push_back({b->types_, b->idx_, std::round(b->node()->position().y)});
      }
    }
    std::sort(found.begin(), found.end(), [](const Placed& a, const Placed& b) { return a.y < b.y; });
    return found;
  };
  // A fixed block of 7 hits in an empty cell of the top row.
  BrickCount& top = *board().bundleList[0];
  const auto empty = std::find(top.brickInt.begin(), top.brickInt.end(), 0) - top.brickInt.begin();
  ASSERT_LT(empty, top.Slots());
  Brick& fixed = *top.bricks_[static_cast<size_t>(empty)];
  fixed.StageSetting(7, BlockTypes::Fixed, 0, &top, top.brick_idx_, nullptr);
  const std::vector<Placed> before = blocks();
  ASSERT_EQ(before.size(), 2u);
  const Brick* plain = FirstBrick();
  const float plainY = plain->node()->position().y;
  for (int advance = 1; advance <= 4; ++advance) {
    SCOPED_TRACE(advance);
    board().SetUpCount(false);
    RunFor(0.5);
    EXPECT_EQ(blocks(), before);
  }
  EXPECT_NEAR(plain->node()->position().y, plainY - 4 * BrickManager::kRowHeight, 0.5f);
  // The fixed block took its hits along, into the row that holds it now.
  for (BrickCount* row : board().bundleList) {
    for (Brick* b : row->bricks_) {
      if (b->Shown() && b->types_ == BlockTypes::Fixed) {
        EXPECT_EQ(b->hitCnt, 7);
        EXPECT_EQ(row->brickInt[static_cast<size_t>(b->idx_)], 7);
      }
    }
  }
}

// A brick standing in the cell a bumper moves up into is pushed down past it, with its hits.
TEST_F(StageGameTest, ABrickInABumpersWayJumpsDownPastIt) {
  Start(12);
  Brick* bumper = nullptr;
  for (BrickCount* row : board().bundleList) {
    for (Brick* b : row->bricks_) {
      if (b->Shown() && b->types_ == BlockTypes::TriBounce) bumper = b;
    }
  }
  ASSERT_NE(bumper, nullptr);
  ASSERT_GT(bumper->b_CntIDX, 0);  // under the top row
  const int slot = bumper->idx_;
  const float bumperY = std::round(bumper->node()->position().y);
  BrickCount& above = *board().bundleList[static_cast<size_t>(bumper->b_CntIDX - 1)];
  Brick& brick = *above.bricks_[static_cast<size_t>(slot)];
  brick.StageSetting(5, BlockTypes::Normal, 2, &above, above.brick_idx_, nullptr);
  board().SetUpCount(false);
  RunFor(0.5);
  EXPECT_EQ(brick.types_, BlockTypes::TriBounce) << "the bumper took the cell above";
  EXPECT_EQ(std::round(brick.node()->position().y), bumperY);
  EXPECT_EQ(bumper->types_, BlockTypes::Normal) << "the brick took the bumper's old cell";
  EXPECT_EQ(bumper->hitCnt, 5);
  EXPECT_TRUE(bumper->Shown());
  EXPECT_EQ(std::round(bumper->node()->position().y), bumperY - BrickManager::kRowHeight);
}

}  // namespace
