#pragma once
#include <array>
#include <string>

#include "core/GameMode.h"
#include "core/LobbyState.h"
#include "core/ProgressStates.h"
#include "core/ServiceTypes.h"
#include "engine/scene/Component.h"

namespace engine {
class Label;
class Node;
class ScrollView;
class Sprite;
}  // namespace engine
class AdsMessagePupControl;
class BallViewControl;
class HouInfoControl;
class PuzzlePupControl;
class PuzzleSetItemControl;
class CommonPupControl;
class ExitPupControl;
class LoadingPupControl;
class PopupBase;
class StagePupControl;

// The lobby's controller: it shows the player's coins, stars and best scores, pays the star gift,
// starts the stage game, and routes the back key to the popup that is open (`curPopup`, handed over
// by the popups as they open and close) or to the exit popup. The lobby popups reach it through
// `instance`.
class LobbyManager : public engine::Component {
 public:
  static LobbyManager* instance;
  // Coins and stars from this many on show as "99,999+".
  static constexpr int kCountCap = 100000;
  // The star gift's coins.
  static constexpr int kGiftCoins = 30;

  LobbyState state = LobbyState::Lobby;  // the main view centred
  PopupBase* curPopup = nullptr;
  bool isLoad = false;  // the loading overlay is up: the back key waits
  CommonPupControl* commonPup = nullptr;
  LoadingPupControl* loadingPup = nullptr;
  ExitPupControl* exitPup = nullptr;
  StagePupControl* stagePup = nullptr;
  AdsMessagePupControl* myAdsMessPup = nullptr;  // "no video right now"
  BallViewControl* myBallView = nullptr;         // the collection view
  PuzzleSetItemControl* housingList = nullptr;   // the housing view
  PuzzlePupControl* housingPup = nullptr;        // a set's completion
  HouInfoControl* houInfo = nullptr;             // the housing help
  // The new signs: 0 housing, 1 stage map, 2 menu, 3 daily reward. A sign whose button the lobby
  // does not have yet is absent.
  std::array<engine::Node*, 4> NewSignObj{};
  // Our own strip where a banner advertisement would be, shown while none is loaded.
  engine::Node* fakeBannerObj = nullptr;

  engine::Label* myCoin = nullptr;
  engine::Label* TotalStarCountTxt = nullptr;
  engine::Label* Ball100BestScore = nullptr;
  engine::Label* ClassicBestScore = nullptr;
  engine::Label* ShootingBestScore = nullptr;  // may be absent while the shooting game is not built
  engine::Label* StarRewardCountTxt = nullptr;
  // 0 shown while the star-gift goal is not met, 1 the gift button.
  std::array<engine::Node*, 2> StarRewardBtnObjs{};
  engine::Label* startButtonLabel = nullptr;  // the stage start button: "Stage N"
  engine::Label* startProblem = nullptr;      // names a game that cannot start (a damaged build)
  // The developer's language button and its label (the language's name), shown in test mode only.
  engine::Node* testLanguageBtn = nullptr;
  engine::Label* testLanguageTxt = nullptr;
  // The five main views side by side in one horizontal scroll view, in LobbyState order, and the
  // faces of their tab buttons.
  engine::ScrollView* mainScroll = nullptr;
  std::array<engine::Node*, 5> mainViews{};
  std::array<engine::Sprite*, 5> tabFaces{};
  static constexpr const char* kTabFace = "ig_btn_blue";
  static constexpr const char* kTabLit = "ig_btn_orange";

  // "12,345" for a coin or star count, "99,999+" from kCountCap on.
  static std::string CountText(int count);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Every label and the star gift's state.
  void initLobby();
  void SetMyCoin();
  void SetTotalStarCount();
  void Set100BallBestScore();
  void SetClassicBestScore();
  void SetShootingBestScore();
  void SetStartBtnTxt();
  // The developer's language button: the next language, every open text in it at once.
  void TestLocalizationButtonClick();
  // Adds `coin` (negative to spend) and shows the new balance.
  void ChargeAndUsedCoin(int coin);

  // The star gift: `isState` tells whether the stars meet the goal (the gift button shows).
  void CheckStarRewardState(bool isState);
  // The gift button: the gift notice, which pays when it closes.
  void ClickStarCollectReward();
  // Pays the gift and raises the goal by 50 stars.
  void GetGiftCoin();

  // The stage button: the furthest open stage.
  void StartStageGame();
  // Starts a game of `mode` unless a popup is open or a scene is loading; false when nothing started.
  bool StartGame(GameMode mode);
  // Starts a game of `mode` (tap sound 1; the hundred-ball and endless choices are logged): a stage
  // button of the map, over which the map is open. A game whose stage file cannot be read is named on
  // the screen instead; false then.
  bool LaunchGame(GameMode mode);
  // The map button: the stage map, with tap sound 0.
  void ClickStageMapBtn();
  // Back from a game: the lobby shows the view it was started from, and the map, on the page a stage
  // was picked on, when it was picked there.
  void ReturnToMap();
  // The map's new sign follows whether a chapter reward waits.
  void MapStateCheck();
  // The daily and menu signs follow whether the daily reward can be taken.
  void DailyStateCheck();
  void SetHousingNewSign(bool e) { SetNewSign(0, e); }
  void SetMapNewSign(bool e) { SetNewSign(1, e); }
  void SetMenuNewSign(bool e) { SetNewSign(2, e); }
  void SetDailyNewSign(bool e) { SetNewSign(3, e); }

  // The coin offer's button (tap sound 0): a video for coins, or the "no video" popup when none can
  // be shown.
  void ClickWatchAdsBtn();
  void WatchGetCoinAds();
  // The lobby's part of a video's reward (the game state has its own part already).
  void PayAdsReward(adsType purpose);
  // A video for the trial of character ball `SetData`, or the "no video" popup. A video watched to
  // its end pays with StartCharBallTrial.
  void WatchPreCharBallAds(int SetData);
  // The trial's video paid: ball `ball` is tried (once ever), an earlier trial ball goes back to
  // sale, and the detail popup shows the trial.
  void StartCharBallTrial(int ball);
  // The "no video right now" popup.
  void CallAdsMesPup();

  // The collection: a pass over the ball buttons (see BallViewControl::ResetBallSelectBtns), the
  // detail popup of a ball, the detail popup once a trial has started, and a housing reward's ball
  // made the one in use.
  void SetBallSelect(int myidx, bool isPre, bool isBuy);
  void BallSkillInfoDataSet(int bid, ShopState myState);
  void CharBallPreViewSetData();
  void CompleteHousing(int idx);
  // Housing: the view jumps to the last set opened (the Housing tab chosen);
  // the completion of set `hIdx`; the help; the sign rechecked after a piece was added.
  void HousingIdxSet();
  void OpenHousing(int hIdx);
  void HousingHelp();
  void HousingCheck();
  // The buy confirmed: ball `ball` for `price` coins becomes the one in use (owned only while a trial
  // runs), and its detail popup shows it.
  void BuyCharBall(int price, int ball);

  // A tab button: springs the panel to view `view` and lights its tab.
  void ShowView(LobbyState view);
  // After a drag of the main views: springs to the view nearest the middle and lights its tab.
  void CallScrollView();

  // Opens the common popup for purpose `sIdx` (a CommonState); `cData` and `sData` are its two
  // arguments, taken only when above 0.
  void CallCommonPup(int sIdx, int cData, int sData);
  // The loading overlay for `time` (1: a second).
  void CallLoadingPup(float time);

 private:
  // Whether a button may start something now: the lobby is up, no popup is open, nothing loads.
  bool Idle() const;
  void SetNewSign(size_t sign, bool e);
};
