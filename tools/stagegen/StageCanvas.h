#pragma once
#include <vector>

#include "core/BlockColors.h"
#include "core/BlockTypes.h"
#include "data/MapDataList.h"

// A stage drawn as one tall picture before it is cut into the file's lines: row 0 is the last line to
// enter the field, the rows from `startRow` on are the lines on the field at the start (the last of
// them the empty room above the floor). So a shape can run from the lines that enter later into the
// ones at the start, and reads the same way up as the player will see it arrive.
class StageCanvas {
 public:
  StageCanvas(int width, int laterLines, int startLines);

  int Width() const { return width_; }
  int Rows() const { return static_cast<int>(cells_.size()) / width_; }
  int StartRow() const { return startRow_; }
  bool Inside(int row, int slot) const { return row >= 0 && row < Rows() && slot >= 0 && slot < width_; }
  bool InStart(int row) const { return row >= startRow_ && row < Rows(); }

  // Outside the canvas a cell reads as blank.
  const BlockShow& At(int row, int slot) const;
  BlockTypes Kind(int row, int slot) const { return static_cast<BlockTypes>(At(row, slot).type_); }
  bool IsFree(int row, int slot) const;   // blank, and not kept free for a boss
  bool IsBrick(int row, int slot) const;  // a plain or triangle brick with hits
  // Something solid stands there: a brick, a special block or a block of several cells.
  bool IsSolid(int row, int slot) const;

  void Put(int row, int slot, const BlockShow& cell);
  void Brick(int row, int slot, int hits, int colour, BlockTypes kind = BlockTypes::Normal);
  void Item(int row, int slot, BlockTypes kind);
  void Clear(int row, int slot) { Put(row, slot, BlockShow{0, 0, static_cast<int>(BlockColorType::none), 0, 0}); }
  // A boss's area: left as it is, and nothing more may be placed there.
  void Reserve(int row, int slot);

  // A block of several cells with its owner (top-left) at (row, slot) fits when every cell of its
  // span lies in the lines at the start and holds a plain brick or nothing.
  bool FitsBlock(BlockTypes kind, int row, int slot) const;
  void PutBlock(BlockTypes kind, int row, int slot, int hits, int colour);
  // The row already holds a fixed block or a spinning bumper (a line takes one at most).
  bool HasMover(int row) const;

  // The file's lists: the start lines as myBlockDatas, the rows above them as AddBlockDatas, the
  // nearest to the field first.
  void WriteTo(MapDataList& map) const;

 private:
  int width_;
  int startRow_;
  std::vector<BlockShow> cells_;
  std::vector<char> reserved_;
};
