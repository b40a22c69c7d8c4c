// Stage games started from the game state, as the lobby's stage map starts them: the stage file sets
// up the board of its width, a cleared field with extra lines still to come plays on, and the end of
// the game records the stage and moves on to the next.
#include <gtest/gtest.h>

#include <algorithm>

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

// Until its bosses take the field, a boss stage is a stage like any other: with its last brick broken
// and no line left to come it is cleared (and a boss stage records three stars), never left running.
TEST_F(StageGameTest, ABossStageWithNoBossOnTheFieldClearsWithItsLastBrick) {
  Start(10);
  ASSERT_TRUE(data().IsBossStage());
  ASSERT_EQ(board().bossCnt, 0);
  for (int line = data().GetCurStageAddLineCount(); line > 0; --line) {
    BreakEveryBrick();
    Volley();
  }
  // Its bricks score as a stage's do (the bosses' hits would score instead).
  Brick& brick = *FirstBrick();
  const int before = data().CurrentScore();
  brick.hitCnt = 1;
  brick.SetCollider(volley().ballList.front()->node());
  EXPECT_GT(data().CurrentScore(), before);
  BreakEveryBrick();
  Volley();
  RunFor(3);
  EXPECT_EQ(controller().uiState, UIState::ResultSuc);
  EXPECT_EQ(data().GetStageStarList(9), 3);
  EXPECT_EQ(data().CurGameStage(), 11);  // a cleared stage with a score moves on
}

}  // namespace
