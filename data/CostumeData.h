#pragma once
#include <optional>
#include <string>
#include <string_view>

// The costume parts the character of one slot wears; each is a part index or -1 for none.
// Table line: a slot number that is not read, then accNum, bodyNum, headNum, earNum, armNum.
struct CostumeData {
  int accNum = 0;
  int bodyNum = 0;
  int headNum = 0;
  int earNum = 0;
  int armNum = 0;

  // Fields that do not parse give 0 (each noted in `note`); a line with too few fields gives nullopt and `error`.
  static std::optional<CostumeData> FromLine(std::string_view line, std::string& error, std::string& note);
};
