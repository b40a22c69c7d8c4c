#pragma once
#include <string>

#include "engine/core/DateTime.h"

namespace engine {
class PrefsStore;
class TrustedClock;
}  // namespace engine

// The time gates of the lobby's gifts on the trusted clock: the 30-minute coin gift, the 10-minute
// coins-for-an-ad offer and the daily reward, each with the time it was last taken. DataManager
// answers for them; the store and the clock outlive this object.
class RewardTimers {
 public:
  RewardTimers(engine::PrefsStore& store_, engine::TrustedClock& clock_) : store(store_), clock(clock_) {}

  // The stored round-trip texts ("" = never); written from a DateTime only.
  std::string LobbyRewardTime() const;
  void SetLobbyRewardTime(engine::DateTime time);
  std::string LobbyGetCoinAds() const;
  void SetLobbyGetCoinAds(engine::DateTime time);
  std::string DailyRewardTime() const;
  void SetDailyRewardTime(engine::DateTime time);

  // The gift, the offer and the daily reward are ready.
  bool GetLobbyRewardTime();
  bool GetLobbyGetCoinAdsTime();
  bool GetDailyRewardTime();

 private:
  bool TimeGateReady(const std::string& storedTime, int minutes);

  engine::PrefsStore& store;
  engine::TrustedClock& clock;
};
