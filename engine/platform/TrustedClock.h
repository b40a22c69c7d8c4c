#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "engine/core/DateTime.h"

namespace engine {

class PrefsStore;

// The game's clock for daily rewards and timers: local wall time that never runs backwards, not even
// across restarts, and that ignores changes of the device clock while the game runs. At start it
// takes the later of the system time and the last time it handed out; from then on it advances
// with the monotonic clock only. The last time handed out is kept in the store.
class TrustedClock {
 public:
  using SecondsSource = std::function<int64_t()>;        // UTC seconds since the Unix epoch
  using MillisSource = std::function<int64_t()>;         // a monotonic clock in milliseconds
  using OffsetSource = std::function<int64_t(int64_t)>;  // UTC seconds -> local offset in seconds

  // `store` must outlive the clock. The sources default to the real system, steady and local-zone clocks.
  explicit TrustedClock(PrefsStore& store, SecondsSource systemSecondsUtc = SystemSecondsUtc,
                        MillisSource monotonicMillis = MonotonicMillis, OffsetSource utcOffset = LocalUtcOffset);

  // The trusted time as local wall time; remembers it in the store (written at the next commit).
  DateTime Now();
  // The trusted time in UTC seconds since the Unix epoch; remembers it like Now().
  int64_t NowUtcSeconds();

  static int64_t SystemSecondsUtc();
  static int64_t MonotonicMillis();
  // The machine's local zone offset (seconds east of UTC) at the given UTC instant.
  static int64_t LocalUtcOffset(int64_t utcSeconds);

  static constexpr const char* StoreKey = "TrustedClockLast";
  // The time in a stored text, when it is one between 1970 and the end of 9999.
  static std::optional<int64_t> StoredSeconds(std::string_view text);
  // The last second a time may name: far past any real clock and far from the ends of int64, so that
  // nothing added to it overflows.
  static constexpr int64_t LastSeconds = 253402300799;

 private:
  PrefsStore& store;
  MillisSource monotonicMillis;
  OffsetSource utcOffset;
  int64_t baseUtcSeconds;
  int64_t baseMonotonicMillis;
  int64_t lastStoredUtcSeconds;
};

}  // namespace engine
