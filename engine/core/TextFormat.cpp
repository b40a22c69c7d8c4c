#include "engine/core/TextFormat.h"

#include <fmt/format.h>

#include <cmath>

namespace engine {

namespace {

// Puts a ',' between each group of three digits of the leading run of digits in `plain`
// (which may start with '-' and continue with a fraction such as ".57").
std::string Grouped(const std::string& plain) {
  size_t start = (!plain.empty() && plain[0] == '-') ? 1 : 0;
  size_t end = plain.find_first_not_of("0123456789", start);
  if (end == std::string::npos) end = plain.size();
  std::string out = plain.substr(0, start);
  for (size_t i = start; i < end; ++i) {
    if (i > start && (end - i) % 3 == 0) out += ',';
    out += plain[i];
  }
  out.append(plain, end, std::string::npos);
  return out;
}

// A value that rounds to zero shows without a sign ("-0.00" -> "0.00").
std::string WithoutNegativeZero(std::string text) {
  if (text.size() > 1 && text[0] == '-' && text.find_first_of("123456789") == std::string::npos) text.erase(0, 1);
  return text;
}

}  // namespace

std::string TextFormat::N0(int64_t value) { return Grouped(fmt::format("{}", value)); }

std::string TextFormat::N2(double value) { return Grouped(WithoutNegativeZero(fmt::format("{:.2f}", value))); }

std::string TextFormat::Fixed0(double value) { return WithoutNegativeZero(fmt::format("{:.0f}", std::round(value))); }

}  // namespace engine
