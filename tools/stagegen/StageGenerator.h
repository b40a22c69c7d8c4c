#pragma once
#include <cstdint>
#include <vector>

#include "data/MapDataList.h"
#include "tools/stagegen/Calibration.h"
#include "tools/stagegen/StageDifficulty.h"
#include "tools/stagegen/StageRng.h"

// Writes the game's layouts from a seed: the 1000 stages and the 30 hundred-ball layouts. Each
// block family has its own step, applied line by line in a fixed order, so a new family is one more
// step. A calibration, when given, scales each file's hits and sets its star scores. Every layout it
// returns passes MapDataList::Check.
class StageGenerator {
 public:
  static constexpr uint64_t defaultSeed = 20260305;
  static constexpr int stageCount = 1000;
  static constexpr int ballLayoutCount = 30;

  explicit StageGenerator(uint64_t stageSeed, const Calibration* tuning = nullptr)
      : seed(stageSeed), calibration(tuning) {}

  MapDataList Stage(int number) const;
  MapDataList BallLayout(int number) const;

 private:
  using Line = std::vector<BlockShow>;

  MapDataList Build(StageDifficulty d, StageRng& rng, int number, const std::string& file) const;
  // Normal bricks: hit counts around the stage's typical one, coloured by how heavy they are.
  static Line BrickLine(const StageDifficulty& d, StageRng& rng, double density);
  // The four triangles take the place of some bricks.
  static void PlaceTriangles(Line& line, const StageDifficulty& d, StageRng& rng);
  // At most one spinning bumper per line, in a free slot.
  static void PlaceBumper(Line& line, const StageDifficulty& d, StageRng& rng);
  // Extra balls and coins in free slots.
  static void PlaceItems(Line& line, const StageDifficulty& d, StageRng& rng);
  // Boss stages: the boss figures (one, or two on a twin stage) with a free 3x3 area each.
  static void PlaceBosses(MapDataList& map, int number, double hitScale, StageRng& rng);
  // The star scores from the bricks there are to break and the turns they come in.
  static void ScoreStars(MapDataList& map, const StageDifficulty& d);

  uint64_t seed;
  const Calibration* calibration;
};
