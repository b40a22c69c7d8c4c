#pragma once
#include <limits>
#include <string>
#include <vector>

#include "tools/stagegen/ChildGames.h"

// One stage file under calibration: every hit scale it was played at with the games played there,
// the search for its scale and the one chosen.
struct CalibratedFile {
  struct Trial {
    double scale = 1;
    std::vector<GameOutcome> skilled, random;  // empty until played
  };

  std::string file;  // "Stage/17" or "Ball/3"
  int stage = 0;     // the stage number; 0 for a hundred-ball layout
  bool boss = false;
  double target = 0;  // the skilled bot's wanted clear rate (stages only)
  double scale = 1;   // the scale being tried, in the end the one chosen
  // The search: the highest scale found too easy and the lowest found too hard.
  double tooEasy = 0, tooHard = std::numeric_limits<double>::infinity();
  bool settled = false;
  std::string note;  // why the scale chosen lies off the curve, when it does
  std::vector<Trial> trials;

  Trial& At(double s) {
    for (Trial& t : trials) {
      if (t.scale == s) return t;
    }
    trials.push_back(Trial{s, {}, {}});
    return trials.back();
  }
  const Trial& Chosen() const {
    for (const Trial& t : trials) {
      if (t.scale == scale) return t;
    }
    return trials.front();
  }
  // The scores of `games`, or of their clears only.
  static std::vector<int> Scores(const std::vector<GameOutcome>& games, bool clearedOnly) {
    std::vector<int> scores;
    for (const GameOutcome& g : games) {
      if (g.cleared || !clearedOnly) scores.push_back(g.score);
    }
    return scores;
  }
  static int Clears(const std::vector<GameOutcome>& games) {
    int n = 0;
    for (const GameOutcome& g : games) n += g.cleared;
    return n;
  }
};
