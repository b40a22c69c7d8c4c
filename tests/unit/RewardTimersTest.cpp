#include <gtest/gtest.h>

#include <memory>

#include "data/DataManager.h"
#include "engine/core/DateTime.h"
#include "engine/platform/PrefsStore.h"
#include "engine/platform/Resources.h"
#include "engine/platform/TrustedClock.h"
#include "engine/scene/World.h"
#include "services/GPGSManager.h"
#include "tests/helpers/TempDir.h"

using engine::DateTime;

namespace {

// The game state on a trusted clock whose time the test moves forward by hand.
class RewardTimersTest : public testing::Test {
 protected:
  RewardTimersTest() {
    engine::Node* root = world.LastingScene().CreateNode("Lasting");
    root->AddComponent<GPGSManager>();
    data = root->AddComponent<DataManager>(store, clock, resources);
    world.Frame(1.0 / 60);
  }
  static int64_t At(int year, int month, int day, int hour, int minute = 0, int second = 0) {
    return DateTime::FromCivil(year, month, day, hour, minute, second)->TotalSeconds();
  }
  // Moves the clock to a local time (the clock runs on from its start by its monotonic source).
  void SetNow(int64_t seconds) { elapsedMillis = (seconds - start) * 1000; }
  DateTime Now() { return clock.Now(); }

  TempDir dir;
  engine::PrefsStore store{dir.File("prefs.db"), "test key"};
  int64_t start = At(2026, 12, 23, 10);
  int64_t elapsedMillis = 0;
  engine::TrustedClock clock{store, [this] { return start; }, [this] { return elapsedMillis; },
                             [](int64_t) { return int64_t{0}; }};
  engine::Resources resources{std::string(BV_SOURCE_DIR) + "/resources"};
  engine::World world;
  DataManager* data = nullptr;
};

}  // namespace

TEST_F(RewardTimersTest, AFreshInstallHasEveryGiftReady) {
  EXPECT_TRUE(data->GetLobbyRewardTime());
  EXPECT_TRUE(data->GetLobbyGetCoinAdsTime());
  EXPECT_TRUE(data->GetDailyRewardTime());
  EXPECT_EQ(data->GetLobbyRewardCount(), 100);
  data->SetLobbyRewardLevel(3);
  EXPECT_EQ(data->GetLobbyRewardCount(), 200);
}

TEST_F(RewardTimersTest, TheTimeGatesOpenWhenTheirWholeWaitHasPassed) {
  data->SetLobbyRewardTime(Now());  // the gift taken at 10:00:00
  data->SetLobbyGetCoinAds(Now());  // and coins for an ad
  struct Case {
    int minute, second;
    bool gift, ad;
  };
  for (const Case& c : {Case{0, 1, false, false}, Case{9, 59, false, false}, Case{10, 0, false, true},
                        Case{29, 59, false, true}, Case{30, 0, true, true}}) {
    SetNow(At(2026, 12, 23, 10, c.minute, c.second));
    EXPECT_EQ(data->GetLobbyRewardTime(), c.gift) << "10:" << c.minute << ":" << c.second;
    EXPECT_EQ(data->GetLobbyGetCoinAdsTime(), c.ad) << "10:" << c.minute << ":" << c.second;
  }
  // A gift stored half an hour in the future (taken while the clock was ahead) has exactly one hour
  // to go: not ready, although the remaining time's minutes and seconds are both zero.
  data->SetLobbyRewardTime(DateTime::FromSeconds(At(2026, 12, 23, 11, 0)));
  SetNow(At(2026, 12, 23, 10, 30));
  EXPECT_FALSE(data->GetLobbyRewardTime());
}

TEST_F(RewardTimersTest, TheDailyRewardIsReadyOnAnyLaterCalendarDay) {
  data->SetDailyRewardTime(DateTime::FromSeconds(At(2026, 12, 23, 9)));
  struct Case {
    int64_t now;
    bool ready;
  };
  // The same day of the next month is a later day too.
  for (const Case& c : {Case{At(2026, 12, 23, 23, 59, 59), false}, Case{At(2026, 12, 24, 0, 0, 0), true},
                        Case{At(2027, 1, 23, 9), true}}) {
    SetNow(c.now);
    EXPECT_EQ(data->GetDailyRewardTime(), c.ready) << DateTime::FromSeconds(c.now).ToRoundTripText();
  }
}

TEST_F(RewardTimersTest, TheBarsFillWithTheScoreAndTheLevelMovesOnWhenBothAreTaken) {
  const IngameRewardData& level1 = data->IngameRewardList.at(0);
  data->SetCurrentScore(level1.rewardItemScore_1);
  data->CheckIngameReward();
  EXPECT_FLOAT_EQ(data->GetIngameRewardItemValue_1(), 1.0f);
  EXPECT_EQ(data->GetIngameRewardState(1), static_cast<int>(IngameRewardState::Achieve));
  EXPECT_EQ(data->GetIngameRewardState(2), static_cast<int>(IngameRewardState::None));
  EXPECT_NEAR(data->GetIngameRewardItemValue_2(),
              static_cast<float>(level1.rewardItemScore_1) / static_cast<float>(level1.rewardItemScore_2), 1e-6);

  for (int level : {1, 20}) {
    data->SetIngameRewardLevel(level);
    data->SetIngameRewardScore(777, true);
    data->SetIngameRewardState(1, static_cast<int>(IngameRewardState::Rewarded));
    data->SetIngameRewardState(2, static_cast<int>(IngameRewardState::Rewarded));
    data->SetCurrentScore(0);
    data->CheckIngameReward();
    EXPECT_EQ(data->IngameRewardLevel(), level == 20 ? 20 : level + 1);
    EXPECT_EQ(data->GetIngameRewardState(1), static_cast<int>(IngameRewardState::None));
    EXPECT_EQ(data->GetIngameRewardState(2), static_cast<int>(IngameRewardState::None));
    EXPECT_EQ(data->GetIngameRewardScore(), 0);
  }
}
