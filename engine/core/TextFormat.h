#pragma once
#include <cstdint>
#include <string>

namespace engine {

// The number formats the game shows everywhere (coins, scores, prices). They are the same on every
// machine: '.' as the decimal point and ',' between groups of three digits, whatever the locale.
class TextFormat {
 public:
  // Grouped whole number: 1234567 -> "1,234,567", -1234 -> "-1,234".
  static std::string N0(int64_t value);
  // Grouped with two decimals, rounded: 1234.567 -> "1,234.57".
  static std::string N2(double value);
  // Whole number rounded half away from zero, no grouping: 2.5 -> "3", 3.49 -> "3".
  static std::string Fixed0(double value);
};

}  // namespace engine
