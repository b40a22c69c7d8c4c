/*
 * Holds the stage as one flat array of cells, row after row, with a parallel array of reserved
 * flags. Reads outside the grid give a shared blank cell, so callers can probe neighbours without
 * bounds checks. Writes all go through Put, which silently drops those that fall outside or on a
 * reserved cell. WriteTo finally cuts the array at the start row into the map's two lists.
 */
#include "tools/stagegen/StageCanvas.h"

namespace {

const BlockShow blank{0, 0, static_cast<int>(BlockColorType::none), 0, 0};

int KindOf(BlockTypes kind) { return static_cast<int>(kind); }

}  // namespace

// The flags take their size from cells_, so cells_ must stay declared before reserved_ in the
// class.
StageCanvas::StageCanvas(int width, int laterLines, int startLines)
    : width_(width),
      startRow_(laterLines),
      cells_(static_cast<size_t>(width * (laterLines + startLines)), blank),
      reserved_(cells_.size(), 0) {}

const BlockShow& StageCanvas::At(int row, int slot) const {
  if (!Inside(row, slot)) return blank;
  return cells_[static_cast<size_t>(row * width_ + slot)];
}

bool StageCanvas::IsFree(int row, int slot) const {
  return Inside(row, slot) && At(row, slot).type_ == KindOf(BlockTypes::Blank) &&
         !reserved_[static_cast<size_t>(row * width_ + slot)];
}

bool StageCanvas::IsBrick(int row, int slot) const {
  const BlockShow& c = At(row, slot);
  const BlockTypes kind = static_cast<BlockTypes>(c.type_);
  return c.health > 0 && (kind == BlockTypes::Normal || IsTriangle(kind));
}

bool StageCanvas::IsSolid(int row, int slot) const {
  const BlockShow& c = At(row, slot);
  const BlockTypes kind = static_cast<BlockTypes>(c.type_);
  // Tested before health, because PutBlock leaves every cell but the owner at zero hits.
  if (BlockSpan(kind)) return true;
  return c.health > 0 && kind != BlockTypes::TriBounce && !IsItem(kind);
}

void StageCanvas::Put(int row, int slot, const BlockShow& cell) {
  if (!Inside(row, slot) || reserved_[static_cast<size_t>(row * width_ + slot)]) return;
  cells_[static_cast<size_t>(row * width_ + slot)] = cell;
}

void StageCanvas::Brick(int row, int slot, int hits, int colour, BlockTypes kind) {
  Put(row, slot, BlockShow{0, KindOf(kind), colour, hits < 1 ? 1 : hits, 0});
}

void StageCanvas::Item(int row, int slot, BlockTypes kind) {
  Put(row, slot, BlockShow{0, KindOf(kind), static_cast<int>(BlockColorType::none), 0, 0});
}

void StageCanvas::Reserve(int row, int slot) {
  if (!Inside(row, slot)) return;
  reserved_[static_cast<size_t>(row * width_ + slot)] = 1;
}

bool StageCanvas::FitsBlock(BlockTypes kind, int row, int slot) const {
  auto span = BlockSpan(kind);
  if (!span) return false;
  for (int dy = 0; dy < span->second; ++dy) {
    for (int dx = 0; dx < span->first; ++dx) {
      const int r = row + dy, s = slot + dx;
      if (!InStart(r) || !Inside(r, s)) return false;
      // A triangle brick fails here although IsBrick accepts it, so blocks must be placed before
      // slopes are cut.
      if (!IsFree(r, s) && !(At(r, s).type_ == KindOf(BlockTypes::Normal) && At(r, s).health > 0)) return false;
    }
  }
  return true;
}

void StageCanvas::PutBlock(BlockTypes kind, int row, int slot, int hits, int colour) {
  auto span = BlockSpan(kind);
  if (!span) return;
  for (int dy = 0; dy < span->second; ++dy) {
    for (int dx = 0; dx < span->first; ++dx) {
      // Only the top-left cell carries the hits: a two by two span with 12 hits stores 12, 0, 0,
      // 0.
      Put(row + dy, slot + dx, BlockShow{0, KindOf(kind), colour, dx == 0 && dy == 0 ? (hits < 1 ? 1 : hits) : 0, 0});
    }
  }
}

bool StageCanvas::HasMover(int row) const {
  for (int s = 0; s < width_; ++s) {
    if (Kind(row, s) == BlockTypes::Fixed || Kind(row, s) == BlockTypes::TriBounce) return true;
  }
  return false;
}

void StageCanvas::WriteTo(MapDataList& map) const {
  map.myBlockDatas.assign(cells_.begin() + static_cast<long>(startRow_ * width_), cells_.end());
  map.AddBlockDatas.clear();
  // Walks upwards from the start lines: with startRow_ 3, rows 2, 1 and 0 are appended in that
  // order, each still left to right.
  for (int row = startRow_ - 1; row >= 0; --row) {
    const auto line = cells_.begin() + static_cast<long>(row * width_);
    map.AddBlockDatas.insert(map.AddBlockDatas.end(), line, line + width_);
  }
}
