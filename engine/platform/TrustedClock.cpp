#include "engine/platform/TrustedClock.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <ctime>
#include <string>

#include "engine/platform/PrefsStore.h"

namespace engine {

namespace {

// The last second a stored time may name: the end of the year 9999, far past any real clock and far
// from the ends of int64, so nothing added to it overflows.
constexpr int64_t LastStoredSeconds = 253402300799;

// The store keeps the time as decimal text: its int type is 32 bits wide and would end in 2038. A text
// that is no time of the calendar reads as none (and is logged once).
int64_t ReadStoredSeconds(PrefsStore& store) {
  if (!store.HasKey(TrustedClock::StoreKey)) return 0;
  std::string text = store.GetString(TrustedClock::StoreKey);
  int64_t seconds = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  if (error == std::errc{} && end == text.data() + text.size() && seconds >= 0 && seconds <= LastStoredSeconds) {
    return seconds;
  }
  store.Distrust(TrustedClock::StoreKey, "is no time between 1970 and 9999");
  return 0;
}

}  // namespace

TrustedClock::TrustedClock(PrefsStore& store_, SecondsSource systemSecondsUtc, MillisSource monotonicMillis_,
                           OffsetSource utcOffset_)
    : store(store_),
      monotonicMillis(std::move(monotonicMillis_)),
      utcOffset(std::move(utcOffset_)),
      baseMonotonicMillis(monotonicMillis()),
      lastStoredUtcSeconds(ReadStoredSeconds(store)) {
  baseUtcSeconds = std::max(systemSecondsUtc(), lastStoredUtcSeconds);
}

int64_t TrustedClock::NowUtcSeconds() {
  int64_t elapsedMillis = std::max<int64_t>(0, monotonicMillis() - baseMonotonicMillis);
  int64_t now = std::max(baseUtcSeconds + elapsedMillis / 1000, lastStoredUtcSeconds);
  if (now != lastStoredUtcSeconds) {
    store.SetString(StoreKey, std::to_string(now));
    lastStoredUtcSeconds = now;
  }
  return now;
}

DateTime TrustedClock::Now() {
  int64_t utc = NowUtcSeconds();
  return DateTime::FromSeconds(utc + utcOffset(utc));
}

int64_t TrustedClock::SystemSecondsUtc() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

int64_t TrustedClock::MonotonicMillis() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

int64_t TrustedClock::LocalUtcOffset(int64_t utcSeconds) {
  std::time_t t = static_cast<std::time_t>(utcSeconds);
  std::tm local{};
  return localtime_r(&t, &local) ? local.tm_gmtoff : 0;
}

}  // namespace engine
