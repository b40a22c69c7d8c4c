#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "core/InstanceItem.h"
#include "data/DataManager.h"
#include "data/RewardTimers.h"
#include "engine/platform/PrefsStore.h"
#include "engine/platform/TrustedClock.h"
#include "engine/scene/World.h"
#include "engine/ui/Label.h"
#include "lobby/DailyRewardControl.h"
#include "lobby/DailyRewardNoticePupControl.h"
#include "lobby/LobbyManager.h"
#include "popups/AdsMessagePupControl.h"
#include "scenes/DailyRewardPopup.h"
#include "scenes/LobbyScene.h"
#include "tests/helpers/GameHarness.h"
#include "tests/helpers/TempDir.h"

using engine::DateTime;

namespace {

// The lobby on the harness's clock, which starts at 08:00 local time.
class DailyRewardTest : public ::testing::Test, public GameHarness {
 protected:
  void OpenLobby() {
    world.LoadSceneNow(static_cast<int>(SceneType::Lobby));
    RunFor(0.1);
  }
  LobbyManager& lobby() { return *LobbyManager::instance; }
  DailyRewardControl& daily() { return *lobby().dailyPup; }
  DailyRewardNoticePupControl& notice() { return *lobby().myDRCommonPup; }
  engine::Node* Find(const std::string& path) { return world.ActiveScene()->Find(path); }
  void TapNode(const std::string& path) { Tap(Find(path)->position()); }
  void TapDaily(const char* path) { TapNode(std::string(LobbyScene::kDailyPopup) + "/" + path); }
  // The slot that is lit (the next one), or -1.
  int LitSlot() {
    int lit = -1;
    for (size_t i = 0; i < daily().rewardOn.size(); ++i) {
      if (daily().rewardOn[i]->activeSelf()) {
        EXPECT_EQ(lit, -1) << "two slots lit";
        lit = static_cast<int>(i);
      }
    }
    return lit;
  }
  void OpenDaily() {
    TapNode(LobbyScene::kDailyButton);
    RunFor(0.6);
    ASSERT_TRUE(daily().IsOpen());
  }
  // Claims through the notice's OK and waits for the lobby's loading overlay to go.
  void ClaimWithOk() {
    TapDaily(DailyRewardPopup::kClaim);
    RunFor(0.6);
    ASSERT_TRUE(notice().IsOpen());
    TapNode(std::string(LobbyScene::kDailyNotice) + "/" + DailyRewardPopup::kNoticeOk);
    RunFor(1.6);
  }
  void AdvanceSeconds(int64_t seconds) {
    clockMillis += seconds * 1000;
    RunFor(0.1);
  }
  int Booster(InstanceItem item) { return data().GetInstanceItemList(static_cast<int>(item)); }
};

// A new player: slot 0 lit, the claim shown; the claim pays one bomb booster through the notice and
// lights slot 1, and the video button takes the claim's place.
TEST_F(DailyRewardTest, ANewPlayersFirstClaimPaysTheBombBoosterAndLightsTheNextSlot) {
  OpenLobby();
  EXPECT_TRUE(lobby().NewSignObj[3]->activeInHierarchy());
  OpenDaily();
  EXPECT_EQ(lobby().curPopup, &daily());
  EXPECT_EQ(LitSlot(), 0);
  EXPECT_TRUE(daily().ClaimShown());
  EXPECT_FALSE(daily().VideoShown());
  const int bombs = Booster(InstanceItem::AllBlockDamage);
  const int coins = data().GetCoin();
  ClaimWithOk();
  EXPECT_FALSE(notice().IsOpen());
  EXPECT_EQ(Booster(InstanceItem::AllBlockDamage), bombs + 1);
  EXPECT_EQ(data().GetCoin(), coins);
  EXPECT_EQ(data().DailyRewardCount(), 1);
  EXPECT_EQ(LitSlot(), 1);
  EXPECT_TRUE(daily().rewardClear[0]->activeSelf());
  EXPECT_FALSE(daily().ClaimShown());
  EXPECT_TRUE(daily().VideoShown());
  EXPECT_EQ(lobby().curPopup, &daily());  // the notice handed the daily popup back
  EXPECT_FALSE(lobby().NewSignObj[3]->activeInHierarchy());
  EXPECT_EQ(engine::DateTime::ParseRoundTripText(data().DailyRewardTime())->Day(), 15);
  // A second claim the same day does nothing: the claim button is hidden.
  daily().ClickDailyRewardGet();
  RunFor(0.6);
  EXPECT_FALSE(notice().IsOpen());
  PressBack();
  RunFor(0.6);
  EXPECT_FALSE(daily().IsOpen());
  EXPECT_EQ(lobby().curPopup, nullptr);
}

// Every step of the cycle pays what its slot shows and moves on; slot 5's 150 coins wrap to slot 0.
TEST_F(DailyRewardTest, EachSlotPaysItsStepAndTheLastWrapsToTheFirst) {
  struct Case {
    int slot;
    int coins;
    std::optional<InstanceItem> booster;
    int next;
  };
  const Case cases[] = {{0, 0, InstanceItem::AllBlockDamage, 1}, {1, 50, std::nullopt, 2},
                        {2, 0, InstanceItem::Undo, 3},           {3, 100, std::nullopt, 4},
                        {4, 0, InstanceItem::DoubleBall, 5},     {5, 150, std::nullopt, 0}};
  OpenLobby();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot);
    data().SetDailyRewardCount(c.slot);
    AdvanceSeconds(24 * 3600);  // a new day each time
    OpenDaily();
    EXPECT_EQ(LitSlot(), c.slot);
    const int coins = data().GetCoin();
    const int boosters[] = {Booster(InstanceItem::DoubleBall), Booster(InstanceItem::AllBlockDamage),
                            Booster(InstanceItem::Undo)};
    ClaimWithOk();
    EXPECT_EQ(data().GetCoin(), coins + c.coins);
    for (int b = 0; b < 3; ++b) {
      const bool paid = c.booster && static_cast<int>(*c.booster) == b;
      EXPECT_EQ(Booster(static_cast<InstanceItem>(b)), boosters[b] + (paid ? 1 : 0)) << b;
    }
    EXPECT_EQ(data().DailyRewardCount(), c.next);
    EXPECT_EQ(LitSlot(), c.next);
    PressBack();
    RunFor(0.6);
  }
}

// The video step: without a video the "no video" popup opens, the step counts as used and nothing
// is paid; a watched video pays the next slot the same day (the claim's day stays stored), and then
// both buttons show their disabled looks.
TEST_F(DailyRewardTest, TheVideoStepPaysTheNextSlotThenBothButtonsWaitForMidnight) {
  OpenLobby();
  OpenDaily();
  ClaimWithOk();
  const std::string claimed = data().DailyRewardTime();
  const int coins = data().GetCoin();
  AdvanceSeconds(3600);
  lobby().DailyRewardAdPaid();  // what the advertising front end does when the video pays
  RunFor(0.6);
  EXPECT_FALSE(daily().IsOpen());
  ASSERT_TRUE(notice().IsOpen());
  EXPECT_EQ(lobby().curPopup, &notice());
  PressBack();  // the back key pays as well
  RunFor(0.6);
  EXPECT_EQ(data().GetCoin(), coins + 50);
  EXPECT_EQ(data().DailyRewardCount(), 2);
  EXPECT_EQ(data().DailyRewardTime(), claimed);
  EXPECT_EQ(lobby().curPopup, nullptr);

  OpenDaily();
  ASSERT_TRUE(daily().VideoShown());
  TapDaily(DailyRewardPopup::kVideo);
  RunFor(0.6);
  EXPECT_TRUE(lobby().myAdsMessPup->IsOpen());
  EXPECT_TRUE(data().DailyRewardAD());
  EXPECT_FALSE(notice().IsOpen());
  EXPECT_EQ(data().GetCoin(), coins + 50);
  EXPECT_FALSE(daily().ClaimShown());
  EXPECT_FALSE(daily().VideoShown());
  EXPECT_TRUE(daily().rewardOffArr[0]->activeSelf());
  EXPECT_TRUE(daily().rewardOffArr[1]->activeSelf());
  PressBack();
  RunFor(0.6);
  EXPECT_EQ(lobby().curPopup, &daily());
  daily().ClickRewardSlot();  // the lit slot does nothing now
  RunFor(0.6);
  EXPECT_FALSE(notice().IsOpen());
  EXPECT_FALSE(lobby().myAdsMessPup->IsOpen());
}

// The countdown reads the time left until midnight, 00:00:00 at 23:59:59; a second later the claim
// is back, the video step is offered again after it, and the next slot pays.
TEST_F(DailyRewardTest, MidnightBringsTheClaimBackWhileThePopupIsOpen) {
  OpenLobby();
  OpenDaily();
  ClaimWithOk();
  EXPECT_EQ(daily().coolTimeLabel->text(), "15:59:59");
  data().SetDailyRewardAD(true);
  daily().SetButtonState();
  AdvanceSeconds(16 * 3600 - 1);  // 23:59:59
  EXPECT_EQ(daily().coolTimeLabel->text(), "00:00:00");
  EXPECT_FALSE(daily().ClaimShown());
  EXPECT_FALSE(lobby().NewSignObj[3]->activeInHierarchy());
  AdvanceSeconds(1);  // 00:00:00 the next day
  EXPECT_TRUE(daily().ClaimShown());
  EXPECT_FALSE(data().DailyRewardAD());
  EXPECT_TRUE(lobby().NewSignObj[3]->activeInHierarchy());
  const int coins = data().GetCoin();
  ClaimWithOk();
  EXPECT_EQ(data().GetCoin(), coins + 50);
  EXPECT_EQ(LitSlot(), 2);
  EXPECT_TRUE(daily().VideoShown());
}

// After a cloud restore the lobby offers the day's reward by itself once a run, a second after it
// opens, and not while the reward is taken.
TEST_F(DailyRewardTest, AfterACloudRestoreTheLobbyOffersTheRewardOnceARun) {
  data().SetLobbyTipView(true);
  OpenLobby();
  RunFor(1.2);
  ASSERT_TRUE(daily().IsOpen());
  EXPECT_TRUE(daily().isFirstCall);
  PressBack();
  RunFor(0.6);
  EXPECT_EQ(lobby().curPopup, nullptr);
  OpenLobby();
  RunFor(1.5);
  EXPECT_FALSE(daily().IsOpen());  // once a run
}

// The daily gate across restarts on the trusted clock: the clock set back neither gives the day's
// reward twice nor loses the next day's; a clock set forward is believed from then on.
TEST(DailyRewardClockTest, RestartsWithTheClockMovedBackAndForth) {
  TempDir dir;
  const auto at = [](int day, int hour) { return DateTime::FromCivil(2027, 3, day, hour)->TotalSeconds(); };
  struct Run {
    int64_t system;  // the machine's clock at the start
    bool claim;      // the player claims when ready
    bool ready;      // the reward is offered
    int day;         // the trusted day of the month
  };
  const Run runs[] = {
      {at(10, 9), true, true, 10},     // first claim
      {at(8, 12), true, false, 10},    // the clock set two days back: still the 10th, nothing twice
      {at(10, 23), false, false, 10},  // the same day again
      {at(11, 1), true, true, 11},     // the next day: ready, none lost by the earlier move back
      {at(14, 9), true, true, 14},     // set forward three days: believed
      {at(12, 9), false, false, 14},   // set back to the real day: still the 14th, no claim
      {at(15, 0), false, true, 15},    // the next day after the latest one: ready again
  };
  int claims = 0;
  for (const Run& r : runs) {
    SCOPED_TRACE(r.system);
    engine::PrefsStore store{dir.File("prefs.db"), "test key"};
    engine::TrustedClock clock{store, [&r] { return r.system; }, [] { return int64_t{0}; },
                               [](int64_t) { return int64_t{0}; }};
    RewardTimers timers{store, clock};
    EXPECT_EQ(clock.Now().Day(), r.day);
    EXPECT_EQ(timers.GetDailyRewardTime(), r.ready);
    if (r.claim && timers.GetDailyRewardTime()) {
      timers.SetDailyRewardTime(clock.Now());
      ++claims;
    }
    store.Commit();
  }
  EXPECT_EQ(claims, 3);
}

}  // namespace
