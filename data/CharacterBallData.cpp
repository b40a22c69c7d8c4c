/*
 * Converts one catalog line into a CharacterBallData, rejecting it only when the split into fields
 * fails.
 */
#include "data/CharacterBallData.h"

#include "data/TextTable.h"

std::optional<CharacterBallData> CharacterBallData::FromLine(std::string_view line, std::string& error,
                                                             std::string& note) {
  auto f = TextTable::Fields(line, {"idx", "price", "housingLock", "spriteName"}, true, error);
  if (!f) return std::nullopt;
  CharacterBallData d;
  // The three conversions share `note` and do not stop the parse, so a bad price still yields a
  // row.
  d.idx = TextTable::ParseIntOrZero((*f)[0], "idx", note);
  d.price = TextTable::ParseIntOrZero((*f)[1], "price", note);
  d.housingLock = TextTable::ParseIntOrZero((*f)[2], "housingLock", note);
  d.spriteName = std::string((*f)[3]);
  return d;
}
