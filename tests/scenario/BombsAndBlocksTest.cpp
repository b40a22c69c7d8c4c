// The special blocks of a stage field: what each bomb breaks on every board width, at the edges and
// in the middle, chains of bombs that end with each bomb gone off once, the undo after a chain, and
// the speaker that shakes its neighbours.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/scene/Node.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenPosition.h"
#include "play/field/BoosterEffects.h"
#include "play/field/Brick.h"
#include "play/field/BrickCount.h"
#include "play/field/GameContents.h"
#include "play/field/Items.h"
#include "services/GameSounds.h"
#include "tests/helpers/FieldWatch.h"
#include "tests/helpers/GameHarness.h"
#include "tests/helpers/StageLayout.h"

namespace {

using Cell = std::pair<int, int>;  // line on screen from the top, slot

// `lines` lines of `width` slots, every one `fill`, with `at` put in place.
std::vector<std::string> Grid(int width, int lines, const std::string& fill,
                              const std::map<Cell, std::string>& at = {}) {
  std::vector<std::string> out;
  for (int l = 0; l < lines; ++l) {
    std::string line;
    for (int s = 0; s < width; ++s) {
      auto it = at.find({l, s});
      line += (s ? " " : "") + (it == at.end() ? fill : it->second);
    }
    out.push_back(line);
  }
  return out;
}

class BombsAndBlocksTest : public ::testing::Test, public GameHarness {
 protected:
  void SetUp() override { KeepLobbyEmpty(); }

  // Opens a stage of `start` lines and one extra line, and advances once: the extra line enters at
  // the top, above row 0 by index, so that the field's lines on screen wrap around the ring.
  void OpenAdvanced(const std::vector<std::string>& start, const std::string& extra) {
    OpenStageFile(StageLayout(start, {extra}));
    board().SetUpCount(false);
    RunFor(0.5);
    ASSERT_EQ(Line(0).countNum, 0);
    ASSERT_EQ(Line(1).countNum, 1);
  }
  // The row on screen line l (0 the top) after OpenAdvanced: the entered row, then rows 0, 1, ...
  BrickCount& Line(int l) {
    const int n = board().Rows();
    return *board().bundleList[static_cast<size_t>((l - 1 + n) % n)];
  }
  Brick& At(Cell c) { return *Line(c.first).SlotBrick(c.second); }
  // The hit count of every cell on screen, by line.
  std::map<Cell, int> Hits(int lines) {
    std::map<Cell, int> hits;
    for (int l = 0; l < lines; ++l) {
      for (int s = 0; s < Line(l).Slots(); ++s) hits[{l, s}] = Line(l).brickInt[static_cast<size_t>(s)];
    }
    return hits;
  }
  // The score of `broken` bricks broken one after another in a turn.
  int ScoreOf(int broken) const { return board().scores_ * broken * (broken + 1) / 2; }

  // Row r's slot s by index.
  Brick& Slot(int r, int s) const { return *board().bundleList[static_cast<size_t>(r)]->SlotBrick(s); }
  int Record(int r, int s) const {
    return board().bundleList[static_cast<size_t>(r)]->brickInt[static_cast<size_t>(s)];
  }
  // The block of w x h cells whose owner stands in row r, slot s stands whole: every cell joined to
  // the owner and recording its count, only the owner's label and body shown, its body over them all.
  void ExpectWhole(int r, int s, int w, int h, int hits, const std::string& what) {
    SCOPED_TRACE(what);
    Brick& owner = Slot(r, s);
    ASSERT_EQ(owner.myOriginBrick, &owner);
    EXPECT_EQ(owner.hitCnt, hits);
    EXPECT_EQ(owner.label_->text(), std::to_string(hits));
    EXPECT_TRUE(owner.Shown() && owner.label_->enabled());
    EXPECT_EQ(owner.mySubBricks.size(), static_cast<size_t>(w * h));
    int labels = 0;
    for (int dy = 0; dy < h; ++dy) {
      for (int dx = 0; dx < w; ++dx) {
        const int row = (r + dy) % board().Rows();
        Brick& cell = Slot(row, s + dx);
        EXPECT_EQ(cell.myOriginBrick, &owner) << dy << "," << dx;
        EXPECT_EQ(cell.types_, owner.types_);
        EXPECT_EQ(Record(row, s + dx), hits) << dy << "," << dx;
        labels += cell.label_->enabled() ? 1 : 0;
        if (&cell != &owner) {
          EXPECT_FALSE(cell.sprites_[0]->node()->activeSelf());
        }
      }
    }
    EXPECT_EQ(labels, 1) << "one number";
  }
  // Takes the undo snapshot the advance takes at the start of a turn.
  void SnapshotTurn() {
    for (BrickCount* row : board().bundleList) row->SaveUndo();
    board().undoScore = data().CurrentScore();
  }
  void UndoTurn() {
    for (BrickCount* row : board().bundleList) row->UndoBrickCount();
    board().UpScore(true);
  }
  std::vector<std::vector<int>> Records() const {
    std::vector<std::vector<int>> all;
    for (const BrickCount* row : board().bundleList) all.push_back(row->brickInt);
    return all;
  }
  // Checks every step that the rows' records match the labels shown.
  FieldWatch& Watch() {
    engine::Node* node = world.ActiveScene()->CreateNode("Watch");
    return *node->AddComponent<FieldWatch>();
  }
};

// Each bomb kind, on each board width, in the top-left and bottom-right corners, in the middle and
// under the line that wrapped round the ring,
// among bricks of 9 hits: its blast breaks exactly its cells and nothing outside the board, each one
// scored once, and its effect shows over it.
TEST_F(BombsAndBlocksTest, EachBombBreaksItsCellsOnEveryBoard) {
  struct Kind {
    char letter;
    int effect;
    // Whether a cell `dl` lines and `ds` slots away from the bomb is reached.
    bool (*reaches)(int dl, int ds);
  };
  const std::vector<Kind> kinds = {
      {'h', GameContents::kBombHor, [](int dl, int) { return dl == 0; }},
      {'v', GameContents::kBombVer, [](int, int ds) { return ds == 0; }},
      {'c', GameContents::kBombCross, [](int dl, int ds) { return dl == 0 || ds == 0; }},
      {'x', GameContents::kBombXCross, [](int dl, int ds) { return std::abs(dl) == std::abs(ds); }},
      {'q', GameContents::kBombBox, [](int dl, int ds) { return std::abs(dl) <= 1 && std::abs(ds) <= 1; }},
  };
  constexpr int kLines = 7;  // six start lines and the extra one
  for (int width : MapDataList::boardWidths) {
    for (const Kind& kind : kinds) {
      // Line 1 is row 0 by index: the line above it is the ring's last row.
      for (Cell bomb : {Cell{0, 0}, Cell{kLines - 1, width - 1}, Cell{3, width / 2}, Cell{1, 1}}) {
        SCOPED_TRACE(std::to_string(width) + " slots, bomb " + kind.letter + " at line " + std::to_string(bomb.first) +
                     " slot " + std::to_string(bomb.second));
        std::vector<std::string> lines = Grid(width, kLines, "9", {{bomb, std::string(1, kind.letter) + "1"}});
        const std::string extra = lines.front();
        lines.erase(lines.begin());
        OpenAdvanced(lines, extra);
        const int score = data().CurrentScore();
        std::map<Cell, int> expected = Hits(kLines);
        int broken = 0;
        for (auto& [cell, hits] : expected) {
          const int dl = cell.first - bomb.first, ds = cell.second - bomb.second;
          if (kind.reaches(dl, ds)) hits = 0, ++broken;
        }

        At(bomb).OnLaser(1);

        EXPECT_EQ(Hits(kLines), expected);
        for (auto& [cell, hits] : expected) EXPECT_EQ(At(cell).Shown(), hits > 0);
        EXPECT_EQ(data().CurrentScore() - score, ScoreOf(broken)) << "every broken brick scores once";
        // Rows that have not entered yet hold nothing.
        for (int l = kLines; l < board().Rows(); ++l) {
          for (int h : Line(l).brickInt) EXPECT_EQ(h, 0);
        }
        // The blast shows over the bomb on the kind's first object.
        const engine::Node* flash = GameContents::instance->item[static_cast<size_t>(3 * kind.effect)];
        EXPECT_LT((flash->position() - At(bomb).node()->position()).Magnitude(), 0.01f);
      }
    }
  }
}

// With every row of the ring on the field, the bottom row's neighbour by index is the top row: a 3x3
// bomb at the bottom reaches the line above it and not the top line.
TEST_F(BombsAndBlocksTest, TheBottomRowsSquareDoesNotWrapToTheTop) {
  std::vector<std::string> lines = Grid(9, 8, "9", {{{7, 4}, "q1"}});
  OpenStageFile(StageLayout(lines, Grid(9, 2, "9")));
  board().SetUpCount(false);
  board().SetUpCount(false);
  const BrickCount& bottom = *board().bundleList[7];
  const BrickCount& top = *board().bundleList[8];
  ASSERT_EQ(top.countNum, 0);
  ASSERT_EQ(bottom.countNum, board().Rows() - 1);
  board().bundleList[7]->SlotBrick(4)->OnLaser(1);
  EXPECT_EQ(board().bundleList[6]->brickInt[3], 0);
  EXPECT_EQ(bottom.brickInt[5], 0);
  for (int h : top.brickInt) EXPECT_EQ(h, 9);
}

// A full board of bombs of every kind on the widest board: breaking one clears the field, each bomb
// going off once (each scores once; a bomb going off twice would break nothing more, but a bomb
// going off inside another would run the chain as deep as the field is big).
TEST_F(BombsAndBlocksTest, AChainOfEveryBombOnAFullBoardEndsWithTheFieldCleared) {
  const std::string letters = "hvcxq";
  constexpr int kWidth = 21;
  std::map<Cell, std::string> bombs;
  for (int l = 0; l < kWidth; ++l) {
    for (int s = 0; s < kWidth; ++s) bombs[{l, s}] = std::string(1, letters[(l * 7 + s * 3) % 5]) + "3";
  }
  std::vector<std::string> lines = Grid(kWidth, kWidth, "", bombs);
  const std::string extra = lines.front();
  lines.erase(lines.begin());
  OpenAdvanced(lines, extra);
  const int score = data().CurrentScore();

  At({10, 10}).OnLaser(3);

  EXPECT_EQ(data().CurrentScore() - score, ScoreOf(kWidth * kWidth));
  for (auto& [cell, hits] : Hits(kWidth)) EXPECT_EQ(hits, 0) << cell.first << "," << cell.second;
  EXPECT_TRUE(board().isClear);
}

// A row bomb breaks a column bomb at its row's end, whose column breaks a 3x3 bomb at the bottom:
// each goes off after the one before, and bricks outside all three blasts stand.
TEST_F(BombsAndBlocksTest, BombsBrokenByABombGoOffInTurn) {
  const std::vector<std::string> lines = Grid(9, 6, "5", {{{0, 2}, "h1"}, {{0, 8}, "v4"}, {{5, 8}, "q4"}});
  OpenStageFile(StageLayout(lines));
  BrickCount& top = *board().bundleList[0];
  top.SlotBrick(2)->OnLaser(1);
  for (int r = 0; r < 6; ++r) {
    const BrickCount& row = *board().bundleList[static_cast<size_t>(r)];
    for (int s = 0; s < 9; ++s) {
      const bool reached = r == 0 || s == 8 || (r >= 4 && s >= 7);
      EXPECT_EQ(row.brickInt[static_cast<size_t>(s)], reached ? 0 : 5) << r << "," << s;
    }
  }
  // 9 in the row, 5 more down the column, 2 more in the square.
  EXPECT_EQ(data().CurrentScore(), ScoreOf(9 + 5 + 2));
}

// A brick a ball has just broken waits a moment before it leaves the field; a blast reaching it then
// takes it off without scoring it a second time.
TEST_F(BombsAndBlocksTest, ABrickBrokenByABallScoresOnceWhenABlastFollows) {
  OpenStageFile(StageLayout({"1 3 3 . . . . . .", ". . . . . . . . ."}));
  BrickCount& row = *board().bundleList[0];
  row.SlotBrick(0)->SetCollider(volley().ballList.front()->node());
  ASSERT_EQ(row.brickInt[0], 1) << "still on the field";
  board().SpecialBlock(BlockTypes::BombNormal_Hor, 0, 4, std::nullopt);
  EXPECT_EQ(data().CurrentScore(), ScoreOf(3));
  EXPECT_FALSE(row.SlotBrick(0)->Shown());
  RunFor(0.1);
  EXPECT_EQ(data().CurrentScore(), ScoreOf(3));
}

// The undo after a chain: every brick, bomb and taken item of the turn's start back as it was, the
// score of the snapshot, and the bombs ready to go off again.
TEST_F(BombsAndBlocksTest, AnUndoAfterAChainBringsBackBricksItemsAndScore) {
  OpenStageFile(StageLayout({"3 3 h1 3 3 3 3 3 v2", "$ . . . 2 . . . 3", ". 4 4 4 4 4 4 4 q1"}));
  BrickCount& top = *board().bundleList[0];
  BrickCount& coinRow = *board().bundleList[1];
  Items& coin = *coinRow.SlotItem(0);
  // The snapshot of the turn's start, as the advance takes it.
  for (BrickCount* row : board().bundleList) row->SaveUndo();
  const int score = data().CurrentScore();
  board().undoScore = score;
  std::vector<std::vector<int>> before;
  for (BrickCount* row : board().bundleList) before.push_back(row->brickInt);
  coin.OnTriggerEnter2D(volley().ballList.front()->cc2D);
  top.SlotBrick(2)->OnLaser(1);
  ASSERT_GT(data().CurrentScore(), score);
  ASSERT_EQ(board().bundleList[2]->brickInt[7], 0) << "the chain reached the square";

  for (BrickCount* row : board().bundleList) row->UndoBrickCount();
  board().UpScore(true);

  for (size_t r = 0; r < board().bundleList.size(); ++r) EXPECT_EQ(board().bundleList[r]->brickInt, before[r]);
  EXPECT_EQ(data().CurrentScore(), score);
  Brick& bomb = *top.SlotBrick(2);
  EXPECT_TRUE(bomb.Shown());
  EXPECT_EQ(bomb.types_, BlockTypes::BombNormal_Hor);
  EXPECT_EQ(bomb.sprites_[0]->spriteName, "Sprite_Bomb_Hor");
  EXPECT_TRUE(coin.node()->activeSelf());
  EXPECT_EQ(coinRow.itemInt[0], static_cast<int>(ItemInfo::Coin));
  bomb.OnLaser(1);
  EXPECT_EQ(top.brickInt[0], 0) << "the restored bomb goes off again";
  EXPECT_EQ(board().bundleList[2]->brickInt[7], 0);
}

// The speaker: a ball's hit shakes its eight neighbours (one hit each, only those on the board) with
// its sound and wave, then takes its own hit; a laser crossing it shakes them too; a speaker next to
// a speaker shakes it back once, and a bomb it breaks goes off.
TEST_F(BombsAndBlocksTest, ASpeakerShakesItsNeighbours) {
  OpenStageFile(StageLayout({"s5 3 3 . . . . 3 3", "3 3 3 . . . . 3 s5", ". . . . . . . 3 3", ". . s4 s4 . . . . .",
                             ". . . h1 . . . . .", "2 2 2 2 2 2 2 2 2"}));
  auto hits = [&](int r, int s) {
    return board().bundleList[static_cast<size_t>(r)]->brickInt[static_cast<size_t>(s)];
  };
  auto brick = [&](int r, int s) -> Brick& { return *board().bundleList[static_cast<size_t>(r)]->SlotBrick(s); };
  const int ballHit = volley().ballHit;

  // In the top-left corner: three neighbours.
  audio.ClearPlays();
  brick(0, 0).SetCollider(volley().ballList.front()->node());
  EXPECT_EQ(hits(0, 1), 2);
  EXPECT_EQ(hits(1, 0), 2);
  EXPECT_EQ(hits(1, 1), 2);
  EXPECT_EQ(hits(0, 0), 5 - ballHit);
  ASSERT_FALSE(audio.Plays().empty());
  EXPECT_EQ(audio.Plays().front().clip, GameSounds::EffectName(11));
  const engine::Node* wave = GameContents::instance->item[static_cast<size_t>(3 * GameContents::kSpeaker)];
  EXPECT_LT((wave->position() - brick(0, 0).node()->position()).Magnitude(), 0.01f);

  // On the right edge, shaken by a laser: five neighbours.
  brick(1, 8).OnLaser(1);
  EXPECT_EQ(hits(1, 8), 4);
  for (Cell c : {Cell{0, 7}, Cell{0, 8}, Cell{1, 7}, Cell{2, 7}, Cell{2, 8}}) EXPECT_EQ(hits(c.first, c.second), 2);

  // Two speakers side by side: each shakes the other once; the row bomb under them goes off.
  brick(3, 2).SetCollider(volley().ballList.front()->node());
  EXPECT_EQ(hits(3, 2), 4 - 1 - ballHit) << "shaken back once by its neighbour, then the ball's hit";
  EXPECT_EQ(hits(3, 3), 4 - 1);
  EXPECT_EQ(hits(4, 3), 0);
  for (int s = 0; s < 9; ++s) EXPECT_EQ(hits(5, s), 2) << "a row bomb keeps to its row";
}

// A 2x2 block: one count over its four cells, a ball's hit anywhere on it taking one hit, a laser
// through its top row two (the owner's own and one passed on), through its bottom row one, and a bomb
// reaching any of its cells taking the whole block, which leaves four single empty cells.
TEST_F(BombsAndBlocksTest, ABlockOfFourCellsIsOneBlock) {
  OpenStageFile(StageLayout({"S9 S 3 3 3 3 3 3 3", "S S 3 . . . . . .", ". . . . . . . . ."}));
  BrickCount& top = *board().bundleList[0];
  BrickCount& bottom = *board().bundleList[1];
  Brick& owner = *top.SlotBrick(0);
  auto counts = [&] {
    return std::vector<int>{top.brickInt[0], top.brickInt[1], bottom.brickInt[0], bottom.brickInt[1]};
  };
  EXPECT_EQ(counts(), (std::vector<int>{9, 9, 9, 9}));
  EXPECT_EQ(owner.brickCollider->size(), (engine::Vec2{148, 148}));
  EXPECT_EQ(owner.mySubBricks.size(), 4u);
  for (Brick* cell : {top.SlotBrick(1), bottom.SlotBrick(0), bottom.SlotBrick(1)}) {
    EXPECT_EQ(cell->myOriginBrick, &owner);
    EXPECT_FALSE(cell->sprites_[0]->node()->activeSelf());
  }

  owner.SetCollider(volley().ballList.front()->node());
  EXPECT_EQ(counts(), (std::vector<int>{8, 8, 8, 8}));
  EXPECT_EQ(owner.label_->text(), "8");
  board().Laser(ItemInfo::Width, 0, 5);
  EXPECT_EQ(owner.hitCnt, 6) << "the top row crosses the owner and one more cell";
  board().Laser(ItemInfo::Width, 1, 5);
  EXPECT_EQ(owner.hitCnt, 5) << "the bottom row's two cells pass one hit";
  EXPECT_EQ(counts(), (std::vector<int>{5, 5, 5, 5}));

  const int score = data().CurrentScore();
  const int m = board().scoreMutiple;
  board().SpecialBlock(BlockTypes::BombNormal_Hor, 1, 5, std::nullopt);
  EXPECT_EQ(counts(), (std::vector<int>{0, 0, 0, 0}));
  EXPECT_EQ(data().CurrentScore() - score, board().scores_ * ((m + 1) + (m + 2))) << "one cell and the brick";
  EXPECT_FALSE(owner.Shown());
  EXPECT_EQ(owner.types_, BlockTypes::Blank);
  EXPECT_EQ(owner.brickCollider->size(), (engine::Vec2{74, 74}));
  EXPECT_TRUE(owner.mySubBricks.empty());
  EXPECT_EQ(top.brickInt[2], 2) << "the laser's hit";
}

// A ball flown straight up the middle column, which only the 2x2 block's further cells cover, bounces
// off the block: the owner's body reaches over them.
TEST_F(BombsAndBlocksTest, ABallBouncesOffABlockThroughItsFurtherCells) {
  OpenStageFile(StageLayout({". . . S9 S . . . .", ". . . S S . . . .", ". . . . . . . . ."}, {}, 1));
  Brick& owner = *board().bundleList[0]->SlotBrick(3);
  Fire({0, 400});
  ASSERT_TRUE(VolleyEnded(20));
  EXPECT_LT(owner.hitCnt, 9);
  EXPECT_EQ(board().bundleList[1]->brickInt[4], owner.hitCnt);
}

// A sliding block 2 wide moves its owner back and forth across its two cells, 74 units in 2 s; a
// bomb on the owner's own cell leaves it standing, one on its other cell takes the whole block, and
// the owner is back in its own cell.
TEST_F(BombsAndBlocksTest, ASlidingBlockMovesAcrossItsCells) {
  OpenStageFile(StageLayout({"3 Y5 Y 3 . . . . .", ". . . . . . . . ."}));
  BrickCount& row = *board().bundleList[0];
  Brick& owner = *row.SlotBrick(1);
  const engine::Vec2 home = row.SlotBrick(0)->node()->localPosition() + engine::Vec2{74, 0};
  EXPECT_EQ(row.brickInt[2], 5);
  EXPECT_EQ(row.SlotBrick(2)->myOriginBrick, &owner);
  // Over a whole lap (there and back, 4 s) it reaches both ends and moves no more than a step a frame.
  float lowest = 1e9f, highest = -1e9f, x = owner.node()->localPosition().x;
  for (int f = 0; f < 4.2 * 60; ++f) {
    RunFor(kFrame);
    const engine::Vec2 at = owner.node()->localPosition();
    EXPECT_EQ(at.y, home.y);
    EXPECT_LT(std::abs(at.x - x), 2) << "smoothly";
    x = at.x;
    lowest = std::min(lowest, x);
    highest = std::max(highest, x);
  }
  EXPECT_NEAR(lowest, home.x, 1);
  EXPECT_NEAR(highest, home.x + 74, 1);

  board().SpecialBlock(BlockTypes::BombNormal_Ver, 0, 1, std::nullopt);
  EXPECT_TRUE(owner.Shown());
  EXPECT_EQ(owner.hitCnt, 5);
  board().SpecialBlock(BlockTypes::BombNormal_Ver, 0, 2, std::nullopt);
  EXPECT_FALSE(owner.Shown());
  EXPECT_EQ(row.brickInt, (std::vector<int>{3, 0, 0, 3, 0, 0, 0, 0, 0}));
  EXPECT_EQ(owner.node()->localPosition(), home);
}

// Two dynamite blocks in flight: breaking one sets both off at once; a second later (real time) the
// whole field is bombed, every brick scoring, with the field-wide blast and its sound; a second after
// they went off each block is one empty cell again under a shock wave, and the turn ends without the
// field stepping down.
TEST_F(BombsAndBlocksTest, TheDynamiteBlowsUpTheWholeField) {
  OpenStageFile(
      StageLayout({"D3 d 3 3 3 3 3 D2 d", "d d 3 h1 3 3 3 d d", "50 50 50 50 50 50 50 50 50"}, {"4 . . . . . . . ."}));
  BrickCount& top = *board().bundleList[0];
  BrickCount& second = *board().bundleList[1];
  Brick& first = *top.SlotBrick(0);
  Brick& other = *top.SlotBrick(7);
  // Laid out: the owner's body over its four cells, its count recorded in each, the other cells hidden.
  EXPECT_EQ(first.sprites_[0]->Size(), (engine::Vec2{148, 148}));
  EXPECT_EQ(first.tweenA[0]->node()->GetComponent<engine::Sprite>()->Size(), (engine::Vec2{148, 148}))
      << "its glow lies on its body";
  EXPECT_EQ(first.label_->node()->localPosition(), (engine::Vec2{37, -37}));
  EXPECT_EQ(first.mySubBricks.size(), 4u);
  EXPECT_EQ(second.brickInt[1], 3);
  EXPECT_EQ(second.SlotBrick(1)->myOriginBrick, &first);
  EXPECT_FALSE(second.SlotBrick(1)->sprites_[0]->node()->activeSelf());
  EXPECT_EQ(board().allBombBrickList.size(), 2u);

  audio.ClearPlays();
  const std::vector<engine::Vec2> centres{first.sprites_[0]->node()->position(), other.sprites_[0]->node()->position()};
  first.OnLaser(3);
  EXPECT_TRUE(board().isAllBomb);
  for (int s : {0, 1, 7, 8}) {
    EXPECT_EQ(top.brickInt[static_cast<size_t>(s)], 0) << s;
    EXPECT_EQ(second.brickInt[static_cast<size_t>(s)], 0) << s;
  }
  EXPECT_EQ(other.label_->text(), "0");
  EXPECT_EQ(top.brickInt[2], 3) << "the field goes a second later";
  EXPECT_EQ(data().CurrentScore(), ScoreOf(1));

  RunFor(0.9);
  EXPECT_EQ(top.brickInt[2], 3);
  RunFor(0.15);
  for (int r = 0; r < 3; ++r) {
    for (int h : board().bundleList[static_cast<size_t>(r)]->brickInt) EXPECT_EQ(h, 0) << r;
  }
  EXPECT_EQ(data().CurrentScore(), ScoreOf(1 + 5 + 5 + 9));
  EXPECT_TRUE(GameContents::instance->item[GameContents::kAllBomb]->activeSelf());
  bool blastSound = false;
  for (const auto& play : audio.Plays()) blastSound = blastSound || play.clip == GameSounds::EffectName(20);
  EXPECT_TRUE(blastSound);

  ASSERT_TRUE(RunUntil([&] { return !ui().thisCamera->ShockWaves().empty(); }, 0.5));
  // One wave over each block.
  const std::vector<engine::ShockWave>& waves = ui().thisCamera->ShockWaves();
  ASSERT_EQ(waves.size(), 2u);
  for (const engine::ShockWave& wave : waves) {
    EXPECT_TRUE((wave.center - centres[0]).Magnitude() < 0.01f || (wave.center - centres[1]).Magnitude() < 0.01f);
  }
  EXPECT_GT((waves[0].center - waves[1].center).Magnitude(), 1);
  EXPECT_TRUE(ui().cameraTP->enabled()) << "the view shakes";
  RunFor(0.1);
  for (Brick* b : {&first, &other}) {
    EXPECT_EQ(b->types_, BlockTypes::Blank);
    EXPECT_FALSE(b->Shown());
    EXPECT_EQ(b->sprites_[0]->Size(), (engine::Vec2{74, 74}));
    EXPECT_EQ(b->brickCollider->size(), (engine::Vec2{74, 74}));
  }
  EXPECT_TRUE(board().allBombBrickList.empty());
}

// The bomb booster breaks a dynamite between volleys: its blast empties the field a second later and
// the next line comes on by itself, with no shot into the empty field.
TEST_F(BombsAndBlocksTest, ADynamiteBrokenBetweenVolleysBringsTheNextLineOnItself) {
  OpenStageFile(
      StageLayout({"D3 d 3 3 3 3 3 3 3", "d d 50 50 50 50 50 50 50"}, {". . . . 4 . . . .", "4 . . . . . . . ."}));
  const int turn = board().brickCount;
  BoosterEffects::instance->BottomBombBtn(false);
  ASSERT_EQ(board().blastsToCome, 1);
  RunFor(1.2);
  EXPECT_EQ(board().brickCount, turn + 1) << "the emptied field stepped down";
  EXPECT_EQ(board().addLineNumber, 1);
  EXPECT_FALSE(board().isClear);
  EXPECT_FALSE(board().isAllBomb);
  EXPECT_FALSE(volley().isPlayGame);
}

// The turn in which the dynamite went off steps down once, for the field its blast emptied, and the
// next one steps down as ever.
TEST_F(BombsAndBlocksTest, TheDynamitesTurnStepsDownOnceForTheFieldItEmptied) {
  OpenStageFile(StageLayout({"D3 d 3 3 3 3 3 3 3", "d d 3 3 3 3 3 3 3", "50 50 50 50 50 50 50 50 50"},
                            {"4 . . . . . . . .", "4 . . . . . . . ."}));
  const int turn = board().brickCount;
  Fire({0, 400});
  ASSERT_TRUE(volley().isPlayGame);
  board().bundleList[0]->SlotBrick(0)->OnLaser(3);
  ASSERT_TRUE(VolleyEnded(10));
  EXPECT_EQ(board().brickCount, turn + 1);
  EXPECT_EQ(board().addLineNumber, 1);
  EXPECT_FALSE(board().isAllBomb);
  RunFor(2.5);
  Fire({0, 400});
  ASSERT_TRUE(VolleyEnded(30));
  EXPECT_EQ(board().brickCount, turn + 2);
  EXPECT_EQ(board().addLineNumber, 2);
}

// A dynamite broken late in a volley, as its last ball comes home or as the player calls the balls
// back: the turn lasts until its blast has gone off (no new volley can start, for the blast's recall
// to cut short), and then ends by itself with no shot: the emptied field brings the next line on, or
// wins a stage with no line left.
TEST_F(BombsAndBlocksTest, ADynamiteBrokenLateEndsItsTurnByItselfAfterTheBlast) {
  struct Case {
    const char* what;
    bool recall;      // the player calls the balls back; else the last ball lands
    bool extraLines;  // a line is still to come
  };
  for (const Case& c : {Case{"the last ball lands", false, true}, Case{"the recall button", true, true},
                        Case{"the last line", false, false}}) {
    SCOPED_TRACE(c.what);
    const std::vector<std::string> start{". . . . . . . . .", "D3 d 3 3 3 3 3 3 3", "d d 3 3 3 3 3 3 3"};
    OpenStageFile(c.extraLines ? StageLayout(start, {". . . . 4 . . . .", ". . . . 4 . . . ."}, 1)
                               : StageLayout(start, {}, 1));
    const int turn = board().brickCount;
    BallMove& ball = *volley().ballList.front();
    const float launchY = ball.node()->position().y;
    Fire({-300, 400});
    ASSERT_TRUE(volley().isPlayGame);
    if (!c.recall) {
      // Once the ball is on its way down to the floor, below every brick.
      ASSERT_TRUE(RunUntil([&] { return ball.rd->velocity().y < 0 && ball.node()->position().y < launchY + 150; }, 20));
    }
    board().bundleList[1]->SlotBrick(0)->OnLaser(3);
    ASSERT_EQ(board().blastsToCome, 1);
    if (c.recall) volley().ResetBall(false);
    RunFor(0.6);
    EXPECT_TRUE(volley().isPlayGame) << "the turn waits for its blast";
    EXPECT_EQ(board().brickCount, turn);
    ASSERT_TRUE(VolleyEnded(3)) << "the turn ends without a shot";
    for (int r = 0; r < 3; ++r) {
      for (int h : board().bundleList[static_cast<size_t>(r)]->brickInt) EXPECT_EQ(h, 0);
    }
    if (!c.extraLines) {
      EXPECT_TRUE(RunUntil([&] { return controller().uiState == UIState::ResultSuc; }, 5));
      continue;
    }
    EXPECT_EQ(board().brickCount, turn + 1) << "the empty field steps down";
    EXPECT_EQ(board().addLineNumber, 1);
    EXPECT_FALSE(board().isClear);
  }
}

}  // namespace

namespace {

// The blocks of several cells and the sliding blocks of three cells, each laid out in the middle of
// the board: one number over all their cells, a laser through any cell of a block costing the block a
// hit, and a bomb on any cell but a slider's owner removing the whole block, scored once.
TEST_F(BombsAndBlocksTest, EveryBlockIsOneBlockThroughEachOfItsCells) {
  struct Kind {
    char letter;
    int w, h;
    bool slides;
  };
  for (const Kind& k : {Kind{'S', 2, 2, false}, Kind{'M', 3, 3, false}, Kind{'L', 4, 4, false}, Kind{'R', 1, 2, false},
                        Kind{'W', 2, 1, false}, Kind{'U', 1, 3, true}, Kind{'Z', 3, 1, true}}) {
    const std::string letter(1, k.letter);
    std::map<Cell, std::string> at;
    for (int dy = 0; dy < k.h; ++dy) {
      for (int dx = 0; dx < k.w; ++dx) at[{1 + dy, 2 + dx}] = letter;
    }
    at[{1, 2}] = letter + "20";
    std::vector<std::string> lines = Grid(9, 6, "3", at);
    lines.push_back(". . . . . . . . .");
    for (int dy = 0; dy < k.h; ++dy) {
      for (int dx = 0; dx < k.w; ++dx) {
        const std::string what = letter + " through cell " + std::to_string(dy) + "," + std::to_string(dx);
        SCOPED_TRACE(what);
        OpenStageFile(StageLayout(lines));
        ExpectWhole(1, 2, k.w, k.h, 20, "laid out");
        Brick& owner = Slot(1, 2);
        const int r = 1 + dy, s = 2 + dx;
        board().bundleList[static_cast<size_t>(r)]->OnLaserLineBrick(s, 1);
        board().Laser(ItemInfo::Width, 6, 0);  // a sweep over an empty line ends the first one
        const bool reaches = !k.slides || (dy == 0 && dx == 0);
        ExpectWhole(1, 2, k.w, k.h, reaches ? 19 : 20, "after the laser");

        const int score = data().CurrentScore();
        const int m = board().scoreMutiple;
        board().bundleList[static_cast<size_t>(r)]->OnBombLineBrick(s)->OnBomb();
        if (k.slides && dy == 0 && dx == 0) {
          ExpectWhole(1, 2, k.w, k.h, reaches ? 19 : 20, "a bomb on the slider's own cell");
          continue;
        }
        EXPECT_EQ(data().CurrentScore() - score, board().scores_ * (m + 1)) << "scored once";
        for (int y = 0; y < k.h; ++y) {
          for (int x = 0; x < k.w; ++x) {
            EXPECT_EQ(Record(1 + y, 2 + x), 0);
            EXPECT_FALSE(Slot(1 + y, 2 + x).Shown());
          }
        }
        EXPECT_EQ(owner.types_, BlockTypes::Blank);
        EXPECT_EQ(Record(1, 1), 3) << "the bricks around stand";
        EXPECT_EQ(Record(1 + k.h, 2), 3);
      }
    }
  }
}

// A sliding block with another block on the cell past its far end and a brick before its own: it
// goes back and forth over its own cells only, never over either neighbour.
TEST_F(BombsAndBlocksTest, ASliderStaysOnItsPathBetweenOtherBlocks) {
  OpenStageFile(StageLayout({"4 Z6 Z Z W5 W . . .", ". . . . . . . . ."}));
  Brick& slider = Slot(0, 1);
  const float home = Slot(0, 0).node()->localPosition().x + BrickManager::kRowHeight;
  const float neighbour = Slot(0, 4).node()->localPosition().x;
  float lowest = 1e9f, highest = -1e9f;
  for (int f = 0; f < 6.5 * 60; ++f) {
    RunFor(kFrame);
    lowest = std::min(lowest, slider.node()->localPosition().x);
    highest = std::max(highest, slider.node()->localPosition().x);
  }
  EXPECT_NEAR(lowest, home, 1);
  EXPECT_NEAR(highest, home + 2 * BrickManager::kRowHeight, 1);
  EXPECT_LE(highest + BrickManager::kRowHeight, neighbour + 0.01f) << "its body never reaches the next block";
  ExpectWhole(0, 1, 3, 1, 6, "the slider");
  ExpectWhole(0, 4, 2, 1, 5, "the block after it");
}

// The undo after a turn that broke a 2x2 block, a sliding block and the dynamite (whose blast then
// cleared the field): each is laid out whole again with its count, one number, taking hits through
// its cells; the records match the labels throughout.
TEST_F(BombsAndBlocksTest, AnUndoLaysBrokenBlocksOutAgain) {
  OpenStageFile(StageLayout({"S5 S Y4 Y D3 d 3 3 3", "S S 3 3 d d 3 3 3", ". . . . . . . . ."}));
  FieldWatch& watch = Watch();
  SnapshotTurn();
  const int score = data().CurrentScore();
  const auto before = Records();
  board().SpecialBlock(BlockTypes::BombNormal_Hor, 0, 8, std::nullopt);
  ASSERT_EQ(Record(1, 0), 0) << "the 2x2 block broke";
  ASSERT_EQ(Record(0, 2), 0) << "the slider broke";
  ASSERT_TRUE(board().isAllBomb);
  RunFor(2);
  ASSERT_EQ(Slot(0, 4).types_, BlockTypes::Blank) << "the dynamite is over";
  board().isAllBomb = false;  // the turn's end

  UndoTurn();

  EXPECT_EQ(Records(), before);
  EXPECT_EQ(data().CurrentScore(), score);
  ExpectWhole(0, 0, 2, 2, 5, "the 2x2 block");
  ExpectWhole(0, 2, 2, 1, 4, "the slider");
  ExpectWhole(0, 4, 2, 2, 3, "the dynamite");
  EXPECT_EQ(Slot(0, 0).sprites_[0]->Size(), (engine::Vec2{148, 148}));
  EXPECT_TRUE(Slot(0, 2).myTP->enabled()) << "slides again";
  EXPECT_EQ(board().allBombBrickList, (std::vector<Brick*>{&Slot(0, 4)}));
  // Hits through further cells reach the owners.
  board().bundleList[1]->OnLaserLineBrick(1, 1);
  EXPECT_EQ(Slot(0, 0).hitCnt, 4);
  EXPECT_EQ(Record(1, 1), 4);
  RunFor(0.1);
  EXPECT_GT(watch.steps, 0);
  EXPECT_EQ(watch.brickMismatches, 0) << watch.firstBreak;
}

// An undo after a turn that only damaged a block and a slider: the counts come back, and the slider
// goes on from where it was instead of starting over.
TEST_F(BombsAndBlocksTest, AnUndoOfDamagedBlocksKeepsThemAsTheyAre) {
  OpenStageFile(StageLayout({"M9 M M T5 . . . . .", "M M M T . . . . .", "M M M . . . . . ."}));
  RunFor(0.7);
  SnapshotTurn();
  const auto before = Records();
  Brick& slider = Slot(0, 3);
  Slot(0, 0).OnLaser(2);
  slider.OnLaser(1);
  ASSERT_TRUE(slider.myTP->enabled());
  const float phase = slider.myTP->factor();

  UndoTurn();

  EXPECT_EQ(Records(), before);
  ExpectWhole(0, 0, 3, 3, 9, "the 3x3 block");
  ExpectWhole(0, 3, 1, 2, 5, "the slider");
  EXPECT_FLOAT_EQ(slider.myTP->factor(), phase);
}

// Blocks in the lines that enter during the game: a 2x2 block and a tall slider whose owners enter a
// line after their lower cells, and a wide block within one line. Each is whole once its owner is on
// the field, and until then its lower cells stand empty.
TEST_F(BombsAndBlocksTest, BlocksInLinesThatEnterLater) {
  OpenStageFile(StageLayout({"3 3 3 3 3 3 3 3 3", ". . . . . . . . ."}, {"S S . T . . . . .", "S7 S . T6 . W4 W . ."}));
  FieldWatch& watch = Watch();
  board().SetUpCount(false);
  RunFor(0.5);
  const int first = board().Rows() - 1;  // the first extra line enters above row 0
  for (int s : {0, 1, 3}) EXPECT_EQ(Record(first, s), 0) << "waiting for its owner";
  board().SetUpCount(false);
  RunFor(0.5);
  const int second = first - 1;
  ExpectWhole(second, 0, 2, 2, 7, "the 2x2 block");
  ExpectWhole(second, 3, 1, 2, 6, "the slider");
  ExpectWhole(second, 5, 2, 1, 4, "the wide block");
  EXPECT_TRUE(board().isEndGame[static_cast<size_t>(first)]);
  // A laser through the lower line reaches the block once, and a bomb there takes it whole.
  board().Laser(ItemInfo::Width, first, 0);
  ExpectWhole(second, 0, 2, 2, 6, "after a laser through its lower cells");
  board().SpecialBlock(BlockTypes::BombNormal_Hor, first, 8, std::nullopt);
  for (int s : {0, 1, 3}) EXPECT_EQ(Record(first, s), 0);
  for (int s : {0, 1, 3}) EXPECT_EQ(Record(second, s), 0);
  EXPECT_EQ(Record(second, 5), 4);
  RunFor(0.1);
  EXPECT_EQ(watch.brickMismatches, 0) << watch.firstBreak;
}

// A fixed block and a spinning bumper keep their height on screen over twenty advances, round the
// ring of rows twice, while the bricks around them step down and new lines enter above; the fixed
// block keeps its hits in whichever row holds it.
TEST_F(BombsAndBlocksTest, FixedBlocksAndBumpersKeepTheirHeightOverManyAdvances) {
  OpenStageFile(StageLayout({". . . . . . . . .", "3 F7 . . . . . . 3", ". . . . P . . . .", "2 . . . . . . . 2"},
                            Grid(9, 20, ".")));
  auto find = [this](BlockTypes kind) -> Brick* {
    Brick* found = nullptr;
    for (BrickCount* row : board().bundleList) {
      for (Brick* b : row->bricks_) {
        if (b->Shown() && b->types_ == kind) {
          EXPECT_EQ(found, nullptr) << "one of each";
          found = b;
        }
      }
    }
    return found;
  };
  const float fixedY = find(BlockTypes::Fixed)->node()->position().y;
  const float bumperY = find(BlockTypes::TriBounce)->node()->position().y;
  Brick& plain = Slot(1, 0);
  const float plainY = plain.node()->position().y;
  ASSERT_LE(board().Rows(), 10) << "twenty advances go round the ring twice";
  for (int advance = 1; advance <= 20; ++advance) {
    SCOPED_TRACE(advance);
    board().SetUpCount(false);
    RunFor(0.5);
    Brick* fixed = find(BlockTypes::Fixed);
    Brick* bumper = find(BlockTypes::TriBounce);
    ASSERT_TRUE(fixed && bumper);
    EXPECT_NEAR(fixed->node()->position().y, fixedY, 0.5f);
    EXPECT_NEAR(bumper->node()->position().y, bumperY, 0.5f);
    EXPECT_EQ(fixed->idx_, 1);
    EXPECT_EQ(bumper->idx_, 4);
    EXPECT_EQ(fixed->hitCnt, 7);
    EXPECT_EQ(fixed->brickCount_->brickInt[1], 7);
    if (advance <= 3) {
      EXPECT_NEAR(plain.node()->position().y, plainY - advance * BrickManager::kRowHeight, 0.5f);
    }
  }
}

// The rows a fixed block moves on from hold nothing any more: when it is the stage's last brick,
// breaking it clears the stage.
TEST_F(BombsAndBlocksTest, AStageWhoseLastBrickIsAMovedFixedBlockClears) {
  OpenStageFile(StageLayout({". . . . . . . . .", ". . F3 . . . . . ."}, Grid(9, 3, ".")));
  for (int advance = 0; advance < 2; ++advance) {
    board().SetUpCount(false);
    RunFor(0.5);
  }
  EXPECT_FALSE(board().isEndGame[1]) << "the row it started in";
  EXPECT_FALSE(board().isEndGame[0]) << "the row it passed through";
  Brick* fixed = nullptr;
  for (BrickCount* row : board().bundleList) {
    if (row->brickInt[2] > 0) fixed = row->SlotBrick(2);
  }
  ASSERT_NE(fixed, nullptr);
  ASSERT_EQ(fixed->types_, BlockTypes::Fixed);
  fixed->OnLaser(3);
  EXPECT_TRUE(board().isClear);
}

// Every kind of block of several cells, and the dynamite, above a fixed block and a bumper: one at
// the start, right above them, and one entering later in the same columns. Over twelve advances the
// fixed block and the bumper keep their height on screen and their hits, while each block goes past
// them as a whole, standing whole all the while, and nothing on the field is lost.
TEST_F(BombsAndBlocksTest, BlocksOfSeveralCellsGoPastFixedBlocksAsAWhole) {
  struct Kind {
    char letter;
    int w, h;
  };
  for (const Kind& k : {Kind{'S', 2, 2}, Kind{'M', 3, 3}, Kind{'L', 4, 4}, Kind{'R', 1, 2}, Kind{'W', 2, 1},
                        Kind{'T', 1, 2}, Kind{'U', 1, 3}, Kind{'Y', 2, 1}, Kind{'Z', 3, 1}, Kind{'D', 2, 2}}) {
    SCOPED_TRACE(std::string(1, k.letter));
    // The block's lines, top first, its owner at slot 1 with 6 hits.
    std::vector<std::string> block;
    for (int dy = 0; dy < k.h; ++dy) {
      std::map<Cell, std::string> at;
      const std::string cell(1, k.letter == 'D' ? 'd' : k.letter);
      for (int dx = 0; dx < k.w; ++dx) at[{0, 1 + dx}] = dy == 0 && dx == 0 ? std::string(1, k.letter) + "6" : cell;
      block.push_back(Grid(9, 1, ".", at)[0]);
    }
    std::vector<std::string> start = block;
    start.push_back(". F7 P . . . . . 3");
    // Lines that enter later: two empty ones, the block (its lowest line first), empty ones after.
    std::vector<std::string> extra = Grid(9, 2, ".");
    extra.insert(extra.end(), block.rbegin(), block.rend());
    const std::vector<std::string> rest = Grid(9, 14 - static_cast<int>(extra.size()), ".");
    extra.insert(extra.end(), rest.begin(), rest.end());
    OpenStageFile(StageLayout(start, extra));
    FieldWatch& watch = Watch();
    auto find = [this](BlockTypes kind, bool owners) {
      std::vector<Brick*> found;
      for (BrickCount* row : board().bundleList) {
        for (Brick* b : row->bricks_) {
          if (b->Shown() && b->types_ == kind && (!owners || b->myOriginBrick == b)) found.push_back(b);
        }
      }
      return found;
    };
    const BlockTypes kind = Slot(0, 1).types_;
    const float fixedY = find(BlockTypes::Fixed, false).at(0)->node()->position().y;
    const float bumperY = find(BlockTypes::TriBounce, false).at(0)->node()->position().y;
    int passed = 0, wasBelow = 0;
    for (int advance = 1; advance <= 12; ++advance) {
      SCOPED_TRACE(advance);
      board().SetUpCount(false);
      RunFor(0.5);
      const std::vector<Brick*> fixed = find(BlockTypes::Fixed, false);
      const std::vector<Brick*> bumper = find(BlockTypes::TriBounce, false);
      ASSERT_EQ(fixed.size(), 1u);
      ASSERT_EQ(bumper.size(), 1u);
      EXPECT_NEAR(fixed[0]->node()->position().y, fixedY, 0.5f);
      EXPECT_NEAR(bumper[0]->node()->position().y, bumperY, 0.5f);
      EXPECT_EQ(fixed[0]->hitCnt, 7);
      EXPECT_EQ(fixed[0]->brickCount_->brickInt[1], 7);
      // Each block on the field (above the floor line) stands whole.
      int below = 0;
      for (Brick* owner : find(kind, true)) {
        const int line = owner->brickCount_->countNum;
        if (line + k.h > 9) continue;
        below += line > fixed[0]->brickCount_->countNum ? 1 : 0;
        EXPECT_EQ(owner->hitCnt, 6);
        EXPECT_EQ(owner->mySubBricks.size(), static_cast<size_t>(k.w * k.h));
        for (Brick* cell : owner->mySubBricks) {
          EXPECT_EQ(cell->myOriginBrick, owner);
          EXPECT_EQ(cell->brickCount_->brickInt[static_cast<size_t>(cell->idx_)], 6);
        }
      }
      passed += below > wasBelow ? 1 : 0;
      wasBelow = below;
    }
    EXPECT_EQ(passed, 2) << "both blocks went past";
    EXPECT_EQ(watch.brickMismatches, 0) << watch.firstBreak;
  }
}

// A fixed block at the top line, under a block entering in the lines after: it has moved up into the
// block's first line when the block's owner enters; it keeps its place, and the block enters whole
// just below it.
TEST_F(BombsAndBlocksTest, ABlockEnteringOverAFixedBlockGoesInJustBelowIt) {
  OpenStageFile(StageLayout({"F6 . . . . . . . .", ". . . . . . . . ."}, {"R . . . . . . . .", "R3 . . . . . . . ."}));
  const float y = Slot(0, 0).node()->position().y;
  const int first = board().Rows() - 1, second = first - 1;
  board().SetUpCount(false);  // the first extra line enters over row 0, and the fixed block moves up into it
  RunFor(0.5);
  ASSERT_EQ(Slot(first, 0).types_, BlockTypes::Fixed);
  board().SetUpCount(false);  // the block's owner enters above it
  RunFor(0.5);
  EXPECT_EQ(Slot(second, 0).types_, BlockTypes::Fixed) << "still at the top";
  EXPECT_EQ(Record(second, 0), 6);
  EXPECT_NEAR(Slot(second, 0).node()->position().y, y, 0.5f);
  ExpectWhole(first, 0, 1, 2, 3, "the block, below it");
}

// A wide block going past a fixed block beside an item: the item goes down to just below the block.
TEST_F(BombsAndBlocksTest, AnItemInAPassingBlocksWayGoesDownBelowIt) {
  OpenStageFile(StageLayout({". . . W6 W . . . .", ". . . F7 + . . . ."}, Grid(9, 3, ".")));
  const float y = Slot(1, 3).node()->position().y;
  board().SetUpCount(false);
  RunFor(0.5);
  EXPECT_EQ(Slot(0, 3).types_, BlockTypes::Fixed);
  EXPECT_NEAR(Slot(0, 3).node()->position().y, y, 0.5f);
  ExpectWhole(1, 3, 2, 1, 6, "gone past");
  EXPECT_EQ(board().bundleList[2]->itemInt[4], static_cast<int>(ItemInfo::Ball));
  EXPECT_EQ(board().bundleList[1]->itemInt[4], -1);
}

// A 2x2 block over a fixed block with bricks where it would land and none of the room above to wait
// in: it goes past as a whole and those bricks change places with it, going up to the cells it left
// (the one under the fixed block above it); nothing is lost.
TEST_F(BombsAndBlocksTest, ABlockWithNoRoomChangesPlacesWithTheBricksBelow) {
  OpenStageFile(StageLayout({". S5 S . . . . . .", ". S S . . . . . .", ". F4 2 . . . . . .", ". 3 . . . . . . ."},
                            {". 7 7 . . . . . ."}));
  const float y = Slot(2, 1).node()->position().y;
  board().SetUpCount(false);  // the extra line enters right above the block: no room to wait
  RunFor(0.5);
  EXPECT_EQ(Slot(1, 1).types_, BlockTypes::Fixed);
  EXPECT_NEAR(Slot(1, 1).node()->position().y, y, 0.5f);
  ExpectWhole(2, 1, 2, 2, 5, "gone past");
  EXPECT_EQ(Record(0, 1), 3) << "the brick under the fixed block, above it now";
  EXPECT_EQ(Record(0, 2), 2);
  EXPECT_EQ(Record(1, 2), 0);
  const int top = board().Rows() - 1;
  EXPECT_EQ(Record(top, 1), 7);
  EXPECT_EQ(Record(top, 2), 7);
}

// A block that cannot go past a fixed block (the cells below it are taken) waits above it, one row
// higher with each advance, until the way is free; the fixed block keeps its height throughout.
TEST_F(BombsAndBlocksTest, ABlockWithNoRoomBelowAFixedBlockWaitsAboveIt) {
  OpenStageFile(StageLayout(
      {". . . . . . . . .", ". S5 S . . . . . .", ". S S . . . . . .", ". F4 . . . . . . .", ". . 3 . . . . . ."},
      Grid(9, 5, ".")));
  Brick& fixed = Slot(3, 1);
  const float y = fixed.node()->position().y;
  board().SetUpCount(false);
  RunFor(0.5);
  // Its lower right cell would land on the 3: it moved up a row instead, and the fixed block with it.
  ExpectWhole(0, 1, 2, 2, 5, "waiting");
  EXPECT_EQ(Slot(2, 1).types_, BlockTypes::Fixed);
  EXPECT_NEAR(Slot(2, 1).node()->position().y, y, 0.5f);
  EXPECT_EQ(Record(4, 2), 3);
  board().SetUpCount(false);
  RunFor(0.5);
  // The 3 has gone on down: the block passes.
  EXPECT_EQ(Slot(1, 1).types_, BlockTypes::Fixed);
  EXPECT_EQ(Record(1, 1), 4);
  EXPECT_NEAR(Slot(1, 1).node()->position().y, y, 0.5f);
  ExpectWhole(2, 1, 2, 2, 5, "gone past");
  EXPECT_EQ(Record(4, 2), 3);
}

// A fixed block wedged in by blocks, with no room above them to wait in: a 3x3 block over it and the
// dynamite beside it where the 3x3 would land; a 2x2 block over it and a tall block beside it; a 2x2
// block over a fixed block over a bumper; one with the bumper a slot to the side below it; and one
// over a wide block reaching a slot beyond the 2x2's columns, which goes up past them whole. Over
// four advances the fixed block keeps its height and hits, every block stands whole, and the hits on
// the field are those that entered it: what is in its way goes past it, and what was where that lands
// goes up whole to the cells it left.
TEST_F(BombsAndBlocksTest, AWedgedFixedBlockKeepsItsHeight) {
  struct Wedge {
    const char* what;
    std::vector<std::string> start;
  };
  const std::vector<Wedge> wedges{
      {"a 3x3 over it, the dynamite beside",
       {". . . M9 M M . . .", ". . . M M M . . .", ". . . M M M . . .", ". . . F7 D5 d . . .", ". . . . d d . . ."}},
      {"a 2x2 over it, a tall block beside",
       {". S5 S . . . . . .", ". S S . . . . . .", ". F7 R4 . . . . . .", ". . R . . . . . ."}},
      {"a 2x2 over it, a bumper under it",
       {". S5 S . . . . . .", ". S S . . . . . .", ". . F7 . . . . . .", ". . P . . . . . ."}},
      {"a 2x2 over it, a bumper under its side",
       {". S5 S . . . . . .", ". S S . . . . . .", ". . F7 3 . . . . .", ". P 2 . . . . . ."}},
      {"a 2x2 over it, a wide block under it and a slot to the side",
       {". . S5 S . . . . .", ". . S S . . . . .", ". . F7 . . . . . .", ". W4 W . . . . . ."}},
  };
  // Every line that enters holds a brick over each of those blocks: none can wait above the fixed block.
  const std::vector<std::string> extra(4, "1 1 1 1 1 1 1 1 1");
  auto hitsIn = [](const std::vector<std::string>& lines) {
    int sum = 0;
    for (const std::string& line : lines) {
      std::istringstream cells(line);
      for (std::string c; cells >> c;) {
        const size_t digit = c.find_first_of("0123456789");
        if (digit != std::string::npos) sum += std::stoi(c.substr(digit));
      }
    }
    return sum;
  };
  for (const Wedge& w : wedges) {
    SCOPED_TRACE(w.what);
    OpenStageFile(StageLayout(w.start, extra));
    FieldWatch& watch = Watch();
    auto shown = [this](auto keep) {
      std::vector<Brick*> found;
      for (BrickCount* row : board().bundleList) {
        for (Brick* b : row->bricks_) {
          if (b->Shown() && keep(*b)) found.push_back(b);
        }
      }
      return found;
    };
    auto fixed = [&shown] { return shown([](const Brick& b) { return b.types_ == BlockTypes::Fixed; }); };
    ASSERT_EQ(fixed().size(), 1u);
    const float y = fixed()[0]->node()->position().y;
    for (int advance = 1; advance <= 4; ++advance) {
      SCOPED_TRACE(advance);
      board().SetUpCount(false);
      RunFor(0.5);
      ASSERT_EQ(fixed().size(), 1u);
      EXPECT_NEAR(fixed()[0]->node()->position().y, y, 0.5f);
      EXPECT_EQ(fixed()[0]->brickCount_->brickInt[static_cast<size_t>(fixed()[0]->idx_)], 7);
      int hits = 0;
      for (Brick* b : shown([](const Brick& b) { return b.hitCnt > 0; })) {
        hits += b->hitCnt;
        if (!BlockSpan(b->types_)) continue;
        const auto [bw, bh] = *BlockSpan(b->types_);
        EXPECT_EQ(b->mySubBricks.size(), static_cast<size_t>(bw * bh)) << "whole";
        for (Brick* cell : b->mySubBricks) EXPECT_EQ(cell->myOriginBrick, b);
      }
      EXPECT_EQ(hits, hitsIn(w.start) + hitsIn({extra.begin(), extra.begin() + advance})) << "nothing lost";
    }
    EXPECT_EQ(watch.brickMismatches, 0) << watch.firstBreak;
  }
}

}  // namespace
