#include "data/CostumeData.h"

#include "data/TextTable.h"

std::optional<CostumeData> CostumeData::FromLine(std::string_view line, std::string& error) {
  auto f = TextTable::Fields(line, {"slot", "accNum", "bodyNum", "headNum", "earNum", "armNum"}, false, error);
  if (!f) return std::nullopt;
  CostumeData d;
  d.accNum = TextTable::ParseIntOrZero((*f)[1]);
  d.bodyNum = TextTable::ParseIntOrZero((*f)[2]);
  d.headNum = TextTable::ParseIntOrZero((*f)[3]);
  d.earNum = TextTable::ParseIntOrZero((*f)[4]);
  d.armNum = TextTable::ParseIntOrZero((*f)[5]);
  return d;
}
