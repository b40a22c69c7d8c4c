#include "engine/platform/TrustedClock.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <ctime>
#include <string>

#include "engine/platform/PrefsStore.h"

namespace engine {

namespace {

// The store keeps the time as decimal text: its int type is 32 bits wide and would end in 2038. A text
// that is no time of the calendar reads as none (and is logged once).
int64_t ReadStoredSeconds(PrefsStore& store) {
  if (!store.HasKey(TrustedClock::StoreKey)) return 0;
  if (std::optional<int64_t> seconds = TrustedClock::StoredSeconds(store.GetString(TrustedClock::StoreKey))) {
    return *seconds;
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
  // A system clock (or a replay's) far outside the calendar counts from its nearer end.
  baseUtcSeconds = std::max(std::clamp<int64_t>(systemSecondsUtc(), 0, LastSeconds), lastStoredUtcSeconds);
}

std::optional<int64_t> TrustedClock::StoredSeconds(std::string_view text) {
  int64_t seconds = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  if (error == std::errc{} && end == text.data() + text.size() && seconds >= 0 && seconds <= LastSeconds) {
    return seconds;
  }
  return std::nullopt;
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
