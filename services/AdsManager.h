#pragma once
#include <functional>
#include <map>
#include <string>

#include "core/ServiceTypes.h"
#include "engine/scene/Component.h"
#include "services/HouseAdSource.h"

class HouseAdPlayer;

// The advertising front end. Its videos are house ads of the game's own, from two sources: the
// second source's video is shown first, then the first's, which loads a new one from the second.
// A source is loading for a little while after each show; offline, or with ads switched off, nothing
// is ever ready. A video watched to the end pays the reward of its purpose (adsType): the parts kept
// in the game state are paid here, and the scene that is active then is handed the purpose for its
// own part (a continue, labels that show the coins). The purpose and whether it was earned are kept
// in the store, so a reward is paid once even when the game stops in between.
class AdsManager : public engine::Component {
 public:
  static AdsManager* instance;
  static constexpr int GetRewardCoin = 50;     // coins for rewardCoin
  static constexpr int GetRewardItem = 2;      // bomb boosters for rewardItem
  static constexpr int kGetCoinCoins = 30;     // coins for the lobby's coin offer
  static constexpr double kPayDelay = 0.1;     // real seconds from "earned" to the payment
  static constexpr double kReloadDelay = 0.5;  // and from the payment to the reload

  // Videos can be shown at all (ads switched on and the network reachable) and how long they take.
  AdsManager(bool adsOn = true, double spotSeconds = 5, double loadSeconds = 1.5);

  adsType myAdsType = adsType::none;     // purpose of the video being shown
  int AdsRewardData = 0;                 // the ball or character of the lobby's trial video
  bool isLoaded = false;                 // the second source's video is there
  bool didClose = false;                 // it has been closed
  bool isBannerLoad = false;             // a top banner has loaded
  bool isAdsPlay = false;                // a video has started and its reward is not paid yet
  int adsWatched = 0;                    // videos watched to the end in this run
  int coinsPaid = 0;                     // coins those paid
  std::map<adsType, int> paidByPurpose;  // rewards paid in this run, by purpose

  HouseAdSource rewardBasedVideo_M;  // the first source
  HouseAdSource rewardedVideoAd_M;   // the second source
  HouseAdPlayer* player = nullptr;   // plays the spots, over everything

  void Awake() override;
  void Start() override;
  void Update() override;

  bool Online() const;
  // The purpose's name as the code calls it ("getCoin").
  static std::string PurposeName(adsType purpose);
  // A video can be shown now (the purpose does not matter).
  bool isRewardLoad(adsType myType) const;
  // Shows a video for purpose `idx`; nothing shows when none is ready (the first source is asked to
  // load one).
  void ShowRewardedAd(adsType idx);
  // Pays the reward of the stored purpose when it was earned and is unpaid, then clears the flag.
  void checkMyUseType();
  // Reloads after a reward and forgets the purpose.
  void RequestRewardVideo();
  // The player's report on the spot that ended (a report with no spot playing is ignored).
  void SpotEnded(bool earned);
  // A spot is on the screen (the scenes leave the back key alone meanwhile).
  static bool SpotOnScreen() { return instance && instance->playing_; }
  // Shows or hides the pause screen's medium rectangle.
  void NativeEnable(bool isShow);
  bool NativeShown() const { return nativeShown_; }

  // The active scene's part of a reward; the scene sets it as it starts and clears it as it goes.
  // A reward earned while no scene has one waits for the next.
  void SetScenePayer(const void* owner, std::function<void(adsType)> pay);
  void ClearScenePayer(const void* owner);

 private:
  double Now() const;
  void PayStored();

  bool adsOn_;
  double spotSeconds_ = 5;
  bool playing_ = false;
  bool nativeShown_ = false;
  int nextSpot_ = 0;
  double payAt_ = -1;     // real time the earned reward is paid at (-1: none waiting)
  double reloadAt_ = -1;  // real time of the reload after a payment
  adsType reloadFor_ = adsType::none;
  const void* payerOwner_ = nullptr;
  std::function<void(adsType)> scenePayer_;
};
