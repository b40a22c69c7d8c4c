/*
 * Turns one text line of the in-game reward table into a row of five numbers, leaving both the
 * splitting and the number parsing to TextTable.
 */
#include "data/IngameRewardData.h"

#include "data/TextTable.h"

std::optional<IngameRewardData> IngameRewardData::FromLine(std::string_view line, std::string& error,
                                                           std::string& note) {
  auto f = TextTable::Fields(
      line, {"rewardLevel", "rewardItemScore_1", "rewardItemCount_1", "rewardItemScore_2", "rewardItemCount_2"}, false,
      error);
  if (!f) return std::nullopt;
  IngameRewardData d;
  // The indexes follow the order of the names passed to Fields, so the two must change together.
  d.rewardLevel = TextTable::ParseIntOrZero((*f)[0], "rewardLevel", note);
  d.rewardItemScore_1 = TextTable::ParseIntOrZero((*f)[1], "rewardItemScore_1", note);
  d.rewardItemCount_1 = TextTable::ParseIntOrZero((*f)[2], "rewardItemCount_1", note);
  d.rewardItemScore_2 = TextTable::ParseIntOrZero((*f)[3], "rewardItemScore_2", note);
  d.rewardItemCount_2 = TextTable::ParseIntOrZero((*f)[4], "rewardItemCount_2", note);
  return d;
}
