#pragma once
#include <array>
#include <vector>

#include "tools/stagegen/CalibratedFile.h"

// The star scores of a normal stage, from the scores of the bots' games there: three stars take
// `factor` times the `percentile`th score of the skilled bot's clears (nearest rank), rounded to
// tens, and the game gives two stars from 0.6 of that. Where the random bot's best failed game would
// reach two stars against that, three stars are raised to the lowest ten at which it does not: two
// stars are more than a lucky failure. A boss stage's stars come from the bosses' damage, so its file
// keeps the generator's own.
struct StarRule {
  double percentile = 0.8;
  double factor = 1.0;

  // StartArr of the stage: 0.3, 0.6 and 1 times the three-star score. 0 0 0 when there is no clear.
  std::array<int, 3> Stars(const std::vector<int>& skilledClears, const std::vector<int>& randomFailures) const;
  // The same from the games at a file's chosen scale.
  std::array<int, 3> Stars(const CalibratedFile& file) const;

  // What the stars mean on the normal stages of `files`, at each one's chosen scale.
  struct Tally {
    int randomFailed = 0, randomFailedTwo = 0;  // the random bot's failed games, those with two stars or more
    int randomCleared = 0, randomClearedThree = 0;
    int skilledCleared = 0, skilledClearedThree = 0;
  };
  Tally Count(const std::vector<CalibratedFile>& files) const;

  // The `q`th score of `scores` by nearest rank (q in (0, 1]); 0 for none.
  static int Quantile(std::vector<int> scores, double q);
  // The stars the game gives `score` against the star scores `stars`.
  static int StarsOf(int score, const std::array<int, 3>& stars);
};
