/*
 * Turns bot scores into a stage's three star scores, and counts how those scores would rate the
 * same games. The three-star score comes first, from a quantile of the clears, and the other two
 * are fractions of it.
 */
#include "tools/stagegen/StarRule.h"

#include <algorithm>
#include <cmath>

#include "data/DataManager.h"

namespace {

// The floor of 10 keeps a low score from rounding to zero: 44 gives 40, 3 gives 10.
int Tens(double value) { return std::max(10, static_cast<int>(std::lround(value / 10)) * 10); }

}  // namespace

int StarRule::Quantile(std::vector<int> scores, double q) {
  if (scores.empty()) return 0;
  std::sort(scores.begin(), scores.end());
  // Five scores at q 0.8 give rank 4, the fourth lowest; the clamp keeps a tiny q off index -1.
  const size_t rank = static_cast<size_t>(std::ceil(q * static_cast<double>(scores.size())));
  return scores[std::clamp<size_t>(rank, 1, scores.size()) - 1];
}

std::array<int, 3> StarRule::Stars(const std::vector<int>& skilledClears,
                                   const std::vector<int>& randomFailures) const {
  if (skilledClears.empty()) return {0, 0, 0};
  int third = Tens(factor * Quantile(skilledClears, percentile));
  // With no failed games this is 0.
  const int luckiest = randomFailures.empty() ? 0 : *std::max_element(randomFailures.begin(), randomFailures.end());
  while (StarsOf(luckiest, {0, 0, third}) >= 2) third += 10;
  // A three-star score of 420 gives 126 and 252, stored as 130 and 250.
  return {Tens(0.3 * third), Tens(0.6 * third), third};
}

std::array<int, 3> StarRule::Stars(const CalibratedFile& file) const {
  const CalibratedFile::Trial& t = file.Chosen();
  std::vector<int> failures;
  for (const GameOutcome& g : t.random) {
    if (!g.cleared) failures.push_back(g.score);
  }
  return Stars(CalibratedFile::Scores(t.skilled, true), failures);
}

// Only the three-star score decides; the two lower entries are not read.
int StarRule::StarsOf(int score, const std::array<int, 3>& stars) { return DataManager::StarsFor(score, stars[2]); }

StarRule::Tally StarRule::Count(const std::vector<CalibratedFile>& files) const {
  Tally tally;
  for (const CalibratedFile& f : files) {
    // Files with stage number 0 and boss files stay out of the tally.
    if (f.stage == 0 || f.boss) continue;
    const CalibratedFile::Trial& t = f.Chosen();
    const std::array<int, 3> stars = Stars(f);
    for (const GameOutcome& g : t.random) {
      const int s = StarsOf(g.score, stars);
      if (g.cleared) {
        ++tally.randomCleared, tally.randomClearedThree += s == 3;
      } else {
        ++tally.randomFailed, tally.randomFailedTwo += s >= 2;
      }
    }
    for (const GameOutcome& g : t.skilled) {
      if (g.cleared) ++tally.skilledCleared, tally.skilledClearedThree += StarsOf(g.score, stars) == 3;
    }
  }
  return tally;
}
