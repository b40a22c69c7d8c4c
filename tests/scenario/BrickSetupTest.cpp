/*
 * Checks how bricks and items are set up and what state they then show: stage colours, early
 * random rows, growing bricks and the extra-ball item. Most tests start an endless game, let it
 * make its first advance and then call a brick's or item's methods directly. The results are read
 * from sprites, labels and the row's slot tables, which must agree with one another.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "data/DataManager.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "play/balls/BallMove.h"
#include "play/field/Brick.h"
#include "play/field/BrickCount.h"
#include "play/field/BrickManager.h"
#include "play/field/Items.h"
#include "tests/helpers/GameHarness.h"

namespace {

BrickCount& Row(GameHarness& game, int r) { return *game.board().bundleList[static_cast<size_t>(r)]; }

// The row that the last advance filled.
BrickCount& NewestRow(GameHarness& game) {
  // The cursor names the row to be filled next: at 1 the newest row is 0, at 0 it is the last of
  // the ring.
  BrickManager& field = game.board();
  return Row(game, field.counts_ == 0 ? field.Rows() - 1 : field.counts_ - 1);
}

}  // namespace

TEST(BrickSetup, StageBricksTakeTheColourSizeOfTheirHitCount) {
  GameHarness game(GameMode::STAGE);  // no stage file: an empty stage field
  game.world.RunFor(0.2);
  BrickCount& row = Row(game, 0);
  Brick& brick = *row.bricks_[0];
  const int colorType = 2;
  struct Case {
    int hits, size;
  };
  // The size steps up every 50 hits: 49 is size 0, 50 and 99 are size 1, 100 is size 2. The same
  // brick is set each time, so every call must replace the colours and label of the one before.
  for (const Case& c : {Case{49, 0}, Case{50, 1}, Case{99, 1}, Case{100, 2}}) {
    brick.StageSetting(c.hits, BlockTypes::Normal, colorType, &row, 0, row.ps_[0]);
    const BlockColorSet& set = DataManager::instance->blockColorLists.at(colorType).BlockColorList.at(c.size);
    EXPECT_EQ(brick.sprites_[0]->color, set.BlockInColor) << c.hits << " hits";
    EXPECT_EQ(brick.sprites_[Brick::kBodies]->color, set.BlockOutColor) << c.hits << " hits";
    EXPECT_EQ(brick.label_->text(), std::to_string(c.hits));
  }
}

TEST(BrickSetup, RandomRowsEarlyInTheGame) {
  // One row proves little about a random generator, so the same turn is drawn in twelve separate
  // games.
  for (int k = 0; k < 12; ++k) {  // the turn-5 row of a dozen games
    GameHarness again(GameMode::CLASSIC);
    again.world.RunFor(0.2);
    BrickManager& f = again.board();
    while (f.brickCount < 5) f.SetUpCount(false);
    BrickCount& row = NewestRow(again);
    int bricks = 0;
    for (size_t i = 0; i < row.bricks_.size(); ++i) {
      Brick* b = row.bricks_[i];
      if (!b->Shown()) continue;
      ++bricks;
      EXPECT_EQ(b->hitCnt, 5);
      EXPECT_EQ(row.brickInt[static_cast<size_t>(b->idx_)], 5);
      // A negative entry in `itemInt` means the slot holds no item. Both tables go by `idx_`, so
      // the same index compares brick and item in one slot.
      EXPECT_LT(row.itemInt[static_cast<size_t>(b->idx_)], 0) << "an item shares slot " << b->idx_ << " with a brick";
    }
    EXPECT_GE(bricks, 1);
    EXPECT_LE(bricks, 8);
  }
}

TEST(BrickSetup, GrowingBricksShowTheirPictureAndGrowEachAdvance) {
  GameHarness game(GameMode::CLASSIC);
  game.world.RunFor(0.2);
  BrickCount& row = Row(game, 0);
  // A fresh row has at least one brick, so the search finds one. The [0] turns the iterator into
  // the brick's pointer.
  Brick& brick = *std::find_if(row.bricks_.begin(), row.bricks_.end(), [](Brick* b) { return b->Shown(); })[0];
  // Restored from a save.
  brick.SetSpecialBrick(1);
  EXPECT_EQ(brick.sprites_[0]->spriteName, "Sprite_Brick07");
  // White leaves the picture's own colours untinted.
  EXPECT_EQ(brick.sprites_[0]->color, engine::Color::White());
  int before = brick.hitCnt;
  brick.IncreseBrick();
  EXPECT_EQ(brick.hitCnt, before + game.board().increseCnt);
  EXPECT_EQ(brick.label_->text(), std::to_string(before + game.board().increseCnt));
  // Made by the generator.
  brick.isReset = false;
  // With `isReset` false, `SetNext` gives the brick a different picture from the restored one
  // above.
  brick.SetNext();
  EXPECT_EQ(brick.sprites_[0]->spriteName, "Sprite_Brick_Rrecovery");
}

TEST(BrickSetup, ABallTakesTheExtraBallItemForTheEndOfTheTurn) {
  GameHarness game(GameMode::CLASSIC);
  game.world.RunFor(0.2);
  BrickCount& row = NewestRow(game);
  auto it = std::find_if(row.items_.begin(), row.items_.end(), [](Items* i) { return i->itemType == 0; });
  ASSERT_NE(it, row.items_.end()) << "every random row carries an extra ball";
  Items& item = **it;
  engine::Collider2D* ball = game.volley().ballList.at(0)->cc2D;
  game.audio.ClearPlays();
  // The trigger is called by hand with a real ball's collider, so no flight has to be aimed at a
  // randomly placed item.
  item.OnTriggerEnter2D(ball);
  EXPECT_EQ(game.volley().plusBallCnt, 1);
  EXPECT_FALSE(item.node()->activeSelf());
  // The slot is emptied in the row's table too, not just hidden on screen.
  EXPECT_EQ(row.itemInt[static_cast<size_t>(item.idx_)], -1);
  ASSERT_FALSE(game.audio.Plays().empty());
  EXPECT_EQ(game.audio.Plays().back().clip, "fx_13");
  // The direct call reaches the item although its node is inactive, so the item itself must refuse
  // to count twice.
  item.OnTriggerEnter2D(ball);  // taken already: nothing more
  EXPECT_EQ(game.volley().plusBallCnt, 1);
}
