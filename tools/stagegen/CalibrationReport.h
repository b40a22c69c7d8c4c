#pragma once
#include <string>
#include <vector>

#include "tools/stagegen/CalibratedFile.h"
#include "tools/stagegen/StarRule.h"

// The closing report of a calibration run, as Markdown: how it was run, the skilled bot's first-try
// clear rate per chapter, the stages it never clears, what the stars mean for the random bot, the
// stages off the curve and the hundred-ball layouts' scores.
class CalibrationReport {
 public:
  struct Run {
    int tries = 0;
    int jobs = 0;
    int games = 0;
    int cached = 0;  // games taken from the cache of an earlier run
    double seconds = 0;
  };
  static std::string Write(const std::vector<CalibratedFile>& files, const StarRule& rule, const Run& run);
  // A stage this far from its target clear rate is listed as off the curve.
  static constexpr double offCurve = 0.25;
};
