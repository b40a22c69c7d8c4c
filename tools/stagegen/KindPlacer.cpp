#include "tools/stagegen/KindPlacer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

// How far up and down a column or a diagonal is worth counting: about one field's height.
constexpr int reach = 8;

enum class Pattern { Line, Column, Cross, Diagonals, Box, Ring };

// The solid cells a blast or laser of `pattern` from (row, slot) would reach, its own cell left out.
int SolidIn(const StageCanvas& c, int row, int slot, Pattern pattern) {
  int n = 0;
  auto count = [&](int r, int s) {
    if ((r != row || s != slot) && c.IsSolid(r, s)) ++n;
  };
  switch (pattern) {
    case Pattern::Line:
      for (int s = 0; s < c.Width(); ++s) count(row, s);
      break;
    case Pattern::Column:
      for (int r = row - reach; r <= row + reach; ++r) count(r, slot);
      break;
    case Pattern::Cross:
      for (int s = 0; s < c.Width(); ++s) count(row, s);
      for (int r = row - reach; r <= row + reach; ++r)
        if (r != row) count(r, slot);
      break;
    case Pattern::Diagonals:
      for (int dr = -reach; dr <= reach; ++dr) {
        if (dr == 0) continue;
        count(row + dr, slot - std::abs(dr));
        count(row + dr, slot + std::abs(dr));
      }
      break;
    case Pattern::Box:
    case Pattern::Ring:
      for (int r = row - 1; r <= row + 1; ++r)
        for (int s = slot - 1; s <= slot + 1; ++s) count(r, s);
      break;
  }
  return n;
}

// Whether the ball can reach the cell from a side: off the board counts as a wall.
bool Open(const StageCanvas& c, int row, int slot) { return c.Inside(row, slot) && !c.IsSolid(row, slot); }

// Solid cells above, below, left and right; the board's side walls count.
int Walls(const StageCanvas& c, int row, int slot) {
  int n = 0;
  for (auto [dr, ds] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}}) {
    const int r = row + dr, s = slot + ds;
    if (s < 0 || s >= c.Width() || c.IsSolid(r, s)) ++n;
  }
  return n;
}

bool IsNormal(const StageCanvas& c, int row, int slot) {
  return c.Kind(row, slot) == BlockTypes::Normal && c.At(row, slot).health > 0;
}

int Cells(BlockTypes kind) {
  auto span = BlockSpan(kind);
  return span ? span->first * span->second : 1;
}

// How many of a block's cells hold a brick now.
int BricksUnder(const StageCanvas& c, BlockTypes kind, int row, int slot) {
  auto span = BlockSpan(kind);
  int n = 0;
  for (int dy = 0; dy < span->second; ++dy)
    for (int dx = 0; dx < span->first; ++dx) n += c.IsBrick(row + dy, slot + dx) ? 1 : 0;
  return n;
}

template <size_t N>
BlockTypes Pick(const std::array<BlockTypes, N>& kinds, StageRng& rng) {
  return kinds[static_cast<size_t>(rng.Range(0, static_cast<int>(N) - 1))];
}

}  // namespace

KindPlacer::Spot KindPlacer::Best(const StageCanvas& canvas, const std::function<bool(int, int)>& allowed,
                                  const std::function<double(int, int)>& score) {
  Spot best;
  for (int row = 0; row < canvas.Rows(); ++row) {
    for (int slot = 0; slot < canvas.Width(); ++slot) {
      if (!allowed(row, slot)) continue;
      const double s = score(row, slot) + rng_.Unit();
      if (s > best.score) best = Spot{row, slot, s};
    }
  }
  return best;
}

void KindPlacer::PlaceAll(StageCanvas& canvas) {
  if (rng_.Chance(d_.blockChance)) Blocks(canvas);
  if (rng_.Chance(d_.dynamiteChance)) Dynamite(canvas);
  if (rng_.Chance(d_.sliderChance)) Sliders(canvas);
  if (rng_.Chance(d_.steelChance)) Steel(canvas);
  if (rng_.Chance(d_.speakerChance)) Speakers(canvas);
  if (rng_.Chance(d_.bombChance)) Bombs(canvas);
  Triangles(canvas);
  if (rng_.Chance(d_.holeChance)) Holes(canvas);
  if (rng_.Chance(d_.laserChance)) Lasers(canvas);
  if (rng_.Chance(d_.bumperChance)) Bumpers(canvas);
  Items(canvas);
}

void KindPlacer::Blocks(StageCanvas& canvas) {
  // The core of a shape: where the block would cover the most bricks. The small ones come most
  // often, the 4x4 seldom.
  static constexpr std::array kinds{BlockTypes::blockS,         BlockTypes::blockS,         BlockTypes::blockM,
                                    BlockTypes::blockRetangle1, BlockTypes::blockRetangle2, BlockTypes::blockRetangle1,
                                    BlockTypes::blockRetangle2, BlockTypes::blockL};
  const int count = d_.number == StageDifficulty::firstBlock ? 2 : d_.width > 9 ? rng_.Range(1, 2) : 1;
  for (int i = 0; i < count; ++i) {
    const BlockTypes kind = Pick(kinds, rng_);
    Spot spot = Best(
        canvas, [&](int r, int s) { return canvas.FitsBlock(kind, r, s); },
        [&](int r, int s) { return 2.0 * BricksUnder(canvas, kind, r, s) - Cells(kind); });
    if (!spot.found()) continue;
    // One hit count for all its cells, and every cell a ball touches takes from it.
    canvas.PutBlock(kind, spot.row, spot.slot, designer_.Hits(1 + 0.25 * (Cells(kind) - 1)), theme_.wall);
  }
}

void KindPlacer::Dynamite(StageCanvas& canvas) {
  // In the thick of the field, where its blast takes the most with it; hard to break.
  const int middle = canvas.Width() / 2 - 1;
  Spot spot = Best(
      canvas, [&](int r, int s) { return canvas.FitsBlock(BlockTypes::BombAll, r, s); },
      [&](int r, int s) {
        return SolidIn(canvas, r, s, Pattern::Ring) + SolidIn(canvas, r + 1, s + 1, Pattern::Ring) -
               std::abs(s - middle);
      });
  if (spot.found()) canvas.PutBlock(BlockTypes::BombAll, spot.row, spot.slot, designer_.Hits(2.5), theme_.wall);
}

void KindPlacer::Sliders(StageCanvas& canvas) {
  // Across a gap between bricks: the block slides over the way through and back.
  static constexpr std::array kinds{BlockTypes::slideBlock_1, BlockTypes::slideBlock_2, BlockTypes::slideBlock_3,
                                    BlockTypes::slideBlock_4};
  const BlockTypes kind = Pick(kinds, rng_);
  auto span = BlockSpan(kind);
  Spot spot = Best(
      canvas, [&](int r, int s) { return canvas.FitsBlock(kind, r, s); },
      [&](int r, int s) {
        // Free cells under it and solid ones around it.
        int around = 0;
        for (int dy = -1; dy <= span->second; ++dy)
          for (int dx = -1; dx <= span->first; ++dx) around += canvas.IsSolid(r + dy, s + dx) ? 1 : 0;
        return 3.0 * (Cells(kind) - BricksUnder(canvas, kind, r, s)) + around;
      });
  if (spot.found()) canvas.PutBlock(kind, spot.row, spot.slot, designer_.Hits(1.5), theme_.wall);
}

void KindPlacer::Steel(StageCanvas& canvas) {
  // A steel post beside a gate, in the lines at the start.
  const int count = d_.width > 9 ? 2 : 1;
  for (int i = 0; i < count; ++i) {
    Spot spot = Best(
        canvas, [&](int r, int s) { return canvas.InStart(r) && IsNormal(canvas, r, s) && !canvas.HasMover(r); },
        [&](int r, int s) {
          return (Open(canvas, r, s - 1) ? 2.0 : 0.0) + (Open(canvas, r, s + 1) ? 2.0 : 0.0) - r * 0.1;
        });
    if (spot.found()) canvas.Brick(spot.row, spot.slot, designer_.Hits(1.5), theme_.wall, BlockTypes::Fixed);
  }
}

void KindPlacer::Speakers(StageCanvas& canvas) {
  // In a crowd: every neighbour it shakes is a brick.
  Spot spot = Best(
      canvas, [&](int r, int s) { return IsNormal(canvas, r, s); },
      [&](int r, int s) { return SolidIn(canvas, r, s, Pattern::Ring) + (canvas.InStart(r) ? 2.0 : 0.0); });
  if (spot.found()) {
    const BlockShow cell = canvas.At(spot.row, spot.slot);
    canvas.Brick(spot.row, spot.slot, cell.health, cell.colorType, BlockTypes::Speaker);
  }
}

void KindPlacer::Bombs(StageCanvas& canvas) {
  static constexpr std::array kinds{BlockTypes::BombNormal_Hor, BlockTypes::BombNormal_Ver, BlockTypes::BombNormal_XCro,
                                    BlockTypes::BombNormal_Cro, BlockTypes::BombNormal_Box};
  auto pattern = [](BlockTypes kind) {
    switch (kind) {
      case BlockTypes::BombNormal_Hor:
        return Pattern::Line;
      case BlockTypes::BombNormal_Ver:
        return Pattern::Column;
      case BlockTypes::BombNormal_XCro:
        return Pattern::Diagonals;
      case BlockTypes::BombNormal_Cro:
        return Pattern::Cross;
      default:
        return Pattern::Box;
    }
  };
  // The first where its blast pays most; often a second inside the first one's blast, so they chain.
  const BlockTypes first = Pick(kinds, rng_);
  Spot spot = Best(
      canvas, [&](int r, int s) { return IsNormal(canvas, r, s); },
      [&](int r, int s) { return SolidIn(canvas, r, s, pattern(first)) + (canvas.InStart(r) ? 1.0 : 0.0); });
  if (!spot.found()) return;
  canvas.Brick(spot.row, spot.slot, canvas.At(spot.row, spot.slot).health, canvas.At(spot.row, spot.slot).colorType,
               first);
  if (!(d_.number == StageDifficulty::firstBomb || rng_.Chance(0.5 + 0.3 * d_.climb))) return;
  const BlockTypes second = Pick(kinds, rng_);
  const Spot origin = spot;
  Spot chained = Best(
      canvas,
      [&](int r, int s) {
        if (!IsNormal(canvas, r, s)) return false;
        // Inside the first bomb's blast.
        switch (pattern(first)) {
          case Pattern::Line:
            return r == origin.row;
          case Pattern::Column:
            return s == origin.slot && std::abs(r - origin.row) <= reach;
          case Pattern::Cross:
            return r == origin.row || (s == origin.slot && std::abs(r - origin.row) <= reach);
          case Pattern::Diagonals:
            return std::abs(r - origin.row) == std::abs(s - origin.slot) && std::abs(r - origin.row) <= reach;
          default:
            return std::abs(r - origin.row) <= 1 && std::abs(s - origin.slot) <= 1;
        }
      },
      [&](int r, int s) { return SolidIn(canvas, r, s, pattern(second)); });
  if (chained.found()) {
    const BlockShow cell = canvas.At(chained.row, chained.slot);
    canvas.Brick(chained.row, chained.slot, cell.health, cell.colorType, second);
  }
}

void KindPlacer::Triangles(StageCanvas& canvas) {
  // Corners of shapes become slopes: a brick open above and to one side loses that corner. The two
  // halves of a line are decided together, so a symmetric shape stays symmetric.
  const int w = canvas.Width();
  auto slope = [&](int r, int s) {
    if (!IsNormal(canvas, r, s)) return BlockTypes::Blank;
    const bool up = Open(canvas, r - 1, s), down = Open(canvas, r + 1, s);
    const bool left = Open(canvas, r, s - 1), right = Open(canvas, r, s + 1);
    if (up && right) return BlockTypes::Triangle1;
    if (up && left) return BlockTypes::Triangle2;
    if (down && left) return BlockTypes::Triangle3;
    if (down && right) return BlockTypes::Triangle4;
    return BlockTypes::Blank;
  };
  std::vector<std::pair<std::pair<int, int>, BlockTypes>> changes;
  for (int r = 0; r < canvas.Rows(); ++r) {
    for (int s = 0; s < (w + 1) / 2; ++s) {
      if (!rng_.Chance(d_.triangleShare)) continue;
      for (int slot : {s, w - 1 - s}) {
        if (BlockTypes kind = slope(r, slot); kind != BlockTypes::Blank) changes.push_back({{r, slot}, kind});
      }
    }
  }
  for (const auto& [at, kind] : changes) {
    const BlockShow cell = canvas.At(at.first, at.second);
    canvas.Brick(at.first, at.second, cell.health, cell.colorType, kind);
  }
}

void KindPlacer::Holes(StageCanvas& canvas) {
  // The way in lies in the room in front of the shapes; the way out in the back line, where the ball
  // comes out behind everything.
  const int front = std::min(LastShapeRow(canvas) + 1, canvas.Rows() - 1);
  Spot in = Best(
      canvas, [&](int r, int s) { return r == front && canvas.IsFree(r, s); },
      [&](int, int s) { return -std::abs(s - canvas.Width() / 2) * 0.5; });
  if (!in.found()) return;
  const int back = canvas.StartRow();
  auto allowedOut = [&](int r, int s) { return r == back && canvas.IsFree(r, s); };
  auto behind = [&](int r, int s) { return static_cast<double>(SolidIn(canvas, r, s, Pattern::Ring)); };
  Spot out = Best(canvas, allowedOut, behind);
  if (!out.found()) {
    // A full back line gives up one brick for the way out.
    out = Best(
        canvas, [&](int r, int s) { return r == back && IsNormal(canvas, r, s); }, behind);
    if (!out.found()) return;
    canvas.Clear(out.row, out.slot);
  }
  canvas.Item(in.row, in.slot, BlockTypes::Hole_In);
  canvas.Item(out.row, out.slot, BlockTypes::Hole_Out);
}

void KindPlacer::Lasers(StageCanvas& canvas) {
  static constexpr std::array kinds{BlockTypes::Laser_Ver, BlockTypes::Laser_Hor, BlockTypes::Laser_XCro,
                                    BlockTypes::Laser_Cro};
  const int count = d_.number == StageDifficulty::firstLaser || rng_.Chance(0.3) ? 2 : 1;
  for (int i = 0; i < count; ++i) {
    const BlockTypes kind = Pick(kinds, rng_);
    const Pattern pattern = kind == BlockTypes::Laser_Ver   ? Pattern::Column
                            : kind == BlockTypes::Laser_Hor ? Pattern::Line
                            : kind == BlockTypes::Laser_Cro ? Pattern::Cross
                                                            : Pattern::Diagonals;
    Spot spot = Best(
        canvas, [&](int r, int s) { return r <= LastShapeRow(canvas) && canvas.IsFree(r, s); },
        [&](int r, int s) { return static_cast<double>(SolidIn(canvas, r, s, pattern)); });
    if (spot.found()) canvas.Item(spot.row, spot.slot, kind);
  }
}

void KindPlacer::Bumpers(StageCanvas& canvas) {
  // A spinning bumper in the room in front of the shapes, under their thickest part, where it
  // throws balls back up into them.
  const int front = std::min(LastShapeRow(canvas) + 1, canvas.Rows() - 1);
  Spot spot = Best(
      canvas, [&](int r, int s) { return r == front && canvas.IsFree(r, s) && !canvas.HasMover(r); },
      [&](int r, int s) { return SolidIn(canvas, r, s, Pattern::Column) - std::abs(s - canvas.Width() / 2) * 0.2; });
  if (spot.found()) canvas.Item(spot.row, spot.slot, BlockTypes::TriBounce);
  Spot bounce = Best(
      canvas, [&](int r, int s) { return r <= LastShapeRow(canvas) && canvas.IsFree(r, s); },
      [&](int r, int s) { return static_cast<double>(Walls(canvas, r, s)); });
  if (bounce.found()) canvas.Item(bounce.row, bounce.slot, BlockTypes::Bounce);
}

void KindPlacer::Items(StageCanvas& canvas) {
  // Extra balls in pockets, where only a good aim reaches them; coins anywhere.
  const int rows = LastShapeRow(canvas) + 1;
  int balls = 0;
  for (int r = 0; r < rows; ++r) balls += rng_.Chance(d_.addBallChance) ? 1 : 0;
  if (d_.number == StageDifficulty::firstExtraBall) balls = std::max(balls, 1);
  for (int i = 0; i < balls; ++i) {
    Spot spot = Best(
        canvas, [&](int r, int s) { return r < rows && canvas.IsFree(r, s); },
        [&](int r, int s) {
          // Spread over the lines: a line of extra balls would be a gift, not a reward.
          int inLine = 0;
          for (int x = 0; x < canvas.Width(); ++x) inLine += canvas.Kind(r, x) == BlockTypes::AddBall ? 1 : 0;
          return Walls(canvas, r, s) * 1.5 + (canvas.IsSolid(r + 1, s) ? 2.0 : 0.0) - 4.0 * inLine;
        });
    if (spot.found()) canvas.Item(spot.row, spot.slot, BlockTypes::AddBall);
  }
  for (int r = 0; r < rows; ++r) {
    if (!rng_.Chance(d_.coinChance)) continue;
    Spot spot = Best(
        canvas, [&](int row, int s) { return row == r && canvas.IsFree(row, s); }, [](int, int) { return 0.0; });
    if (spot.found()) canvas.Item(spot.row, spot.slot, BlockTypes::Coin);
  }
}
