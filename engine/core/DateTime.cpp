/*
 * Converts between a count of wall-clock seconds and calendar fields or text. Reading goes from
 * text through digit groups to FromCivil, which does the range checks and yields the count.
 * Writing goes the other way, with CalendarDay recomputing the date from the count on each call.
 */
#include "engine/core/DateTime.h"

#include <fmt/format.h>

#include <chrono>

namespace engine {

namespace {

std::chrono::year_month_day CalendarDay(int64_t seconds) {
  int64_t days = seconds / DateTime::SecondsPerDay;
  // Division truncates towards zero, so instants before 1970 need one day less: -1 s divides to
  // day 0 with remainder -1 and becomes day -1, 1969-12-31.
  if (seconds % DateTime::SecondsPerDay < 0) --days;
  return std::chrono::year_month_day{std::chrono::sys_days{std::chrono::days{days}}};
}

// Reads `count` decimal digits at `at`; -1 if any of them is not a digit.
int ReadDigits(std::string_view text, size_t at, size_t count) {
  int value = 0;
  for (size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

}  // namespace

std::optional<DateTime> DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second) {
  if (month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
  std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                   std::chrono::day{static_cast<unsigned>(day)}};
  // Catches days the plain 1..31 test lets through, such as 30 February or 29 February outside a
  // leap year.
  if (!date.ok()) return std::nullopt;
  int64_t days = std::chrono::sys_days{date}.time_since_epoch().count();
  return DateTime(days * SecondsPerDay + hour * 3600 + minute * 60 + second);
}

std::optional<DateTime> DateTime::ParseRoundTripText(std::string_view text) {
  // yyyy-MM-ddTHH:mm:ss
  // 0123456789012345678
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':') {
    return std::nullopt;
  }
  int year = ReadDigits(text, 0, 4), month = ReadDigits(text, 5, 2), day = ReadDigits(text, 8, 2);
  int hour = ReadDigits(text, 11, 2), minute = ReadDigits(text, 14, 2), second = ReadDigits(text, 17, 2);
  // A non-digit gives -1, and year 0 is refused too; a month or day of 00 passes here and is
  // refused by FromCivil.
  if (year < 1 || month < 0 || day < 0 || hour < 0 || minute < 0 || second < 0) return std::nullopt;
  return FromCivil(year, month, day, hour, minute, second);
}

int DateTime::Year() const { return static_cast<int>(CalendarDay(seconds).year()); }

int DateTime::Month() const { return static_cast<int>(static_cast<unsigned>(CalendarDay(seconds).month())); }

int DateTime::Day() const { return static_cast<int>(static_cast<unsigned>(CalendarDay(seconds).day())); }

std::string DateTime::ToRoundTripText() const {
  return fmt::format("{}T{:02}:{:02}:{:02}", ToDateText(), Hour(), Minute(), Second());
}

std::string DateTime::ToDateText() const {
  auto date = CalendarDay(seconds);
  // Zero padding keeps years below 1000 at four digits, so the fixed positions in
  // ParseRoundTripText still match.
  return fmt::format("{:04}-{:02}-{:02}", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                     static_cast<unsigned>(date.day()));
}

}  // namespace engine
