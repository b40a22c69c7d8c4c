#pragma once
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A local wall-clock date-time with one-second resolution. It holds the seconds since
// 1970-01-01T00:00:00 of the same (local) wall clock, so it carries no zone: the clock that made it
// has already applied the offset. Daily rewards, stage timers and the saved round-trip texts use it.
class DateTime {
 public:
  constexpr DateTime() = default;
  // From wall-clock seconds since 1970-01-01T00:00:00.
  static constexpr DateTime FromSeconds(int64_t seconds) { return DateTime(seconds); }
  // From calendar fields; nullopt when they do not name a real instant (month 13, Feb 30, 24:00:00...).
  static std::optional<DateTime> FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
  // Parses the round-trip text "yyyy-MM-ddTHH:mm:ss"; nullopt for anything else.
  static std::optional<DateTime> ParseRoundTripText(std::string_view text);

  int Year() const;
  int Month() const;  // 1..12
  int Day() const;    // day of the month, 1..31
  int Hour() const { return static_cast<int>(SecondOfDay() / 3600); }
  int Minute() const { return static_cast<int>(SecondOfDay() / 60 % 60); }
  int Second() const { return static_cast<int>(SecondOfDay() % 60); }
  constexpr int64_t TotalSeconds() const { return seconds; }

  constexpr DateTime AddSeconds(int64_t delta) const { return DateTime(seconds + delta); }
  constexpr DateTime AddDays(int64_t days) const { return DateTime(seconds + days * SecondsPerDay); }
  // Midnight at the start of this day.
  DateTime Date() const { return DateTime(seconds - SecondOfDay()); }
  // Seconds from `earlier` to this one (negative when `earlier` is in fact later).
  constexpr int64_t SecondsSince(DateTime earlier) const { return seconds - earlier.seconds; }

  // "yyyy-MM-ddTHH:mm:ss", e.g. "2026-12-23T05:05:02".
  std::string ToRoundTripText() const;
  // "yyyy-MM-dd".
  std::string ToDateText() const;

  constexpr auto operator<=>(const DateTime&) const = default;

  static constexpr int64_t SecondsPerDay = 86400;

 private:
  constexpr explicit DateTime(int64_t seconds_) : seconds(seconds_) {}
  // Seconds since this day's midnight, also for instants before 1970.
  constexpr int64_t SecondOfDay() const { return ((seconds % SecondsPerDay) + SecondsPerDay) % SecondsPerDay; }

  int64_t seconds = 0;
};

}  // namespace engine
