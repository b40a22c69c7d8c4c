#include "tools/stagegen/StageDifficulty.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int stageCount = 1000;
constexpr int chapterLength = 20;

// Lines a board shows at the start: one less than the floor depth, two less on the 21-slot board.
int BoardLines(int width) { return width == 9 ? 8 : width == 15 ? 15 : 21; }

}  // namespace

StageDifficulty StageDifficulty::ForStage(int number) {
  StageDifficulty d;
  const double t = static_cast<double>(number - 1) / (stageCount - 1);  // 0 at stage 1, 1 at stage 1000
  const double inChapter = static_cast<double>((number - 1) % chapterLength) / (chapterLength - 1);
  d.boss = number % 10 == 0;
  if (!d.boss && number >= 25 && number % 10 == 5) d.width = 15;
  if (!d.boss && number >= 47 && number % 20 == 7) d.width = 21;
  d.lines = BoardLines(d.width);
  d.filledLines = std::max(2, static_cast<int>(std::lround(d.lines * (0.3 + 0.3 * t))));
  if (d.boss) d.filledLines = 5;  // the boss's three lines and one above and below
  d.addLines = static_cast<int>(std::lround(3 + 17 * t));
  d.density = std::min(0.8, 0.35 + 0.3 * t + 0.08 * inChapter);
  d.ballCount = 3 + static_cast<int>(std::lround(97 * std::pow(t, 1.1)));
  if (d.width > 9) d.ballCount = static_cast<int>(std::lround(d.ballCount * (d.width == 15 ? 1.2 : 1.4)));
  d.baseHit = d.ballCount * (0.9 + 0.8 * t) * (d.width > 9 ? 0.8 : 1.0);
  d.heavyShare = number < 5 ? 0 : 0.08 + 0.2 * t;
  d.triangleShare = number < 4 ? 0 : 0.06 + 0.14 * t;
  d.bumperChance = number < 12 ? 0 : 0.04 + 0.1 * t;
  d.addBallChance = 0.75 - 0.25 * t;
  d.coinChance = 0.12;
  d.mirrored = number % 3 != 1;
  return d;
}

StageDifficulty StageDifficulty::ForBallLayout(int number) {
  StageDifficulty d;
  d.lines = BoardLines(9);
  d.filledLines = 5 + number % 3;
  d.addLines = 0;
  d.density = 0.55 + 0.01 * number;
  d.ballCount = 100;
  d.baseHit = 40 + 3 * number;
  d.heavyShare = 0.15;
  d.triangleShare = 0.2;
  d.bumperChance = 0.15;
  d.addBallChance = 0;  // a single volley: an extra ball would arrive too late
  d.coinChance = 0.2;
  d.mirrored = true;
  return d;
}
