/*
 * Builds a BallData from one table line: the line is split into six named fields, the four numeric
 * ones are converted, and the two text ones are copied.
 */
#include "data/BallData.h"

#include "data/TextTable.h"

namespace {

bool ReadInt(std::string_view field, const char* name, int& out, std::string& error) {
  auto v = TextTable::ParseInt(field);
  if (!v) {
    error = std::string("field '") + name + "' is not a number: " + TextTable::Quoted(field);
    return false;
  }
  out = *v;
  return true;
}

}  // namespace

std::optional<BallData> BallData::FromLine(std::string_view line, std::string& error, std::string& /*note*/) {
  auto f = TextTable::Fields(line, {"bIdx", "bGrade", "bName", "bSkill", "bEffectIdx", "bTag"}, true, error);
  if (!f) return std::nullopt;
  BallData d;
  // The chain stops at the first field that fails, so `error` names the leftmost bad number.
  if (!ReadInt((*f)[0], "bIdx", d.bIdx, error) || !ReadInt((*f)[1], "bGrade", d.bGrade, error) ||
      !ReadInt((*f)[3], "bSkill", d.bSkill, error) || !ReadInt((*f)[4], "bEffectIdx", d.bEffectIdx, error)) {
    return std::nullopt;
  }
  d.bName = std::string((*f)[2]);
  d.bTag = std::string((*f)[5]);
  return d;
}
