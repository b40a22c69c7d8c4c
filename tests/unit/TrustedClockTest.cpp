#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/PrefsStore.h"
#include "engine/platform/TrustedClock.h"
#include "tests/helpers/TempDir.h"

using engine::PrefsStore;
using engine::TrustedClock;

namespace {

// A device whose wall clock the player can set at will; the monotonic clock restarts with each run.
class TrustedClockTest : public testing::Test {
 protected:
  std::unique_ptr<TrustedClock> StartRun() {
    monotonicMillis = 5'000'000;  // an arbitrary origin, different from the last run's
    return std::make_unique<TrustedClock>(
        *store, [this] { return systemSeconds; }, [this] { return monotonicMillis; },
        [this](int64_t) { return offsetSeconds; });
  }
  void RestartStore() {
    store.reset();
    store = std::make_unique<PrefsStore>(dir.File("prefs.db"), "k");
  }

  static constexpr int64_t Dec23 = 1'798'002'302;  // 2026-12-23T05:05:02 UTC
  TempDir dir;
  std::unique_ptr<PrefsStore> store = std::make_unique<PrefsStore>(dir.File("prefs.db"), "k");
  int64_t systemSeconds = Dec23;
  int64_t monotonicMillis = 0;
  int64_t offsetSeconds = 0;
};

TEST_F(TrustedClockTest, FollowsTheMonotonicClockAndIgnoresSystemClockChanges) {
  auto clock = StartRun();
  EXPECT_EQ(clock->NowUtcSeconds(), Dec23);
  monotonicMillis += 2'999;
  EXPECT_EQ(clock->NowUtcSeconds(), Dec23 + 2);
  systemSeconds -= 86'400;  // set back a day during the run
  monotonicMillis += 1;
  EXPECT_EQ(clock->NowUtcSeconds(), Dec23 + 3);
  systemSeconds += 10 * 86'400;  // and forward
  EXPECT_EQ(clock->NowUtcSeconds(), Dec23 + 3);
}

TEST_F(TrustedClockTest, NeverGoesBackAcrossRestarts) {
  {
    auto clock = StartRun();
    monotonicMillis += 3'600'000;
    EXPECT_EQ(clock->NowUtcSeconds(), Dec23 + 3600);
  }
  RestartStore();  // the game quits; the last time handed out is on disk
  systemSeconds = Dec23 - 7 * 86'400;
  auto clock = StartRun();
  EXPECT_EQ(clock->NowUtcSeconds(), Dec23 + 3600);
  monotonicMillis += 10'000;
  EXPECT_EQ(clock->NowUtcSeconds(), Dec23 + 3610);

  RestartStore();
  systemSeconds = Dec23 + 86'400;  // a later system time is taken as it is
  EXPECT_EQ(StartRun()->NowUtcSeconds(), Dec23 + 86'400);
}

TEST_F(TrustedClockTest, NowIsLocalWallTime) {
  offsetSeconds = 9 * 3600;
  auto clock = StartRun();
  EXPECT_EQ(clock->Now().ToRoundTripText(), "2026-12-23T14:05:02");
  offsetSeconds = -6 * 3600;
  EXPECT_EQ(clock->Now().ToRoundTripText(), "2026-12-22T23:05:02");
}

// A stored time passes its MAC whatever it holds: one that is no time of the calendar (a forged
// 2^63-1 would overflow the clock's sums) reads as none, and the clock runs from the system time.
TEST_F(TrustedClockTest, AStoredTimeOutsideTheCalendarReadsAsNone) {
  for (const char* stored : {"9223372036854775807", "-5", "253402300800", "soon"}) {
    SCOPED_TRACE(stored);
    store->SetString(TrustedClock::StoreKey, stored);
    RestartStore();
    auto clock = StartRun();
    monotonicMillis += 3000;
    EXPECT_EQ(clock->NowUtcSeconds(), Dec23 + 3);
    EXPECT_EQ(store->GetString(TrustedClock::StoreKey), std::to_string(Dec23 + 3));
  }
}

}  // namespace
