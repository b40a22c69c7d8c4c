/*
 * Checks that DateTime converts between text, civil fields and a count of seconds without loss,
 * and that text off the exact format or calendar is turned away. Expected results are mostly
 * written as round-trip text, so the arithmetic checks lean on the parser and formatter that the
 * first test pins down.
 */
#include <gtest/gtest.h>

#include "engine/core/DateTime.h"

using engine::DateTime;

namespace {

TEST(DateTime, RoundTripTextKeepsEveryField) {
  for (const char* text : {"2026-12-23T05:05:02", "1970-01-01T00:00:00", "1969-12-31T23:59:59", "2024-02-29T12:00:00",
                           "9999-12-31T23:59:59", "0001-01-01T00:00:00"}) {
    auto parsed = DateTime::ParseRoundTripText(text);
    // A rejected text ends the test here, because the next line dereferences the result.
    ASSERT_TRUE(parsed) << text;
    EXPECT_EQ(parsed->ToRoundTripText(), text);
  }
  DateTime t = *DateTime::ParseRoundTripText("2026-12-23T05:05:02");
  EXPECT_EQ(t.Year(), 2026);
  EXPECT_EQ(t.Month(), 12);
  EXPECT_EQ(t.Day(), 23);
  EXPECT_EQ(t.Hour(), 5);
  EXPECT_EQ(t.Minute(), 5);
  EXPECT_EQ(t.Second(), 2);
  // 20,810 days of 86,400 s plus 18,302 s for 05:05:02, with no time zone shift.
  EXPECT_EQ(t.TotalSeconds(), 1'798'002'302);
  EXPECT_EQ(t.ToDateText(), "2026-12-23");
}

TEST(DateTime, TextsThatAreNotRoundTripTextsAreRejected) {
  for (const char* text : {"", "2026-12-23", "2026-12-23 05:05:02", "2026-12-23T05:05:02Z", "2026-12-23T05:05:2",
                           "2026-13-01T00:00:00", "2026-00-10T00:00:00", "2026-02-29T00:00:00", "2026-04-31T00:00:00",
                           "2026-12-23T24:00:00", "2026-12-23T05:60:00", "2026-12-23T05:05:60", "0000-01-01T00:00:00",
                           "+026-12-23T05:05:02", "2026-1a-23T05:05:02", "2026/12/23T05:05:02"}) {
    EXPECT_FALSE(DateTime::ParseRoundTripText(text)) << text;
  }
}

TEST(DateTime, ArithmeticCrossesMonthsYearsAndTheEpoch) {
  DateTime newYearsEve = *DateTime::FromCivil(2026, 12, 31, 23, 30, 0);
  EXPECT_EQ(newYearsEve.AddSeconds(1800).ToRoundTripText(), "2027-01-01T00:00:00");
  EXPECT_EQ(newYearsEve.AddDays(60).ToRoundTripText(), "2027-03-01T23:30:00");
  EXPECT_EQ(newYearsEve.AddDays(-365).ToDateText(), "2025-12-31");
  EXPECT_EQ(newYearsEve.Date().ToRoundTripText(), "2026-12-31T00:00:00");
  // Rounding must go down, not toward zero, or this would give 1970-01-01.
  EXPECT_EQ(DateTime::FromSeconds(-1).Date().ToRoundTripText(), "1969-12-31T00:00:00");
  EXPECT_EQ(newYearsEve.AddDays(1).SecondsSince(newYearsEve), 86'400);
  EXPECT_EQ(newYearsEve.SecondsSince(newYearsEve.AddSeconds(5)), -5);
  EXPECT_LT(newYearsEve, newYearsEve.AddSeconds(1));
  EXPECT_EQ(newYearsEve, *DateTime::ParseRoundTripText("2026-12-31T23:30:00"));
}

}  // namespace
