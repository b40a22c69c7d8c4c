#include "tools/stagegen/StageGenerator.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "core/GameEnums.h"

namespace {

constexpr uint64_t stageFamily = 1;
constexpr uint64_t ballFamily = 2;
constexpr int bossArea = 3;  // a boss figure covers three lines and three slots from its cell
constexpr int bossLine = 1;

int Kind(BlockTypes kind) { return static_cast<int>(kind); }

BlockShow Blank() { return {0, Kind(BlockTypes::Blank), static_cast<int>(BlockColorType::none), 0, 0}; }
BlockShow Item(BlockTypes kind) { return {0, Kind(kind), static_cast<int>(BlockColorType::none), 0, 0}; }

bool IsFree(const BlockShow& cell) { return cell.type_ == Kind(BlockTypes::Blank); }

bool IsBrick(const BlockShow& cell) {
  return cell.health > 0 && cell.type_ >= Kind(BlockTypes::Normal) && cell.type_ <= Kind(BlockTypes::Triangle4);
}

// Heavier bricks take the cooler colours: purple for the heaviest down to pink for the lightest.
int ColorFor(int hit, double baseHit) {
  const double r = hit / baseHit;
  if (r > 1.6) return static_cast<int>(BlockColorType::purple);
  if (r > 1.2) return static_cast<int>(BlockColorType::blue);
  if (r > 0.95) return static_cast<int>(BlockColorType::green);
  if (r > 0.75) return static_cast<int>(BlockColorType::yellow);
  if (r > 0.55) return static_cast<int>(BlockColorType::orange);
  return static_cast<int>(BlockColorType::pink);
}

// A free slot of the line drawn at random, or -1 when the line is full.
int FreeSlot(const std::vector<BlockShow>& line, StageRng& rng) {
  std::vector<int> free;
  for (int i = 0; i < static_cast<int>(line.size()); ++i) {
    if (IsFree(line[static_cast<size_t>(i)])) free.push_back(i);
  }
  if (free.empty()) return -1;
  return free[static_cast<size_t>(rng.Range(0, static_cast<int>(free.size()) - 1))];
}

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

  // The lines below the filled ones stay empty: the room the player starts with.
  auto append = [&](std::vector<BlockShow>& list, bool filled) {
    Line line(static_cast<size_t>(d.width), Blank());
    if (filled) {
      line = BrickLine(d, rng, d.density);
      PlaceTriangles(line, d, rng);
      PlaceBumper(line, d, rng);
      PlaceItems(line, d, rng);
    }
    list.insert(list.end(), line.begin(), line.end());
  };
  for (int i = 0; i < d.lines; ++i) append(map.myBlockDatas, i < d.filledLines);
  for (int i = 0; i < d.addLines; ++i) append(map.AddBlockDatas, true);
  if (d.boss) PlaceBosses(map, number, hitScale, rng);
  ScoreStars(map, d);
  if (tuning && tuning->stars[2] > 0) map.StartArr = tuning->stars;

  if (std::string problem = map.Check(); !problem.empty()) {
    throw std::logic_error("layout " + std::to_string(number) + " is not playable: " + problem);
  }
  return map;
}

StageGenerator::Line StageGenerator::BrickLine(const StageDifficulty& d, StageRng& rng, double density) {
  Line line(static_cast<size_t>(d.width), Blank());
  const int half = (d.width + 1) / 2;
  const int drawn = d.mirrored ? half : d.width;
  for (int slot = 0; slot < drawn; ++slot) {
    if (!rng.Chance(density)) continue;
    double hit = d.baseHit * rng.Uniform(0.4, 1.25);
    if (rng.Chance(d.heavyShare)) hit *= 2;
    const int hits = std::max(1, static_cast<int>(std::lround(hit)));
    BlockShow brick{0, Kind(BlockTypes::Normal), ColorFor(hits, d.baseHit), hits, 0};
    line[static_cast<size_t>(slot)] = brick;
    if (d.mirrored) line[static_cast<size_t>(d.width - 1 - slot)] = brick;
  }
  // A full line would leave no way through and no place for an item.
  if (std::none_of(line.begin(), line.end(), IsFree)) line[static_cast<size_t>(rng.Range(0, d.width - 1))] = Blank();
  if (std::none_of(line.begin(), line.end(), IsBrick)) {
    const int hits = std::max(1, static_cast<int>(std::lround(d.baseHit)));
    line[static_cast<size_t>(rng.Range(0, d.width - 1))] = {0, Kind(BlockTypes::Normal), ColorFor(hits, d.baseHit),
                                                            hits, 0};
  }
  return line;
}

void StageGenerator::PlaceTriangles(Line& line, const StageDifficulty& d, StageRng& rng) {
  for (BlockShow& cell : line) {
    if (IsBrick(cell) && rng.Chance(d.triangleShare)) {
      cell.type_ = rng.Range(Kind(BlockTypes::Triangle1), Kind(BlockTypes::Triangle4));
    }
  }
}

void StageGenerator::PlaceBumper(Line& line, const StageDifficulty& d, StageRng& rng) {
  if (!rng.Chance(d.bumperChance)) return;
  if (int slot = FreeSlot(line, rng); slot >= 0) line[static_cast<size_t>(slot)] = Item(BlockTypes::TriBounce);
}

void StageGenerator::PlaceItems(Line& line, const StageDifficulty& d, StageRng& rng) {
  for (auto [kind, chance] :
       {std::pair{BlockTypes::AddBall, d.addBallChance}, std::pair{BlockTypes::Coin, d.coinChance}}) {
    if (!rng.Chance(chance)) continue;
    if (int slot = FreeSlot(line, rng); slot >= 0) line[static_cast<size_t>(slot)] = Item(kind);
  }
}

void StageGenerator::PlaceBosses(MapDataList& map, int number, double hitScale, StageRng& rng) {
  const int bossNumber = number / 10 - 1;
  const bool twin = number % 50 == 0;
  map.BossType = static_cast<int>(twin                 ? StageBossType::twin
                                  : number % 100 == 70 ? StageBossType::speed
                                                       : StageBossType::normal);
  map.BossSpeed = map.BossType == static_cast<int>(StageBossType::speed) ? 1.5f : 0.0f;
  map.BossHPCount = RoundTo((30 + 2.0 * number) * (twin ? 0.6 : 1.0) * hitScale, 10);
  const int first = Kind(BlockTypes::bluemon);
  const int figures = Kind(BlockTypes::cookiemon) - first + 1;
  const std::vector<int> slots =
      twin ? std::vector<int>{0, map.curRow - bossArea} : std::vector<int>{(map.curRow - bossArea) / 2};
  for (size_t b = 0; b < slots.size(); ++b) {
    // The figure's area is cleared; a spinning bumper cleared with it leaves its line.
    for (int l = bossLine; l < bossLine + bossArea; ++l) {
      for (int s = slots[b]; s < slots[b] + bossArea; ++s)
        map.myBlockDatas[static_cast<size_t>(l * map.curRow + s)] = Blank();
    }
    const int kind = first + (bossNumber + static_cast<int>(b) * rng.Range(1, figures - 1)) % figures;
    map.myBlockDatas[static_cast<size_t>(bossLine * map.curRow + slots[b])] = {
        0, kind, static_cast<int>(BlockColorType::none), map.BossHPCount, 0};
  }
}

void StageGenerator::ScoreStars(MapDataList& map, const StageDifficulty& d) {
  int third = 0;
  if (map.MyGM == static_cast<int>(GameMode::STAGEBOSS)) {
    // Only boss hits score in a boss stage, 10 each.
    for (const BlockShow& cell : map.myBlockDatas) {
      if (cell.type_ >= Kind(BlockTypes::bluemon) && cell.type_ <= Kind(BlockTypes::cookiemon))
        third += 10 * cell.health;
    }
  } else {
    // A brick scores 10 times its place in the turn, so k bricks in one turn score 5k(k+1).
    int bricks = 0;
    for (const auto* list : {&map.myBlockDatas, &map.AddBlockDatas})
      bricks += static_cast<int>(std::count_if(list->begin(), list->end(), IsBrick));
    const int turns = d.addLines == 0 ? 1 : d.addLines + d.filledLines;
    const double perTurn = static_cast<double>(bricks) / turns * (d.addLines == 0 ? 0.7 : 1.0);
    third = RoundTo(0.85 * turns * 5 * perTurn * (perTurn + 1), 10);
  }
  map.StartArr = {RoundTo(third * 0.3, 10), RoundTo(third * 0.6, 10), third};
}
