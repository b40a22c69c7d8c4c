/*
 * Builds the closing Markdown report as one string from files already played; nothing here plays a
 * game or changes a file. Write makes one pass over the stages to gather chapter sums, early-stage
 * counts, the never-cleared list and the outliers, and then prints its sections from those totals.
 * Star figures for normal stages come from the rule's own count, while boss stages are counted
 * here. The hundred-ball layouts, marked by stage 0, get a pass of their own near the end.
 */
#include "tools/stagegen/CalibrationReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace {

// The values are doubles, so the format may hold only floating-point conversions; values it does
// not use are ignored. Text past 159 characters is cut, so long sentences have to be joined
// outside it.
std::string Format(const char* format, double a, double b = 0, double c = 0) {
  char text[160];
  std::snprintf(text, sizeof text, format, a, b, c);
  return text;
}

// Share(3, 8) gives "3 of 8 (37.5 %)"; a whole of 0 prints 0.0 % instead of dividing by zero.
std::string Share(int part, int whole) {
  return std::to_string(part) + " of " + std::to_string(whole) +
         Format(" (%.1f %%)", whole ? 100.0 * part / whole : 0.0);
}

}  // namespace

std::string CalibrationReport::Write(const std::vector<CalibratedFile>& files, const StarRule& rule, const Run& run) {
  std::string out = "# Stage calibration\n\n";
  out += "Every stage file played " + std::to_string(run.tries) + " times by the skilled bot and " +
         std::to_string(run.tries) + " times by the random bot, each a first try from fresh progress, without " +
         "boosters or the continue: " + std::to_string(run.games) + " games on " + std::to_string(run.jobs) +
         " cores in " + Format("%.1f minutes", run.seconds / 60) +
         (run.cached ? ", and " + std::to_string(run.cached) + " games taken from the cache of earlier runs" : "") +
         ".\n\n";
  out +=
      "Curve: the skilled bot's first-try clear rate wanted at stage n is 0.96 - 0.45 t - 0.12 p, less 0.06 on "
      "stages ending in 9 or 0 and 0.03 on those ending in 8 (t = (n - 1) / 999, p = the stage's place in its "
      "chapter from 0 to 1): about 0.9 in chapter 1 down to about 0.45 in chapter 50, sawing inside each "
      "chapter. A stage is on the curve within a try and a half.\n\n";
  out += Format("Stars: three stars at %.2f times the %.0fth percentile of the skilled bot's scores in its clears",
                rule.factor, 100 * rule.percentile) +
         " of the stage (rounded to tens), two from 0.6 of that, and three stars raised where the random bot's best "
         "failed game would reach two; a boss stage's stars come from the bosses' damage.\n\n";

  // Per chapter: the mean of its stages' first-try clear rates.
  std::map<int, std::array<double, 3>> chapters;  // skilled, random, target
  int skilledEarly = 0, randomEarly = 0, triesEarly = 0;
  std::vector<std::string> never, outliers;
  int bossFailed = 0, bossFailedTwo = 0;
  for (const CalibratedFile& f : files) {
    if (f.stage == 0) continue;
    const CalibratedFile::Trial& t = f.Chosen();
    const int tries = static_cast<int>(t.skilled.size());
    const double skilled = tries ? static_cast<double>(CalibratedFile::Clears(t.skilled)) / tries : 0;
    const double random = tries ? static_cast<double>(CalibratedFile::Clears(t.random)) / tries : 0;
    // Stage 20 still falls in chapter 1 and stage 21 opens chapter 2, as (21 - 1) / 20 + 1 = 2.
    // Each stage adds a twentieth of its rates, so the sums are means once all twenty stages of
    // the chapter are in.
    auto& chapter = chapters[(f.stage - 1) / 20 + 1];
    chapter[0] += skilled / 20, chapter[1] += random / 20, chapter[2] += f.target / 20;
    if (f.stage <= 100) {
      skilledEarly += CalibratedFile::Clears(t.skilled), randomEarly += CalibratedFile::Clears(t.random);
      triesEarly += tries;
    }
    if (CalibratedFile::Clears(t.skilled) == 0) never.push_back(f.file);
    // The distance counts both ways and must exceed 0.25: against a target of 0.70, 3 clears in 8
    // (0.375) are listed and 4 in 8 (0.50) are not.
    if (std::abs(skilled - f.target) > offCurve) {
      outliers.push_back(f.file + Format(": %.2f against %.2f at scale %.4f", skilled, f.target, f.scale) +
                         (f.note.empty() ? "" : " — " + f.note));
    }
    if (f.boss) {
      for (const GameOutcome& g : t.random) {
        // Both parts of the comma expression belong to the if, so a cleared game adds to neither
        // count; the comparison adds 1 or 0.
        if (!g.cleared) ++bossFailed, bossFailedTwo += g.stars >= 2;
      }
    }
  }
  const StarRule::Tally stars = rule.Count(files);

  out += "## Skilled first-try clear rate per chapter\n\n";
  out += "| chapters | +1 | +2 | +3 | +4 | +5 | +6 | +7 | +8 | +9 | +10 | target |\n";
  out += "|---|---|---|---|---|---|---|---|---|---|---|---|\n";
  for (auto it = chapters.begin(); it != chapters.end();) {
    // Finds the first chapter of a row of ten: 13 - (13 - 1) % 10 = 11, giving the row 11-20. The
    // end of the loop moves the iterator past the whole row, so a row is printed once and a row
    // without chapters is left out.
    const int first = it->first - (it->first - 1) % 10;
    out += "| " + std::to_string(first) + "-" + std::to_string(first + 9) + " |";
    double target = 0;
    int shown = 0;
    for (int c = first; c < first + 10; ++c) {
      auto found = chapters.find(c);
      // A chapter without stages leaves its cell empty and stays out of the target's mean, which
      // divides by the chapters shown.
      out += found == chapters.end() ? " |" : Format(" %.2f |", found->second[0]);
      if (found != chapters.end()) target += found->second[2], ++shown;
    }
    out += Format(" %.2f |\n", target / std::max(1, shown));
    while (it != chapters.end() && it->first < first + 10) ++it;
  }
  out += "\n## Figures\n\n";
  out += "- Stages the skilled bot never clears: " + std::to_string(never.size());
  for (const std::string& file : never) out += " " + file;
  out += "\n- Stages 1-100: the skilled bot clears " + Share(skilledEarly, triesEarly) + " tries, the random bot " +
         Share(randomEarly, triesEarly) + "\n";
  out += "- Random bot's failed games reaching two stars: " + Share(stars.randomFailedTwo, stars.randomFailed) +
         " (normal stages); " + Share(bossFailedTwo, bossFailed) +
         " on boss stages, whose stars count the bosses' damage\n";
  out += "- Random bot's clears with three stars: " + Share(stars.randomClearedThree, stars.randomCleared) + "\n";
  out += "- Skilled bot's clears with three stars: " + Share(stars.skilledClearedThree, stars.skilledCleared) + "\n";
  out += "\n## Off the curve (more than " + Format("%.2f", offCurve) + " from the target)\n\n";
  if (outliers.empty()) out += "None.\n";
  for (const std::string& line : outliers) out += "- " + line + "\n";

  std::vector<int> skilledMedians, randomMedians;
  for (const CalibratedFile& f : files) {
    if (f.stage != 0) continue;
    const CalibratedFile::Trial& t = f.Chosen();
    skilledMedians.push_back(StarRule::Quantile(CalibratedFile::Scores(t.skilled, false), 0.5));
    randomMedians.push_back(StarRule::Quantile(CalibratedFile::Scores(t.random, false), 0.5));
  }
  // Both median lists grow together, so one test covers the two; a run without layouts gets no
  // such section.
  if (!skilledMedians.empty()) {
    out += "\n## Hundred-ball layouts\n\nMedian score of a layout's games (lowest / middle / highest layout): ";
    out += Format("skilled bot %.0f / %.0f / %.0f, ", StarRule::Quantile(skilledMedians, 0),
                  StarRule::Quantile(skilledMedians, 0.5), StarRule::Quantile(skilledMedians, 1));
    out += Format("random bot %.0f / %.0f / %.0f. Each layout's quantiles are in calibration.csv.\n",
                  StarRule::Quantile(randomMedians, 0), StarRule::Quantile(randomMedians, 0.5),
                  StarRule::Quantile(randomMedians, 1));
  }
  return out;
}
