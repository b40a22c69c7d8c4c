#pragma once
#include <cstdint>
#include <vector>

#include "data/MapDataList.h"
#include "tools/stagegen/Calibration.h"
#include "tools/stagegen/StageCanvas.h"
#include "tools/stagegen/StageDifficulty.h"
#include "tools/stagegen/StageRng.h"

// Writes the game's layouts from a seed: the 1000 stages and the 30 hundred-ball layouts. Each stage
// is drawn from its chapter's shapes and colours (StageDesigner), then given its special blocks and
// items (KindPlacer) and, every tenth stage, its boss. A calibration, when given, scales each
// file's hits and sets its star scores. Every layout it returns passes MapDataList::Check.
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
  MapDataList Build(StageDifficulty d, StageRng& rng, int number, const std::string& file) const;
  // Boss stages: the boss figures (one, or two on a twin stage), each in a 3x3 area kept free.
  static void PlaceBosses(StageCanvas& canvas, MapDataList& map, int number, int balls, double hitScale, StageRng& rng);
  // The star scores from the bricks there are to break and the turns they come in.
  static void ScoreStars(MapDataList& map, const StageDifficulty& d);

  uint64_t seed;
  const Calibration* calibration;
};
