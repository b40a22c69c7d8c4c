#pragma once
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// What playing the stages with the bots found out, one row per stage file, kept as a CSV beside the
// generator: the hit scale the generator applies to the file's bricks and boss, the clear rates and
// scores of the skilled and the random bot, and the star scores written into the file.
struct CalibrationRow {
  std::string file;     // "Stage/17" or "Ball/3"
  double hitScale = 1;  // every brick's hits (and a boss's points) are multiplied by it
  int tries = 0;        // games played by each bot
  double skilledClear = 0;
  double randomClear = 0;
  std::array<int, 3> skilledScore{};  // 20th, 50th and 80th percentile of the skilled bot's scores
  std::array<int, 3> randomScore{};   // the same for the random bot
  std::array<int, 3> stars{};         // the star scores written into the file (0 0 0: the generator's own)
};

class Calibration {
 public:
  // An empty string when the file reads; otherwise what is wrong with it, naming the line.
  std::string Read(const std::filesystem::path& file);
  bool Write(const std::filesystem::path& file) const;

  const CalibrationRow* Find(const std::string& file) const;
  CalibrationRow& Row(const std::string& file);  // the row of `file`, added when missing

  std::vector<CalibrationRow> rows;
};
