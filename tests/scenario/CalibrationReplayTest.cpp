// The calibration shipped with the stages says what the skilled bot did on every stage file at fixed
// seeds. One stage of each chapter is played again here with the same seeds on the shipped files:
// its clear rate and score quantiles must come out exactly as the calibration says.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/helpers/ChildProcess.h"
#include "tests/helpers/TempDir.h"

namespace fs = std::filesystem;

namespace {

const fs::path calibrationFile = fs::path(BV_SOURCE_DIR) / "tools" / "stagegen" / "calibration.csv";
constexpr int kChapters = 50, kGroups = 5;

// The calibration's row of "Stage/N": its fields as text, by column name.
std::map<std::string, std::string> Row(int stage) {
  std::ifstream in(calibrationFile);
  std::string line;
  std::getline(in, line);
  std::vector<std::string> names;
  for (std::stringstream head(line); std::getline(head, line, ',');) names.push_back(line);
  const std::string file = "Stage/" + std::to_string(stage) + ",";
  while (std::getline(in, line)) {
    if (line.rfind(file, 0) != 0) continue;
    std::map<std::string, std::string> row;
    std::stringstream cells(line);
    for (const std::string& name : names) std::getline(cells, row[name], ',');
    return row;
  }
  return {};
}

// The score at quantile q by nearest rank, as the calibration counts it.
int Quantile(std::vector<int> scores, double q) {
  std::sort(scores.begin(), scores.end());
  const size_t rank = static_cast<size_t>(std::ceil(q * static_cast<double>(scores.size())));
  return scores[std::clamp<size_t>(rank, 1, scores.size()) - 1];
}

struct Game {
  bool cleared = false;
  int score = 0;
};

// Try `attempt` of the skilled bot at `stage`, at its seed: 10,000,000 for the skilled bot, 100 per
// stage, one per try.
Game PlaySkilled(int stage, int attempt) {
  TempDir dir;
  const uint64_t seed = 10'000'000ull + 100ull * static_cast<uint64_t>(stage) + static_cast<uint64_t>(attempt);
  ChildResult r =
      RunChild(BuiltProgram("brickvolley"),
               {"--headless", "--data-dir", dir.File("data"), "--autoplay", "stage", "--stage", std::to_string(stage),
                "--games", "1", "--seed", std::to_string(seed), "--bot", "skilled", "--bot-boosters", "off"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  nlohmann::json summary = nlohmann::json::parse(r.out, nullptr, false);
  if (!summary.is_object() || summary["games"].size() != 1) {
    ADD_FAILURE() << "stage " << stage << " seed " << seed << ": " << r.out;
    return {};
  }
  return {summary["games"][0]["result"] == "cleared", summary["games"][0]["score"].get<int>()};
}

// One stage of each chapter, at a different place in each: the first stage of chapter 1, the second
// of chapter 2, ..., boss stages among them.
int SampleStage(int chapter) { return 20 * chapter + 1 + chapter % 20; }

class CalibrationReplay : public testing::TestWithParam<int> {};

}  // namespace

TEST_P(CalibrationReplay, TheSkilledBotPlaysTheSampleStagesAsTheCalibrationSays) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "hundreds of whole games: the plain build replays them";
#endif
  for (int chapter = GetParam(); chapter < kChapters; chapter += kGroups) {
    const int stage = SampleStage(chapter);
    SCOPED_TRACE("stage " + std::to_string(stage));
    const std::map<std::string, std::string> row = Row(stage);
    ASSERT_FALSE(row.empty()) << "no row for stage " << stage << " in " << calibrationFile;
    const int tries = std::stoi(row.at("tries"));
    ASSERT_GT(tries, 0);
    // Two games at a time: each is a process of its own.
    std::vector<Game> games(static_cast<size_t>(tries));
    for (int t = 0; t < tries; t += 2) {
      auto second =
          std::async(std::launch::async, [&, t] { return t + 1 < tries ? PlaySkilled(stage, t + 1) : Game{}; });
      games[static_cast<size_t>(t)] = PlaySkilled(stage, t);
      if (t + 1 < tries) games[static_cast<size_t>(t + 1)] = second.get();
    }
    std::vector<int> scores;
    int clears = 0;
    for (const Game& g : games) scores.push_back(g.score), clears += g.cleared;
    char rate[16];
    std::snprintf(rate, sizeof rate, "%.4f", static_cast<double>(clears) / tries);
    EXPECT_EQ(row.at("skilled_clear"), rate);
    EXPECT_EQ(std::stoi(row.at("skilled_q20")), Quantile(scores, 0.2));
    EXPECT_EQ(std::stoi(row.at("skilled_q50")), Quantile(scores, 0.5));
    EXPECT_EQ(std::stoi(row.at("skilled_q80")), Quantile(scores, 0.8));
  }
}

// Five cases of ten chapters each, so that ctest can run them side by side.
INSTANTIATE_TEST_SUITE_P(Chapters, CalibrationReplay, testing::Range(0, kGroups));
