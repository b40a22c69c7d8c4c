#include "data/IngameRewardData.h"

#include "data/TextTable.h"

std::optional<IngameRewardData> IngameRewardData::FromLine(std::string_view line, std::string& error) {
  auto f = TextTable::Fields(
      line, {"rewardLevel", "rewardItemScore_1", "rewardItemCount_1", "rewardItemScore_2", "rewardItemCount_2"}, false,
      error);
  if (!f) return std::nullopt;
  IngameRewardData d;
  d.rewardLevel = TextTable::ParseIntOrZero((*f)[0]);
  d.rewardItemScore_1 = TextTable::ParseIntOrZero((*f)[1]);
  d.rewardItemCount_1 = TextTable::ParseIntOrZero((*f)[2]);
  d.rewardItemScore_2 = TextTable::ParseIntOrZero((*f)[3]);
  d.rewardItemCount_2 = TextTable::ParseIntOrZero((*f)[4]);
  return d;
}
