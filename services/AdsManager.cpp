/*
 * Runs a rewarded video from request to payment. ShowRewardedAd stores the purpose, takes a ready
 * source and starts the player; the player's callback reaches SpotEnded, which marks the reward as
 * earned in DataManager and sets payAt_. Update does the rest by two timers: it pays once payAt_
 * has passed and a scene payer is set, then reloads at reloadAt_. In both timers a negative value
 * means that nothing is scheduled.
 */
#include "services/AdsManager.h"

#include "core/GameMode.h"
#include "core/InstanceItem.h"
#include "core/ProgressStates.h"
#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "engine/platform/Network.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "services/HouseAdPlayer.h"

AdsManager* AdsManager::instance = nullptr;

AdsManager::AdsManager(bool adsOn, double spotSeconds, double loadSeconds)
    : rewardBasedVideo_M("first", loadSeconds), rewardedVideoAd_M("second", loadSeconds), adsOn_(adsOn) {
  // Kept until Awake, because the player that needs it does not exist yet.
  spotSeconds_ = spotSeconds;
}

void AdsManager::Awake() {
  BindInstance(instance, true);
  player = scene().CreateNode("HouseAdPlayer", node())->AddComponent<HouseAdPlayer>();
  player->spotSeconds = spotSeconds_;
  // Any report other than Earned counts as closed early and pays nothing.
  player->onEnd = [this](HouseAdPlayer::Report report) { SpotEnded(report == HouseAdPlayer::Report::Earned); };
}

void AdsManager::Start() {
  if (Online()) {
    // The banner is never drawn: only that it loaded counts (the scenes' own placeholder makes way).
    isBannerLoad = true;
    rewardBasedVideo_M.Load(Now());
    rewardedVideoAd_M.Load(Now());
    isLoaded = true;
    didClose = false;
  }
  // A reward earned before the game last stopped, and not paid then, is paid now; a video that was
  // still playing then pays nothing.
  if (DataManager::instance && DataManager::instance->MyAdsEarned()) {
    myAdsType = static_cast<adsType>(DataManager::instance->MyAdsType());
    // Due at once, but Update still holds the payment back until a scene has set its payer.
    payAt_ = Now();
  }
}

double AdsManager::Now() const { return world().clock().RealTime(); }

std::string AdsManager::PurposeName(adsType purpose) {
  switch (purpose) {
    case adsType::getCoin:
      return "getCoin";
    case adsType::oneMore:
      return "oneMore";
    case adsType::rewardCoin:
      return "rewardCoin";
    case adsType::rewardItem:
      return "rewardItem";
    case adsType::plusBall:
      return "plusBall";
    case adsType::continueAD:
      return "continueAD";
    case adsType::dailyReward:
      return "dailyReward";
    case adsType::preMonster:
      return "preMonster";
    case adsType::preBall:
      return "preBall";
    case adsType::preCharBall:
      return "preCharBall";
    default:
      return "none";
  }
}

bool AdsManager::Online() const { return adsOn_ && engine::Network::IsReachable(); }

bool AdsManager::isRewardLoad(adsType) const {
  // A video is refused during a spot even if a source is ready, matching the early return in
  // ShowRewardedAd.
  if (!Online() || playing_) return false;
  return rewardedVideoAd_M.IsReady(Now()) || rewardBasedVideo_M.IsReady(Now());
}

void AdsManager::ShowRewardedAd(adsType idx) {
  if (playing_) return;
  myAdsType = idx;
  if (DataManager* data = DataManager::instance) {
    // The purpose goes into the store before the spot starts, since checkMyUseType reads it from
    // there and not from the member, also after a restart.
    data->SetMyAdsType(static_cast<int>(idx));
    data->SetMyAdsEarned(false);
  }
  isAdsPlay = true;
  const double now = Now();
  // With both sources ready, the first show takes the second source and reloads nothing; the next
  // show takes the first source and starts the second loading again.
  if (Online() && rewardedVideoAd_M.IsReady(now)) {
    rewardedVideoAd_M.Take();
    isLoaded = false;
  } else if (Online() && rewardBasedVideo_M.IsReady(now)) {
    rewardBasedVideo_M.Take();
    rewardedVideoAd_M.Load(now);
    isLoaded = true;
    didClose = false;
  } else {
    rewardBasedVideo_M.Load(now);
    isAdsPlay = false;
    engine::Log::Debug("ads: no video ready for purpose " + std::to_string(static_cast<int>(idx)));
    return;
  }
  // Set before Play, because SpotEnded drops a report that arrives while this is false.
  playing_ = true;
  player->Play(nextSpot_);
  nextSpot_ = (nextSpot_ + 1) % HouseAdPlayer::kSpots;
}

void AdsManager::SpotEnded(bool earned) {
  // A repeated report for the same spot stops here, so it cannot count or pay twice.
  if (!playing_) return;
  playing_ = false;
  didClose = true;
  if (!earned) {
    // Closed early: nothing is paid, and nothing is waiting to be.
    isAdsPlay = false;
    return;
  }
  ++adsWatched;
  // Stored now and not after the delay: if the game stops before payAt_, Start still finds the
  // reward.
  if (DataManager::instance) DataManager::instance->SetMyAdsEarned(true);
  payAt_ = Now() + kPayDelay;
}

void AdsManager::Update() {
  const double now = Now();
  // Both sources used up with nothing asked for (after a purpose that reloads nothing): the first
  // source loads again, so that "no video" never lasts.
  if (Online() && !playing_ && reloadAt_ < 0 && !rewardBasedVideo_M.Exists() && !rewardedVideoAd_M.Exists()) {
    rewardBasedVideo_M.Load(now);
  }
  // Without a payer payAt_ stays set and the test repeats each frame. For example, a reward earned
  // at 10.0 s is due at 10.1 s; if a scene sets its payer at 12 s, it is paid then and the reload
  // follows 0.5 s later.
  if (payAt_ >= 0 && now >= payAt_ && scenePayer_) {
    payAt_ = -1;
    checkMyUseType();
    reloadAt_ = now + kReloadDelay;
  }
  if (reloadAt_ >= 0 && now >= reloadAt_) {
    reloadAt_ = -1;
    RequestRewardVideo();
  }
}

void AdsManager::checkMyUseType() {
  DataManager* data = DataManager::instance;
  if (!data || !data->MyAdsEarned()) return;
  myAdsType = static_cast<adsType>(data->MyAdsType());
  reloadFor_ = myAdsType;
  // Cleared before paying, so a second call finds nothing left to pay.
  data->SetMyAdsEarned(false);
  PayStored();
  isAdsPlay = false;
}

void AdsManager::PayStored() {
  // The pointer is not checked here; checkMyUseType has done so before calling.
  DataManager& data = *DataManager::instance;
  const bool ingame = data.GetSceneType() == static_cast<int>(SceneType::Ingame);
  switch (myAdsType) {
    case adsType::getCoin:
      data.SetLobbyGetCoinAds(data.Now());
      data.SetCoin(kGetCoinCoins);
      coinsPaid += kGetCoinCoins;
      if (ingame) data.LogAnalyticsEvent(AnalyticsType::game_result, 17);
      break;
    case adsType::rewardCoin:
      data.SetCoin(GetRewardCoin);
      coinsPaid += GetRewardCoin;
      data.SetIngameRewardState(1, static_cast<int>(IngameRewardState::Rewarded));
      break;
    case adsType::rewardItem:
      data.SetInstanceItemList(static_cast<int>(InstanceItem::AllBlockDamage), GetRewardItem);
      data.SetIngameRewardState(2, static_cast<int>(IngameRewardState::Rewarded));
      break;
    case adsType::continueAD:
      // Today's free continue is used, whether or not the game it was for is still there.
      data.SetContinueDateAD(data.Today());
      break;
    case adsType::preCharBall:
      data.SetCharBallPreviewList(AdsRewardData, 1);
      data.ClearPreviewBallList();
      break;
    // The other purposes change nothing in the stored data here; their effect is left to the scene
    // payer.
    default:
      break;
  }
  ++paidByPurpose[myAdsType];
  // Called after the stored data has changed, so the scene already reads the new values. The check
  // matters because checkMyUseType is public and can run with no payer set.
  if (scenePayer_) scenePayer_(myAdsType);
  // Reset only now, as both the preview entry above and the scene payer may need the value.
  if (myAdsType == adsType::preCharBall) AdsRewardData = 0;
}

void AdsManager::RequestRewardVideo() {
  // These two purposes load nothing here; Update loads the first source once neither source has a
  // video.
  if (reloadFor_ != adsType::preMonster && reloadFor_ != adsType::preBall && Online()) {
    rewardBasedVideo_M.Load(Now());
  }
  reloadFor_ = adsType::none;
  myAdsType = adsType::none;
  if (DataManager::instance) DataManager::instance->SetMyAdsType(static_cast<int>(adsType::none));
}

void AdsManager::NativeEnable(bool isShow) {
  if (!Online()) return;
  nativeShown_ = isShow;
}

void AdsManager::SetScenePayer(const void* owner, std::function<void(adsType)> pay) {
  payerOwner_ = owner;
  scenePayer_ = std::move(pay);
}

void AdsManager::ClearScenePayer(const void* owner) {
  // When a new scene has set its payer before the old one leaves, the old scene's call must not
  // remove it.
  if (payerOwner_ != owner) return;
  payerOwner_ = nullptr;
  scenePayer_ = nullptr;
}
