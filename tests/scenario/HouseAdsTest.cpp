// The house videos: a spot watched to the end pays its purpose's reward once, a spot closed early
// pays nothing, the two sources take turns, and a reward survives a scene change or a stop of the
// game between "earned" and its payment without being paid twice.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/ProgressStates.h"
#include "core/ServiceTypes.h"
#include "core/UIState.h"
#include "engine/scene/Node.h"
#include "engine/ui/Label.h"
#include "engine/ui/UICollider.h"
#include "lobby/LobbyManager.h"
#include "play/hud/BottomItemBtn.h"
#include "popups/AdsMessagePupControl.h"
#include "popups/CommonPupControl.h"
#include "services/AdsManager.h"
#include "services/HouseAdPlayer.h"
#include "tests/helpers/ChildProcess.h"
#include "tests/helpers/GameHarness.h"
#include "tests/helpers/StageLayout.h"

namespace {

constexpr double kLoaded = 2;  // real seconds after which both sources hold a video

class HouseAdsTest : public ::testing::Test, public GameHarness {
 protected:
  HouseAdsTest() : GameHarness(1, true) {}

  AdsManager& ads() { return *AdsManager::instance; }
  HouseAdPlayer& player() { return *ads().player; }
  int Stock(InstanceItem item) { return data().GetInstanceItemList(static_cast<int>(item)); }
  engine::Node* Find(const std::string& path) { return hud.root->Find(path); }

  // A classic game under way, with both sources loaded.
  void Playing() {
    Start(GameMode::CLASSIC);
    RunFor(kLoaded);
    ASSERT_TRUE(ads().isRewardLoad(adsType::none));
  }
  void WatchToTheEnd() {
    ASSERT_TRUE(player().IsPlaying());
    ASSERT_TRUE(RunUntil([this] { return !player().IsPlaying(); }, 10));
    RunFor(1);  // the payment and the reload after it
  }
  // The player's close button, tapped where it is drawn once it shows.
  void CloseEarly() {
    ASSERT_TRUE(player().IsPlaying());
    engine::Node* close = player().node()->Find("HouseAd/Close");
    EXPECT_FALSE(close->activeInHierarchy()) << "the close button waits a moment";
    RunFor(HouseAdPlayer::kCloseAfter + 0.1);
    ASSERT_TRUE(close->activeInHierarchy());
    Tap(close->position());
    EXPECT_FALSE(player().IsPlaying());
    RunFor(1);
  }
  // The game stops and starts again on the same store: the front end and its spot are gone, a new
  // one starts, and the game opens again.
  void Restart() {
    engine::Scene& lasting = world.LastingScene();
    lasting.Destroy(player().node());
    lasting.Destroy(&ads());
    world.Frame(kFrame);
    ASSERT_EQ(AdsManager::instance, nullptr);
    lasting.CreateNode("Ads")->AddComponent<AdsManager>(true, 5, 1.5);
    Start(GameMode::CLASSIC);
  }
  // A stage that reaches the floor at once, for the continue offer.
  void LoseAStage() {
    const std::vector<std::string> wall(8, "99 99 99 99 99 99 99 99 99");
    OpenStageFile(StageLayout(wall, wall));
    for (int i = 0; i < 30 && !ui().isResult; ++i) {
      board().SetUpCount(false);
      RunFor(1);
    }
    RunFor(0.5);
  }
};

TEST_F(HouseAdsTest, TheContinueVideoWatchedContinuesAndUsesTodaysFreeContinue) {
  KeepLobbyEmpty();
  SetCoins(0);
  LoseAStage();
  ASSERT_TRUE(ui().isContinueGame) << "a free continue is offered without coins";
  EXPECT_TRUE(Find("Overlay/Continue/Video")->activeInHierarchy());
  EXPECT_FALSE(Find("Overlay/Continue/Coins")->activeInHierarchy());
  ASSERT_TRUE(PressButton("Overlay/Continue/Video"));
  const float left = ui().time_;
  RunFor(3);
  EXPECT_EQ(ui().time_, left) << "the countdown waits for the video";
  WatchToTheEnd();
  EXPECT_FALSE(ui().isContinueGame);
  EXPECT_EQ(controller().uiState, UIState::InGame);
  EXPECT_TRUE(ui().continueTodayAD);
  EXPECT_EQ(data().ContinueDateAD(), data().Today());
  EXPECT_EQ(data().GetCoin(), 0);
  EXPECT_EQ(ads().paidByPurpose[adsType::continueAD], 1);
  EXPECT_EQ(data().MyAdsType(), -1);
}

TEST_F(HouseAdsTest, TheContinueVideoClosedEarlyPaysNothing) {
  KeepLobbyEmpty();
  SetCoins(0);
  LoseAStage();
  ASSERT_TRUE(PressButton("Overlay/Continue/Video"));
  CloseEarly();
  EXPECT_TRUE(ui().isContinueGame) << "the offer stands";
  EXPECT_FALSE(ui().continueTodayAD);
  EXPECT_EQ(data().ContinueDateAD(), "");
  EXPECT_EQ(ads().adsWatched, 0);
  EXPECT_FALSE(ads().isAdsPlay);
  EXPECT_FALSE(Find("Overlay/Continue/Video")->activeInHierarchy()) << "that video is gone";
  ASSERT_TRUE(PressButton("Overlay/Continue/NoThanks"));
  RunFor(0.5);
  EXPECT_FALSE(ui().isContinueGame);
}

// Each purpose pays what it stands for, once, whatever is left running afterwards.
TEST_F(HouseAdsTest, EachPurposePaysItsRewardOnce) {
  struct Case {
    adsType purpose;
    int coins, bombs;
    int rewardState1, rewardState2;
    bool coinOfferRestarts, freeContinueUsed;
  };
  constexpr int kRewarded = static_cast<int>(IngameRewardState::Rewarded);
  const std::vector<Case> cases{
      {adsType::getCoin, 30, 0, 0, 0, true, false},
      {adsType::rewardCoin, 50, 0, kRewarded, 0, false, false},
      {adsType::rewardItem, 0, 2, 0, kRewarded, false, false},
      {adsType::continueAD, 0, 0, 0, 0, false, true},
      {adsType::plusBall, 0, 0, 0, 0, false, false},
      {adsType::dailyReward, 0, 0, 0, 0, false, false},
      {adsType::preMonster, 0, 0, 0, 0, false, false},
      {adsType::preBall, 0, 0, 0, 0, false, false},
  };
  KeepLobbyEmpty();
  for (const Case& c : cases) {
    SCOPED_TRACE(AdsManager::PurposeName(c.purpose));
    data().SetIngameRewardState(1, 0);
    data().SetIngameRewardState(2, 0);
    data().SetContinueDateAD("");
    const int coins = data().GetCoin(), bombs = Stock(InstanceItem::AllBlockDamage);
    const std::string coinOffer = data().LobbyGetCoinAds();
    const size_t events = analytics.Events().size();
    Playing();
    const int balls = volley().ballCnt;
    ads().ShowRewardedAd(c.purpose);
    WatchToTheEnd();
    RunFor(3);
    EXPECT_EQ(data().GetCoin() - coins, c.coins);
    EXPECT_EQ(Stock(InstanceItem::AllBlockDamage) - bombs, c.bombs);
    EXPECT_EQ(data().GetIngameRewardState(1), c.rewardState1);
    EXPECT_EQ(data().GetIngameRewardState(2), c.rewardState2);
    EXPECT_EQ(data().LobbyGetCoinAds() != coinOffer, c.coinOfferRestarts);
    EXPECT_EQ(data().ContinueDateAD() == data().Today(), c.freeContinueUsed);
    EXPECT_EQ(analytics.Events().size() - events, c.purpose == adsType::getCoin ? 1u : 0u);
    EXPECT_EQ(volley().ballCnt - balls, c.purpose == adsType::plusBall ? 20 : 0);
    EXPECT_EQ(ads().paidByPurpose[c.purpose], 1);
  }
  EXPECT_EQ(ads().adsWatched, static_cast<int>(cases.size()));
}

// The reward popup's doubled coins: 50, once, and the first reward is taken.
TEST_F(HouseAdsTest, TheRewardPopupsVideoPaysFiftyCoinsOnce) {
  KeepLobbyEmpty();
  Playing();
  const int coins = data().GetCoin();
  ui().ClickRewardAdBtn1();
  WatchToTheEnd();
  EXPECT_EQ(data().GetCoin(), coins + AdsManager::GetRewardCoin);
  EXPECT_EQ(data().GetIngameRewardState(1), static_cast<int>(IngameRewardState::Rewarded));
  ads().SpotEnded(true);  // a second report of the same spot
  RunFor(2);
  EXPECT_EQ(data().GetCoin(), coins + AdsManager::GetRewardCoin);
  EXPECT_EQ(ads().adsWatched, 1);
}

// The second source's video first; then the first's, which has the second load a new one; while
// both are used up, the player is told there is no video.
TEST_F(HouseAdsTest, TheTwoSourcesTakeTurns) {
  KeepLobbyEmpty();
  Playing();
  ads().ShowRewardedAd(adsType::preBall);
  EXPECT_FALSE(ads().rewardedVideoAd_M.Exists());
  EXPECT_TRUE(ads().rewardBasedVideo_M.Exists());
  const int firstSpot = player().Spot();
  WatchToTheEnd();
  ads().ShowRewardedAd(adsType::preBall);
  EXPECT_TRUE(player().IsPlaying()) << "the first source's video";
  EXPECT_FALSE(ads().rewardBasedVideo_M.Exists());
  EXPECT_TRUE(ads().rewardedVideoAd_M.Exists()) << "the second source loads its next";
  EXPECT_NE(player().Spot(), firstSpot) << "another spot";
  WatchToTheEnd();
  // preBall reloads nothing, and the second source's video has long loaded: it is shown next.
  EXPECT_TRUE(ads().isRewardLoad(adsType::rewardCoin));
  ads().ShowRewardedAd(adsType::preBall);
  WatchToTheEnd();
  EXPECT_FALSE(ads().isRewardLoad(adsType::rewardCoin));
  ui().ClickRewardAdBtn1();
  EXPECT_FALSE(player().IsPlaying());
  EXPECT_TRUE(ui().myAdsMessPup->IsOpen()) << "no video right now";
  RunFor(kLoaded);
  EXPECT_TRUE(ads().isRewardLoad(adsType::rewardCoin)) << "the first source loads a new one";
}

// A booster out of reach offers coins for a video: its yes plays one for the coin offer.
TEST_F(HouseAdsTest, TheCoinsShortNoticesYesPlaysTheCoinVideo) {
  KeepLobbyEmpty();
  Playing();
  const int coins = data().GetCoin();
  ui().CallCommonPup(static_cast<int>(CommonState::coinLack), 0, 0);
  RunFor(0.5);
  ui().myCommonPup->YesBtnClick();
  EXPECT_EQ(ads().myAdsType, adsType::getCoin);
  WatchToTheEnd();
  EXPECT_EQ(data().GetCoin(), coins + AdsManager::kGetCoinCoins);
}

TEST_F(HouseAdsTest, ReturningFromAVideoOpensNoPause) {
  KeepLobbyEmpty();
  Playing();
  ads().ShowRewardedAd(adsType::getCoin);
  ReturnFromBackground();
  EXPECT_EQ(controller().uiState, UIState::InGame);
  world.input().PushBackKey();
  world.Frame(kFrame);
  EXPECT_EQ(controller().uiState, UIState::InGame) << "the back key waits for the spot";
  WatchToTheEnd();
  ReturnFromBackground();
  EXPECT_EQ(controller().uiState, UIState::Pause) << "once paid, a return pauses as ever";
}

// The purpose and whether it was earned are kept in the store: a spot stopped while it played pays
// nothing at the next start; one stopped right after "earned" pays there, once.
TEST_F(HouseAdsTest, AStopDuringOrRightAfterASpotPaysAtMostOnce) {
  KeepLobbyEmpty();
  Playing();
  const int coins = data().GetCoin();
  ads().ShowRewardedAd(adsType::rewardCoin);
  RunFor(1);
  Restart();
  RunFor(kLoaded);
  EXPECT_EQ(data().GetCoin(), coins);
  EXPECT_EQ(data().GetIngameRewardState(1), 0);

  ads().ShowRewardedAd(adsType::rewardCoin);
  RunUntil([this] { return !player().IsPlaying(); }, 10);
  Restart();
  RunFor(1);
  EXPECT_EQ(data().GetCoin(), coins + AdsManager::GetRewardCoin);
  EXPECT_EQ(data().GetIngameRewardState(1), static_cast<int>(IngameRewardState::Rewarded));
  Restart();
  RunFor(1);
  EXPECT_EQ(data().GetCoin(), coins + AdsManager::GetRewardCoin) << "paid once";
}

// Earned in the game, paid in the lobby that opened meanwhile: its coin label shows the coins.
TEST_F(HouseAdsTest, ARewardEarnedAsTheSceneChangesPaysInTheSceneThatIsActive) {
  Playing();
  const int coins = data().GetCoin();
  ui().ClickRewardAdBtn1();
  ASSERT_TRUE(RunUntil([this] { return !player().IsPlaying(); }, 10));
  world.LoadSceneNow(static_cast<int>(SceneType::Lobby));
  RunFor(1);
  ASSERT_NE(LobbyManager::instance, nullptr);
  EXPECT_EQ(data().GetCoin(), coins + AdsManager::GetRewardCoin);
  EXPECT_EQ(LobbyManager::instance->myCoin->text(), std::to_string(coins + AdsManager::GetRewardCoin));
}

// Ads switched off: nothing is ever ready, and every video button says so.
TEST(HouseAdsOffTest, NothingIsReadyAndTheLobbysCoinOfferSaysSo) {
  GameHarness game;
  game.world.LoadSceneNow(static_cast<int>(SceneType::Lobby));
  game.RunFor(kLoaded);
  ASSERT_NE(AdsManager::instance, nullptr);
  EXPECT_FALSE(AdsManager::instance->isRewardLoad(adsType::getCoin));
  const int coins = game.data().GetCoin();
  LobbyManager::instance->ClickWatchAdsBtn();
  EXPECT_FALSE(AdsManager::instance->player->IsPlaying());
  EXPECT_TRUE(LobbyManager::instance->myAdsMessPup->IsOpen());
  game.RunFor(6);
  EXPECT_EQ(game.data().GetCoin(), coins);
}

}  // namespace

namespace {

// The collection's trial for a video: watched to the end, the ball is tried.
TEST_F(HouseAdsTest, TheTrialsVideoStartsTheTrialOfItsBall) {
  world.LoadSceneNow(static_cast<int>(SceneType::Lobby));
  RunFor(kLoaded);
  LobbyManager::instance->WatchPreCharBallAds(2);
  EXPECT_EQ(ads().AdsRewardData, 2);
  EXPECT_EQ(data().PreBallSprite(), 0) << "nothing before the end";
  WatchToTheEnd();
  EXPECT_EQ(data().PreBallSprite(), 2);
  EXPECT_EQ(data().GetCharBallPreViewList(2), 1) << "its one trial is used";
  EXPECT_EQ(ads().AdsRewardData, 0);
}

}  // namespace

namespace {

// The bot takes the day's free continue for a video and watches it; offline, or with ads off, no
// video is ready and it pays its continues with coins.
TEST(HouseAdsBotTest, TheBotWatchesTheFreeContinuesVideoUnlessNoneCanBeShown) {
  for (const std::vector<std::string>& extra :
       {std::vector<std::string>{}, std::vector<std::string>{"--offline"}, std::vector<std::string>{"--ads", "off"}}) {
    SCOPED_TRACE(extra.empty() ? "online" : extra[0]);
    TempDir dir;
    std::vector<std::string> args{
        "--headless", "--data-dir", dir.Path().string(), "--autoplay", "classic", "--games", "2",
        "--seed",     "7",          "--bot-ads",         "on"};
    args.insert(args.end(), extra.begin(), extra.end());
    const ChildResult r = RunChild(BuiltProgram("brickvolley"), args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const nlohmann::json summary = nlohmann::json::parse(r.out, nullptr, false);
    ASSERT_TRUE(summary.is_object()) << r.out;
    const int watched = extra.empty() ? 1 : 0;
    EXPECT_EQ(summary.value("ads_watched", -1), watched) << r.out;
    EXPECT_EQ(summary["ads_paid"].value("continueAD", 0), watched) << "a free continue a day";
    EXPECT_EQ(summary.value("ads_coins", -1), 0);
  }
}

}  // namespace
