#pragma once
#include <optional>
#include <string>
#include <string_view>

// One level of the in-game reward bars: "rewardLevel,rewardItemScore_1,rewardItemCount_1,
// rewardItemScore_2,rewardItemCount_2". The row's position decides the level, not rewardLevel.
struct IngameRewardData {
  int rewardLevel = 0;
  int rewardItemScore_1 = 0;
  int rewardItemCount_1 = 0;
  int rewardItemScore_2 = 0;
  int rewardItemCount_2 = 0;

  // Fields that do not parse leave 0 (each noted in `note`); a line with too few fields gives nullopt and `error`.
  static std::optional<IngameRewardData> FromLine(std::string_view line, std::string& error, std::string& note);
};
