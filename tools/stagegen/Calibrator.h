#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tools/stagegen/CalibratedFile.h"
#include "tools/stagegen/Calibration.h"
#include "tools/stagegen/ChildGames.h"
#include "tools/stagegen/GameCache.h"
#include "tools/stagegen/GameTree.h"
#include "tools/stagegen/StarRule.h"

// Finds each stage's hit scale by playing it. A few passes of the skilled bot's tries move every
// stage's scale (doubling or halving it, then halving the gap between the scales found too easy and
// too hard) until its clear rate lies within a try and a half of DifficultyCurve's target, with at least one
// clear. Then the random bot plays every stage at the scale chosen; an early stage (1-100) where it
// clears more than half as often as the skilled bot is made harder until it does not. The hundred-ball
// layouts are played by both bots as they are. Last, StarRule's factor is raised from 1 in steps of
// 0.05 until fewer than 5 % of the random bot's failed games reach two stars and at most one in five
// of its clears takes three.
class Calibrator {
 public:
  struct Options {
    std::filesystem::path game;     // the game's program, its resources beside it
    std::filesystem::path scratch;  // an empty folder for the game trees and the children's folders
    uint64_t seed = 0;              // the generator's seed
    int jobs = 6;
    int tries = 8;
    int passes = 6;
    double secondsPerGame = 120;
    double searchMinutes = 0;     // no pass of the search starts after this long (0: no limit)
    std::filesystem::path cache;  // games kept between runs (see GameCache); none when empty
    int firstStage = 1, lastStage = 1000;
    bool ballLayouts = true;
  };
  static constexpr double minScale = 0.05, maxScale = 50;

  // Starts from the scales of `start` (1 for a file it lacks).
  Calibrator(Options options, const Calibration& start);

  // Runs the whole calibration; an empty string, or the one line that says why it stopped.
  std::string Run();

  // The rows found: start's rows with those of the files played replaced.
  Calibration Result(const Calibration& start) const;
  const std::vector<CalibratedFile>& Files() const { return files_; }
  const StarRule& Rule() const { return rule_; }
  int GamesPlayed() const { return gamesPlayed_; }
  int GamesFromCache() const { return gamesCached_; }

 private:
  // Plays each listed file at its current scale with `bot`, unless it was played there already.
  std::string Play(const std::vector<CalibratedFile*>& which, BotGame::Bot bot);
  // The skilled passes: true when the file is settled after its last pass.
  void Step(CalibratedFile& f) const;
  void ChooseScale(CalibratedFile& f) const;
  std::string FindClears();
  std::string RaiseForRandomBot();
  void ChooseStarRule();
  void Log(const std::string& line) const;

  Options options_;
  std::vector<CalibratedFile> files_;
  std::unique_ptr<GameTree> stages_;
  std::vector<std::unique_ptr<GameTree>> balls_;
  ChildGames children_;
  std::unique_ptr<GameCache> cache_;
  StarRule rule_;
  int gamesPlayed_ = 0;
  int gamesCached_ = 0;
};
