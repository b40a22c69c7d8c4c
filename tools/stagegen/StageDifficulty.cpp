#include "tools/stagegen/StageDifficulty.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/stagegen/ChapterTheme.h"

namespace {

constexpr int stageCount = 1000;

// Lines a board shows at the start: one less than the floor depth, two less on the 21-slot board.
int BoardLines(int width) { return width == 9 ? 8 : width == 15 ? 15 : 21; }

// 0 before the family's first stage, certain on it, `share` after it.
double From(int number, int first, double share) { return number < first ? 0 : number == first ? 1 : share; }

}  // namespace

StageDifficulty StageDifficulty::ForStage(int number) {
  StageDifficulty d;
  d.number = number;
  d.chapter = ChapterTheme::ChapterOf(number);
  const double t = static_cast<double>(number - 1) / (stageCount - 1);  // 0 at stage 1, 1 at stage 1000
  // The sawtooth: each half chapter climbs to the stage before its boss, the second half from a
  // higher start than the first; the next chapter starts below where this one ended.
  const int inChapter = (number - 1) % ChapterTheme::chapterLength;
  const int step = inChapter % 10;  // 9: the boss
  d.climb = std::min(1.0, (step + 1.0) / 9.0 * 0.75 + (inChapter >= 10 ? 0.25 : 0.0));
  const double saw = 0.9 + 0.2 * d.climb;

  d.boss = number % 10 == 0;
  if (!d.boss && number >= 25 && number % 10 == 5) d.width = 15;
  if (!d.boss && number >= 47 && number % 20 == 7) d.width = 21;
  d.lines = BoardLines(d.width);
  d.filledLines = std::max(3, static_cast<int>(std::lround(d.lines * (0.28 + 0.25 * t + 0.08 * d.climb))));
  if (d.boss) d.filledLines = 5;  // the boss's three lines and one above and below
  d.addLines = static_cast<int>(std::lround(6 + 11 * t + 3 * d.climb));
  // The first stages teach the game: short, with few lines to come.
  if (number < firstTriangle) d.addLines = 2 + number;
  const double teaching = number < firstTriangle ? 0.75 : 1.0;
  d.ballCount = 3 + static_cast<int>(std::lround(97 * std::pow(t, 1.1)));
  if (d.width > 9) d.ballCount = static_cast<int>(std::lround(d.ballCount * (d.width == 15 ? 1.2 : 1.4)));
  // A brick takes fewer hits than the player has balls; more through the middle of the game, and most
  // around the eighth chapter, where the balls collected on the way would otherwise make it easy.
  const double hump = (t - 0.15) / 0.1;
  const double middle = 1 + 0.12 * std::sin(std::numbers::pi * std::min(1.0, t / 0.8)) + 0.12 * std::exp(-hump * hump);
  d.baseHit = d.ballCount * 0.72 * saw * middle * teaching * (d.width > 9 ? 0.8 : 1.0);
  d.heavyShare = number < 5 ? 0 : 0.05 + 0.15 * t;
  d.gapChance = 0.35 - 0.2 * t;
  d.triangleShare = From(number, firstTriangle, 0.25 + 0.2 * t);
  d.addBallChance = number < firstExtraBall ? 0 : 0.55 - 0.15 * t;
  d.coinChance = 0.12;
  d.bumperChance = From(number, firstBumper, 0.45);
  d.laserChance = From(number, firstLaser, 0.5);
  d.bombChance = From(number, firstBomb, 0.55);
  d.holeChance = From(number, firstHole, 0.35);
  d.steelChance = From(number, firstSteel, 0.4);
  d.speakerChance = From(number, firstSteel, 0.4);
  d.blockChance = From(number, firstBlock, 0.4);
  d.sliderChance = From(number, firstBlock, 0.35);
  d.dynamiteChance = From(number, firstBlock, 0.12);
  return d;
}

StageDifficulty StageDifficulty::ForBallLayout(int number) {
  StageDifficulty d;
  d.number = number;
  d.chapter = number;
  d.ballLayout = true;
  d.lines = BoardLines(9);
  d.filledLines = 5 + number % 3;
  d.climb = (number - 1) / 29.0;
  d.ballCount = 100;
  // Light enough that one good volley breaks through most of the layout and sets the chains off.
  d.baseHit = 14 + 0.4 * number;
  d.heavyShare = 0.15;
  d.gapChance = 0;
  d.triangleShare = 0.3;
  d.addBallChance = 0;  // a single volley: an extra ball would arrive too late
  d.coinChance = 0.3;
  // One spectacular volley: chains of bombs, lasers across dense lines, a speaker in a crowd.
  d.bumperChance = 0.6;
  d.laserChance = 0.9;
  d.bombChance = 1;
  d.holeChance = 0.4;
  d.steelChance = 0.3;
  d.speakerChance = 0.7;
  d.blockChance = 0.7;
  d.sliderChance = 0.4;
  d.dynamiteChance = 0.25;
  return d;
}
