// The items of the field: what a ball passing each kind does to the balls, the bricks, the coins, the
// shooting money, the item itself, the undo snapshot and the store; lasers that fire for every ball,
// bouncers that throw from the seeded source, holes that never pass a ball back and forth, and stages
// holding every kind played to their end by the bot.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/bot/AutoPlayer.h"
#include "engine/core/Random.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "play/field/Brick.h"
#include "play/field/BrickCount.h"
#include "play/field/GameContents.h"
#include "play/field/Items.h"
#include "services/GameSounds.h"
#include "tests/helpers/GameHarness.h"
#include "tests/helpers/StageLayout.h"

namespace {

using Cell = std::pair<int, int>;  // row, slot

// Bricks around the middle slot of row 1, where the item under test stands: the laser lines through
// it cross bricks of 2 hits, and the two of 1 hit at the ends of its row break.
const std::vector<std::string> kAroundTheItem = {
    "2 2 2 2 2 2 2 2 2",
    "1 2 . . . . . 2 1",
    "2 2 2 2 2 2 2 2 2",
    ". . . . 2 . . . .",
};
constexpr Cell kItemCell{1, 4};
constexpr Cell kHoleOutCell{3, 7};

class FieldItemsTest : public ::testing::Test, public GameHarness {
 protected:
  void SetUp() override { KeepLobbyEmpty(); }

  BrickCount& Row(int r) { return *board().bundleList[static_cast<size_t>(r)]; }
  Items& ItemAt(Cell c) { return *Row(c.first).SlotItem(c.second); }
  Brick& BrickAt(Cell c) { return *Row(c.first).SlotBrick(c.second); }
  std::map<Cell, int> Hits() {
    std::map<Cell, int> hits;
    for (int r = 0; r < board().Rows(); ++r) {
      for (int s = 0; s < Row(r).Slots(); ++s) hits[{r, s}] = Row(r).brickInt[static_cast<size_t>(s)];
    }
    return hits;
  }
  // A ball of the volley flying up and to the right, standing where the item is.
  BallMove& FlyingBallAt(engine::Vec2 at) {
    BallMove& ball = *volley().ballList.front();
    ball.SetMove(-30, volley().force);
    ball.node()->SetPosition(at);
    return ball;
  }
  // Places item `kind` in the middle of row 1 as a stage line would (with its snapshot taken), and a
  // hole out as its pair.
  Items& PlaceItem(ItemInfo kind) {
    Items& item = ItemAt(kItemCell);
    item.SetItemType(static_cast<int>(kind));
    if (kind == ItemInfo::Hole_In) {
      Items& out = ItemAt(kHoleOutCell);
      out.SetItemType(static_cast<int>(ItemInfo::Hole_Out));
      item.OnHoleTarget(&out);
    }
    for (BrickCount* row : board().bundleList) row->SaveUndo();
    return item;
  }
  // The item's own sound comes first (the bricks it hits sound after it).
  std::string FirstSound() { return audio.Plays().empty() ? "" : audio.Plays().front().clip; }
};

TEST_F(FieldItemsTest, WhatABallPassingEachKindOfItemDoes) {
  enum class After { Stays, HiddenTillMove, Gone };
  struct Case {
    ItemInfo kind;
    int sound;                  // effect index, -1 none
    int balls;                  // gained at the end of the turn
    std::vector<Cell> lasered;  // bricks that lose a hit
    int coins;
    int money;
    After after;      // the item once the ball has passed
    bool keptByMove;  // still there after the next advance (and in its snapshot)
  };
  const std::vector<Cell> row1{{1, 0}, {1, 1}, {1, 7}, {1, 8}};
  const std::vector<Cell> column4{{0, 4}, {2, 4}, {3, 4}};
  std::vector<Cell> cross = row1;
  cross.insert(cross.end(), column4.begin(), column4.end());
  const std::vector<Case> cases = {
      {ItemInfo::Ball, 13, 1, {}, 0, 0, After::Gone, false},
      {ItemInfo::Width, 2, 0, row1, 0, 0, After::Stays, false},
      {ItemInfo::Height, 2, 0, column4, 0, 0, After::Stays, false},
      {ItemInfo::Cross, 2, 0, cross, 0, 0, After::Stays, false},
      {ItemInfo::Xcross, 2, 0, {{0, 3}, {0, 5}, {2, 3}, {2, 5}}, 0, 0, After::Stays, false},
      {ItemInfo::PingPong, 3, 0, {}, 0, 0, After::Stays, false},
      {ItemInfo::Coin, 4, 0, {}, 1, 0, After::HiddenTillMove, false},
      {ItemInfo::Balls, -1, 10, {}, 0, 0, After::Gone, false},
      {ItemInfo::Hole_In, -1, 0, {}, 0, 0, After::Stays, true},
      {ItemInfo::Hole_Out, -1, 0, {}, 0, 0, After::Stays, true},
      {ItemInfo::Money, 15, 0, {}, 0, 7, After::Gone, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    OpenStageFile(StageLayout(kAroundTheItem));
    Items& item = PlaceItem(c.kind);
    Row(kItemCell.first).getCoin = 7;  // the turn the row was filled in an endless game
    const engine::Vec2 at = item.node()->position();
    const std::map<Cell, int> before = Hits();
    const int coins = data().GetCoin(), score = data().CurrentScore(), balls = volley().plusBallCnt;
    BallMove& ball = FlyingBallAt(at);
    const engine::Vec2 velocity = ball.rd->velocity();
    audio.ClearPlays();

    item.OnTriggerEnter2D(ball.cc2D);

    EXPECT_EQ(FirstSound(), c.sound < 0 ? "" : GameSounds::EffectName(c.sound));
    EXPECT_EQ(volley().plusBallCnt - balls, c.balls);
    // Bricks: each one on the laser's lines loses one hit; those of one hit break and score.
    std::map<Cell, int> expected = before;
    int broken = 0;
    for (Cell cell : c.lasered) {
      expected[cell] -= 1;
      if (expected[cell] == 0) ++broken;
    }
    EXPECT_EQ(Hits(), expected);
    for (Cell cell : c.lasered) EXPECT_EQ(BrickAt(cell).Shown(), expected[cell] > 0);
    EXPECT_EQ(data().CurrentScore() - score, broken == 2 ? 10 + 20 : 0);
    if (!c.lasered.empty()) {
      // The line flashes over the item, and goes out of view a moment later.
      engine::Node* flash = GameContents::instance->item[static_cast<size_t>(3 * (static_cast<int>(c.kind) - 1))];
      EXPECT_LT((flash->position() - at).Magnitude(), 0.01f);
    }
    // Coins, paid and stored, and shown; the shooting money.
    EXPECT_EQ(data().GetCoin() - coins, c.coins);
    EXPECT_EQ(store.GetInt("Money"), data().GetCoin());
    for (engine::Label* label : ui().coinLabelList) EXPECT_EQ(label->text(), UIManager::CoinText(data().GetCoin()));
    EXPECT_EQ(volley().money, c.money);
    // The ball: thrown off upwards by the bouncer, out of the paired hole by a hole, else untouched.
    if (c.kind == ItemInfo::PingPong) {
      const engine::Vec2 v = ball.rd->velocity();
      EXPECT_NEAR(v.Magnitude(), volley().force, 1);
      EXPECT_GE(v.y, std::cos(60.5f * 3.14159265f / 180) * volley().force);
      EXPECT_EQ(ball.ball_Pos_, at);
    } else {
      EXPECT_EQ(ball.rd->velocity(), velocity);
    }
    const engine::Vec2 expectedBallAt = c.kind == ItemInfo::Hole_In ? ItemAt(kHoleOutCell).node()->position() : at;
    EXPECT_LT((ball.node()->position() - expectedBallAt).Magnitude(), 0.01f);
    // The item itself.
    const int slot = kItemCell.second;
    BrickCount& row = Row(kItemCell.first);
    EXPECT_EQ(item.node()->activeSelf(), c.after == After::Stays);
    EXPECT_EQ(row.itemInt[static_cast<size_t>(slot)], c.after == After::Gone ? -1 : static_cast<int>(c.kind));
    EXPECT_EQ(row.Undo_item[static_cast<size_t>(slot)], static_cast<int>(c.kind)) << "the snapshot is the turn's start";
    // At the next advance taken items leave their slot, and the new snapshot no longer holds them.
    ball.StopBall(true);
    board().SetUpCount(false);
    const int left = c.keptByMove ? static_cast<int>(c.kind) : -1;
    EXPECT_EQ(row.itemInt[static_cast<size_t>(slot)], left);
    EXPECT_EQ(row.Undo_item[static_cast<size_t>(slot)], left);
    EXPECT_EQ(item.node()->activeSelf(), c.keptByMove);
    RunFor(0.1);
    if (!c.lasered.empty()) {
      for (engine::Node* effect : GameContents::instance->item) {
        EXPECT_EQ(effect->localPosition(), GameContents::kAway);
      }
    }
  }
}

// Ten balls through one laser fire it ten times, each flash on the kind's next object of three; the
// laser leaves at the advance.
TEST_F(FieldItemsTest, ALaserFiresForEveryBallUntilTheNextAdvance) {
  OpenStageFile(StageLayout({"12 . . . . . . . .", "H . . . . . . . 12", ". . . . . . . . ."}));
  Items& laser = ItemAt({1, 0});
  ASSERT_EQ(laser.itemType, static_cast<int>(ItemInfo::Width));
  // A ball at rest at the launch point stands for each ball: frames run between the passes.
  BallMove& ball = *volley().ballList.front();
  GameContents& pool = *GameContents::instance;
  const std::vector<int> objects{0, 1, 2, 0, 1, 2, 0, 1, 2, 0};
  for (size_t i = 0; i < objects.size(); ++i) {
    laser.OnTriggerEnter2D(ball.cc2D);
    for (int o = 0; o < 3; ++o) {
      const bool shown = pool.item[static_cast<size_t>(o)]->localPosition() != GameContents::kAway;
      EXPECT_EQ(shown, o == objects[i]) << "pass " << i << ", object " << o;
    }
    RunFor(0.1);
  }
  EXPECT_EQ(BrickAt({1, 8}).hitCnt, 2);
  EXPECT_EQ(BrickAt({0, 0}).hitCnt, 12) << "a horizontal laser keeps to its row";
  EXPECT_TRUE(laser.node()->activeSelf());
  board().SetUpCount(false);
  EXPECT_EQ(laser.itemType, -1);
  EXPECT_FALSE(laser.node()->activeSelf());
}

// In the shooting mode a laser deals the cannon's attack, and each brick it breaks pays its money and
// a flat score.
TEST_F(FieldItemsTest, AShootingLaserDealsTheCannonsAttack) {
  OpenStageFile(StageLayout({". . . . . . . . .", "H 5 2 . . . . . ."}));
  data().SetCurGameMode(GameMode::SHOOTING);
  volley().attack = 3;
  const int score = data().CurrentScore();
  ItemAt({1, 0}).OnTriggerEnter2D(volley().ballList.front()->cc2D);
  EXPECT_EQ(BrickAt({1, 1}).hitCnt, 2);
  EXPECT_EQ(BrickAt({1, 2}).hitCnt, 0);
  EXPECT_FALSE(BrickAt({1, 2}).Shown());
  EXPECT_EQ(volley().money, 2) << "the broken brick's hits when it came";
  EXPECT_EQ(data().CurrentScore() - score, board().scores_);
}

// The bouncer's angle is a draw of the game's seeded source: a replay with the same seed throws the
// ball the same ways, always within 60 degrees of straight up.
TEST_F(FieldItemsTest, ABouncerThrowsFromTheSeededSource) {
  OpenStageFile(StageLayout({"3 . . . . . . . .", "B . . . . . . . ."}));
  Items& bouncer = ItemAt({1, 0});
  BallMove& ball = FlyingBallAt(bouncer.node()->position());
  auto throws = [&] {
    engine::Random::Seed(42);
    std::vector<engine::Vec2> out;
    for (int i = 0; i < 40; ++i) {
      bouncer.OnTriggerEnter2D(ball.cc2D);
      out.push_back(ball.rd->velocity());
    }
    return out;
  };
  const std::vector<engine::Vec2> first = throws();
  EXPECT_EQ(throws(), first);
  float lowest = 90, highest = -90;
  for (engine::Vec2 v : first) {
    const float degrees = std::atan2(v.x, v.y) * 180 / 3.14159265f;
    lowest = std::min(lowest, degrees);
    highest = std::max(highest, degrees);
    EXPECT_NEAR(v.Magnitude(), volley().force, 1);
  }
  EXPECT_GE(lowest, -60.5f);
  EXPECT_LE(highest, 60.5f);
  EXPECT_GT(highest - lowest, 40) << "the throws spread";
}

// A hole in and a hole out in one column, the out below: a ball fired straight up goes in, comes
// out below and flies straight back into the hole in. It is not sent round again until it has
// turned, so it flies on to the brick above instead of going round between the holes.
TEST_F(FieldItemsTest, HolesNeverPassABallBackAndForth) {
  OpenStageFile(
      StageLayout({"3 3 3 3 3 3 3 3 3", ". . . . I . . . .", ". . . . . . . . .", ". . . . O . . . ."}, {}, 1));
  const BrickManager& holes = board();
  ASSERT_EQ(holes.holeList.size(), 2u);
  Items& in = *holes.holeList[0];
  Items& out = *holes.holeList[1];
  EXPECT_EQ(in.holeTarget, &out);
  EXPECT_EQ(out.holeTarget, &in);

  // Passed by hand: in, out at the pair; straight back in, it stays; once it has turned, in again.
  BallMove& ball = FlyingBallAt(in.node()->position());
  in.OnTriggerEnter2D(ball.cc2D);
  EXPECT_EQ(ball.node()->position(), out.node()->position());
  ball.node()->SetPosition(in.node()->position());
  in.OnTriggerEnter2D(ball.cc2D);
  EXPECT_EQ(ball.node()->position(), in.node()->position());
  ball.SetMove(30, volley().force);
  in.OnTriggerEnter2D(ball.cc2D);
  EXPECT_EQ(ball.node()->position(), out.node()->position());
  ball.StopBall(true);
  RunFor(0.5);

  // Flown: the straight flight reaches the top row in well under a second.
  Fire({0, 400});
  ASSERT_TRUE(volley().isPlayGame);
  EXPECT_TRUE(RunUntil([&] { return BrickAt({0, 4}).hitCnt == 2; }, 1)) << "the ball went round between the holes";
  EXPECT_TRUE(VolleyEnded(20));
  // Holes are never used up.
  EXPECT_EQ(in.itemType, static_cast<int>(ItemInfo::Hole_In));
  EXPECT_TRUE(out.node()->activeSelf());
}

// Holes as stage files may place them: two entries at the start (the first sends to the second, the
// second back to the first) and a hole entering later in an extra line, which joins the field's holes
// without a pair and moves no ball. A hole reaching the floor takes every hole of the field away, and
// only holes: an item that a hole's slot holds now stays.
TEST_F(FieldItemsTest, HolesOfEveryCountAndHolesEnteringLater) {
  OpenStageFile(StageLayout({"3 3 3 3 3 3 3 3 3", ". I . . . . . I .", ". . . . . . . . ."},
                            {". . . . . . . . .", ". . . . O . . . ."}, 1));
  ASSERT_EQ(board().holeList.size(), 2u);
  Items& first = *board().holeList[0];
  Items& second = *board().holeList[1];
  BallMove& ball = FlyingBallAt(first.node()->position());
  first.OnTriggerEnter2D(ball.cc2D);
  EXPECT_EQ(ball.node()->position(), second.node()->position());
  ball.SetMove(30, volley().force);
  second.OnTriggerEnter2D(ball.cc2D);
  EXPECT_EQ(ball.node()->position(), first.node()->position());
  ball.StopBall(true);
  RunFor(0.5);
  for (int advance = 0; advance < 2; ++advance) {
    board().SetUpCount(false);
    RunFor(0.5);
  }
  ASSERT_EQ(board().holeList.size(), 3u);
  Items& late = *board().holeList[2];
  EXPECT_EQ(late.itemType, static_cast<int>(ItemInfo::Hole_Out));
  EXPECT_EQ(late.holeTarget, nullptr);
  const engine::Vec2 at = late.node()->position();
  BallMove& again = FlyingBallAt(at);
  late.OnTriggerEnter2D(again.cc2D);
  EXPECT_EQ(again.node()->position(), at) << "no pair: not moved";
  again.StopBall(true);
  // The first hole's slot takes a coin instead; a hole on the floor takes the holes, not the coin.
  first.SetItemType(static_cast<int>(ItemInfo::Coin));
  board().DeleteHoleItem();
  EXPECT_TRUE(first.node()->activeSelf());
  EXPECT_FALSE(second.node()->activeSelf());
  EXPECT_FALSE(late.node()->activeSelf());
}

// The undo puts the turn's taken items back as they were at its start: a stage's coin is a coin
// again (not an endless game's gem), shown and untaken, and a laser is ready to fire again.
TEST_F(FieldItemsTest, AnUndoBringsTakenItemsBackAsTheyWere) {
  OpenStageFile(StageLayout({"3 . . . . . . . .", "$ H . . . . . . ."}));
  Items& coin = ItemAt({1, 0});
  Items& laser = ItemAt({1, 1});
  ASSERT_EQ(coin.sprite_->spriteName, "Sprite_Coin");
  BallMove& ball = *volley().ballList.front();
  coin.OnTriggerEnter2D(ball.cc2D);
  laser.OnTriggerEnter2D(ball.cc2D);
  ASSERT_FALSE(coin.node()->activeSelf());
  ASSERT_TRUE(laser.isFalse);
  Row(1).UndoBrickCount();
  for (Items* item : {&coin, &laser}) {
    EXPECT_TRUE(item->node()->activeSelf());
    EXPECT_FALSE(item->isFalse);
  }
  EXPECT_EQ(coin.itemType, static_cast<int>(ItemInfo::Coin));
  EXPECT_EQ(Row(1).itemInt[0], static_cast<int>(ItemInfo::Coin));
  EXPECT_EQ(coin.sprite_->spriteName, "Sprite_Coin");
  // Not taken any more, they stay at the advance.
  board().SetUpCount(false);
  EXPECT_EQ(Row(1).itemInt[0], static_cast<int>(ItemInfo::Coin));
  EXPECT_EQ(Row(1).itemInt[1], static_cast<int>(ItemInfo::Width));
}

// In the endless game a taken item leaves the stored row at the next move, so a restored game does
// not bring it back.
TEST_F(FieldItemsTest, ATakenEndlessItemLeavesTheStoredRowAtTheNextMove) {
  Start(GameMode::CLASSIC);
  RunFor(0.5);  // the first row comes in
  BrickCount* row = nullptr;
  Items* item = nullptr;
  for (BrickCount* r : board().bundleList) {
    for (Items* i : r->items_) {
      if (i->itemType == static_cast<int>(ItemInfo::Ball)) row = r, item = i;
    }
  }
  ASSERT_NE(item, nullptr);
  const auto slot = static_cast<size_t>(item->idx_);
  ASSERT_EQ(data().GetSaveItems(row->brick_idx_).at(slot), 0);
  BallMove& ball = FlyingBallAt(item->node()->position());
  item->OnTriggerEnter2D(ball.cc2D);
  EXPECT_EQ(volley().plusBallCnt, 1);
  ball.StopBall(true);
  board().SetUpCount(false);
  EXPECT_EQ(data().GetSaveItems(row->brick_idx_).at(slot), -1);
}

// Stages holding every kind of stage item, played by the bot to their end: no ball leaves the
// field, no volley is stuck, and the coins and lasers have paid and hit on the way.
TEST_F(FieldItemsTest, StagesWithEveryItemPlayToTheirEnd) {
  const std::vector<MapDataList> stages = {
      StageLayout({"4 4 4 4 4 4 4 4 4", "H 3 . V . 3 . C X", "3 . B . + . $ . 3", ". 5 . 5 . 5 . 5 ."},
                  {"4 . H . 4 . V . 4", ". C 3 . X . 3 B .", "$ 3 . 3 + 3 . 3 $"}, 6),
      StageLayout({"3 3 3 3 3 3 3 3 3", ". I . . 3 . . . .", "3 . . . . . . O 3", ". 4 . $ . + . 4 ."},
                  {"5 . 5 . B . 5 . 5", ". X . 4 . 4 . H ."}, 6),
  };
  for (size_t i = 0; i < 2 * stages.size(); ++i) {
    SCOPED_TRACE(i);
    const MapDataList& stage = stages[i % stages.size()];
    ASSERT_EQ(stage.Check(), "");
    engine::Random::Seed(i + 2);  // the bot's aims
    OpenStageFile(stage);
    const int coins = data().GetCoin();
    engine::Scene& lasting = world.LastingScene();
    engine::Node* node = lasting.CreateNode("AutoPlayer");
    auto* bot = node->AddComponent<AutoPlayer>(0, 1);
    ASSERT_TRUE(RunUntil([&] { return bot->Done(); }, 1200, 1.0 / 30));
    EXPECT_EQ(bot->games.size(), 1u) << bot->Summary().dump();
    EXPECT_EQ(bot->escaped, 0);
    EXPECT_FALSE(bot->stuck);
    EXPECT_GT(data().GetCoin(), coins) << "no coin was taken";
    lasting.Destroy(node);
    RunFor(0.1);
  }
}

}  // namespace
