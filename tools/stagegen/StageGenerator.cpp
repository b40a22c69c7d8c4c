/*
 * Turns a layout number into finished map data. The number fixes both a difficulty and its own
 * random stream, and one shared path then draws shapes on a canvas, sets bosses, places the other
 * kinds, writes the canvas to the map and scores the stars. The steps share that one stream, so
 * adding, dropping or moving a draw changes what later steps produce. The map is checked last, and
 * a layout that fails throws instead of being returned.
 */
#include "tools/stagegen/StageGenerator.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "core/BlockColors.h"
#include "core/BlockTypes.h"
#include "core/GameMode.h"
#include "tools/stagegen/ChapterTheme.h"
#include "tools/stagegen/KindPlacer.h"
#include "tools/stagegen/StageDesigner.h"

namespace {

// The two families keep stage 5 and ball layout 5 on different streams under the same seed.
constexpr uint64_t stageFamily = 1;
constexpr uint64_t ballFamily = 2;
constexpr int bossArea = 3;  // a boss figure covers three lines and three slots from its cell
constexpr int bossLine = 1;

int Kind(BlockTypes kind) { return static_cast<int>(kind); }

// Something the balls break for points: a brick or special block with hits, a boss aside.
bool IsBrick(const BlockShow& cell) {
  const BlockTypes kind = static_cast<BlockTypes>(cell.type_);
  return cell.health > 0 && kind != BlockTypes::TriBounce && !IsBoss(kind);
}

// Nearest multiple of step, but never below one step: 44 gives 40, 45 gives 50 and 3 gives 10.
int RoundTo(double value, int step) { return std::max(step, static_cast<int>(std::lround(value / step)) * step); }

}  // namespace

MapDataList StageGenerator::Stage(int number) const {
  StageRng rng(seed, stageFamily, static_cast<uint64_t>(number));
  return Build(StageDifficulty::ForStage(number), rng, number, "Stage/" + std::to_string(number));
}

MapDataList StageGenerator::BallLayout(int number) const {
  StageRng rng(seed, ballFamily, static_cast<uint64_t>(number));
  return Build(StageDifficulty::ForBallLayout(number), rng, number, "Ball/" + std::to_string(number));
}

// The difficulty is taken by value, so scaling its hits here stays local. The file name is the
// calibration key; with no row for it the scale is 1.
MapDataList StageGenerator::Build(StageDifficulty d, StageRng& rng, int number, const std::string& file) const {
  const CalibrationRow* tuning = calibration ? calibration->Find(file) : nullptr;
  const double hitScale = tuning ? tuning->hitScale : 1.0;
  d.baseHit *= hitScale;
  MapDataList map;
  map.curRow = d.width;
  map.curCol = d.lines;
  map.StageIdx = number;
  map.MyGM = static_cast<int>(d.boss ? GameMode::STAGEBOSS : GameMode::STAGE);
  map.BallCount = d.ballCount;

  const ChapterTheme theme = ChapterTheme::ForChapter(d.chapter);
  StageCanvas canvas(d.width, d.addLines, d.lines);
  StageDesigner designer(d, theme, rng);
  designer.DrawShapes(canvas);
  // Needs the map's width set above, and runs before the other kinds are placed so that the boss
  // area is already reserved.
  if (d.boss) PlaceBosses(canvas, map, number, d.ballCount, hitScale, rng);
  KindPlacer(d, theme, designer, rng).PlaceAll(canvas);
  canvas.WriteTo(map);
  ScoreStars(map, d);
  // Replaces the computed scores only when the row has a three-star score; a row of zeros still
  // scales the hits.
  if (tuning && tuning->stars[2] > 0) map.StartArr = tuning->stars;

  if (std::string problem = map.Check(); !problem.empty()) {
    throw std::logic_error("layout " + std::to_string(number) + " is not playable: " + problem);
  }
  return map;
}

void StageGenerator::PlaceBosses(StageCanvas& canvas, MapDataList& map, int number, int balls, double hitScale,
                                 StageRng& rng) {
  const int bossNumber = number / 10 - 1;
  const bool twin = number % 50 == 0;
  map.BossType = static_cast<int>(twin                 ? StageBossType::twin
                                  : number % 100 == 70 ? StageBossType::speed
                                                       : StageBossType::normal);
  map.BossSpeed = map.BossType == static_cast<int>(StageBossType::speed) ? 1.5f : 0.0f;
  // About as many hit points as the balls hit it in a dozen turns, a little more each chapter.
  const double t = (number - 1) / 999.0;
  // Each twin gets 0.6 of the hits, so the pair totals 1.2 times a single boss. With 10 balls on
  // stage 50 at scale 1, that is 73.8, rounded to 70.
  map.BossHPCount = RoundTo(balls * (12 + 6 * t) * (twin ? 0.6 : 1.0) * hitScale, 10);
  const int first = Kind(BlockTypes::bluemon);
  const int figures = Kind(BlockTypes::cookiemon) - first + 1;
  const std::vector<int> slots =
      twin ? std::vector<int>{0, map.curRow - bossArea} : std::vector<int>{(map.curRow - bossArea) / 2};
  const int top = canvas.StartRow() + bossLine;
  for (size_t b = 0; b < slots.size(); ++b) {
    // The first figure follows the stage number alone, since its offset is multiplied by 0, yet it
    // still consumes a draw. The second is shifted by 1 to figures - 1, so it never repeats the
    // first.
    const int kind = first + (bossNumber + static_cast<int>(b) * rng.Range(1, figures - 1)) % figures;
    for (int l = top; l < top + bossArea; ++l) {
      for (int s = slots[b]; s < slots[b] + bossArea; ++s) canvas.Clear(l, s);
    }
    canvas.Put(top, slots[b], {0, kind, static_cast<int>(BlockColorType::none), map.BossHPCount, 0});
    for (int l = top; l < top + bossArea; ++l) {
      for (int s = slots[b]; s < slots[b] + bossArea; ++s) canvas.Reserve(l, s);
    }
  }
}

void StageGenerator::ScoreStars(MapDataList& map, const StageDifficulty& d) {
  int third = 0;
  if (map.MyGM == static_cast<int>(GameMode::STAGEBOSS)) {
    // Only boss hits score in a boss stage, 10 each.
    for (const BlockShow& cell : map.myBlockDatas) {
      if (IsBoss(static_cast<BlockTypes>(cell.type_))) third += 10 * cell.health;
    }
  } else {
    // A brick scores 10 times its place in the turn, so k bricks in one turn score 5k(k+1).
    int bricks = 0;
    for (const auto* list : {&map.myBlockDatas, &map.AddBlockDatas})
      bricks += static_cast<int>(std::count_if(list->begin(), list->end(), IsBrick));
    // Without added lines everything counts as one turn that breaks 70% of the bricks: 30 bricks
    // give 21, then 0.85 * 5 * 21 * 22 = 1963.5, so the stars are 590, 1180 and 1960.
    const int turns = d.addLines == 0 ? 1 : d.addLines + d.filledLines;
    const double perTurn = static_cast<double>(bricks) / turns * (d.addLines == 0 ? 0.7 : 1.0);
    third = RoundTo(0.85 * turns * 5 * perTurn * (perTurn + 1), 10);
  }
  map.StartArr = {RoundTo(third * 0.3, 10), RoundTo(third * 0.6, 10), third};
}
