#include "data/RewardTimers.h"

#include <cstdint>
#include <optional>

#include "data/StoreKeys.h"
#include "engine/core/Log.h"
#include "engine/platform/TrustedClock.h"

std::string RewardTimers::LobbyRewardTime() const { return StoreKeys::LobbyRewardTime.Read(store); }
void RewardTimers::SetLobbyRewardTime(engine::DateTime time) {
  StoreKeys::LobbyRewardTime.Write(store, time.ToRoundTripText());
}
std::string RewardTimers::LobbyGetCoinAds() const { return StoreKeys::LobbyGetCoinAds.Read(store); }
void RewardTimers::SetLobbyGetCoinAds(engine::DateTime time) {
  StoreKeys::LobbyGetCoinAds.Write(store, time.ToRoundTripText());
}
std::string RewardTimers::DailyRewardTime() const { return StoreKeys::DailyRewardTime.Read(store); }
void RewardTimers::SetDailyRewardTime(engine::DateTime time) {
  StoreKeys::DailyRewardTime.Write(store, time.ToRoundTripText());
}

// A gate of `minutes` after the stored time is ready once less than a second of it remains. The whole
// remaining time counts (a gift that still has an hour to go is not ready), and an empty or damaged
// time never locks the player out.
bool RewardTimers::TimeGateReady(const std::string& storedTime, int minutes) {
  if (storedTime.empty()) return true;
  std::optional<engine::DateTime> taken = engine::DateTime::ParseRoundTripText(storedTime);
  if (!taken) {
    engine::Log::Info("DataManager: a stored reward time does not parse; the gift counts as ready");
    return true;
  }
  return taken->AddSeconds(int64_t{minutes} * 60).SecondsSince(clock.Now()) < 1;
}

bool RewardTimers::GetLobbyRewardTime() { return TimeGateReady(LobbyRewardTime(), 30); }

bool RewardTimers::GetLobbyGetCoinAdsTime() { return TimeGateReady(LobbyGetCoinAds(), 10); }

// Ready again on any later calendar day (the whole date counts, not just the day of the month).
bool RewardTimers::GetDailyRewardTime() {
  std::string stored = DailyRewardTime();
  if (stored.empty()) return true;
  std::optional<engine::DateTime> taken = engine::DateTime::ParseRoundTripText(stored);
  if (!taken) {
    engine::Log::Info("DataManager: the stored daily reward time does not parse; the reward counts as ready");
    return true;
  }
  return taken->Date() < clock.Now().Date();
}
