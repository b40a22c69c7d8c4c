/*
 * Checks number-to-text formatting against tables of values: integers with comma groups, and
 * doubles rounded to two decimals or to none.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/core/TextFormat.h"

using engine::TextFormat;

namespace {

TEST(TextFormat, N0GroupsThousands) {
  struct Case {
    int64_t value;
    const char* text;
  };
  // The smallest int64_t has no positive counterpart, so its digits cannot be had by simply
  // negating it.
  for (Case c : {Case{0, "0"}, Case{999, "999"}, Case{1000, "1,000"}, Case{99999, "99,999"}, Case{100000, "100,000"},
                 Case{1234567, "1,234,567"}, Case{-1234, "-1,234"}, Case{-999, "-999"},
                 Case{std::numeric_limits<int64_t>::min(), "-9,223,372,036,854,775,808"}}) {
    EXPECT_EQ(TextFormat::N0(c.value), c.text) << c.value;
  }
}

TEST(TextFormat, N2AndFixed0Round) {
  struct Case {
    double value;
    const char* n2;
    const char* fixed0;
  };
  // Halves round away from zero (2.5 to 3, -2.5 to -3), 999.999 carries into a new group, and
  // -0.001 loses its sign.
  for (Case c : {Case{1234.567, "1,234.57", "1235"}, Case{2.5, "2.50", "3"}, Case{3.49, "3.49", "3"},
                 Case{0, "0.00", "0"}, Case{-1234567.891, "-1,234,567.89", "-1234568"},
                 Case{999.999, "1,000.00", "1000"}, Case{-0.001, "0.00", "0"}, Case{-2.5, "-2.50", "-3"}}) {
    EXPECT_EQ(TextFormat::N2(c.value), c.n2) << c.value;
    EXPECT_EQ(TextFormat::Fixed0(c.value), c.fixed0) << c.value;
  }
}

}  // namespace
