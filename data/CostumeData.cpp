/*
 * Turns one text line of the costume table into a CostumeData by splitting it into named fields
 * and parsing the five part numbers; field 0, the slot, is skipped, so reading begins at index 1.
 */
#include "data/CostumeData.h"

#include "data/TextTable.h"

std::optional<CostumeData> CostumeData::FromLine(std::string_view line, std::string& error, std::string& note) {
  auto f = TextTable::Fields(line, {"slot", "accNum", "bodyNum", "headNum", "earNum", "armNum"}, false, error);
  if (!f) return std::nullopt;
  CostumeData d;
  d.accNum = TextTable::ParseIntOrZero((*f)[1], "accNum", note);
  d.bodyNum = TextTable::ParseIntOrZero((*f)[2], "bodyNum", note);
  d.headNum = TextTable::ParseIntOrZero((*f)[3], "headNum", note);
  d.earNum = TextTable::ParseIntOrZero((*f)[4], "earNum", note);
  d.armNum = TextTable::ParseIntOrZero((*f)[5], "armNum", note);
  return d;
}
