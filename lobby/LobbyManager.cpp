/*
 * Connects the lobby's labels, buttons and popups to the stored progress in DataManager. Awake
 * binds the instance and registers for video rewards, Start fills the labels and restores the view
 * the player left, and Update handles the back key. Button handlers first ask Idle, which refuses
 * while curPopup or isLoad is set, so popups must keep curPopup current. Most widgets may be
 * absent and are checked before use, but commonPup and loadingPup are needed by the calls that
 * open them.
 */
#include "lobby/LobbyManager.h"

#include <cmath>
#include <utility>

#include "data/DataManager.h"
#include "engine/core/TextFormat.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "lobby/BallSkillInfoPupControl.h"
#include "lobby/BallViewControl.h"
#include "lobby/HouInfoControl.h"
#include "lobby/LobbyReturn.h"
#include "lobby/PuzzlePupControl.h"
#include "lobby/PuzzleSetItemControl.h"
#include "lobby/StagePupControl.h"
#include "popups/AdsMessagePupControl.h"
#include "popups/CommonPupControl.h"
#include "popups/ExitPupControl.h"
#include "popups/LoadingPupControl.h"
#include "services/AdsManager.h"
#include "services/CustomUILocalize.h"
#include "services/SoundManager.h"

LobbyManager* LobbyManager::instance = nullptr;

// 99,999 shows in full; 100,000 and above show as "99,999+", the cap less one with a plus.
std::string LobbyManager::CountText(int count) {
  return count >= kCountCap ? engine::TextFormat::N0(kCountCap - 1) + "+" : engine::TextFormat::N0(count);
}

void LobbyManager::Awake() {
  // Opened without the start-up scene (no game state yet): the start-up scene comes first.
  if (!DataManager::instance) {
    world().LoadScene(static_cast<int>(SceneType::Preload));
    return;
  }
  BindInstance(instance, true);
  // The clock may arrive slowed or stopped from the scene before, so normal speed is set again.
  world().clock().timeScale = 1;
  // The callback captures this, so OnDestroy has to withdraw it before the lobby goes away.
  if (AdsManager::instance) AdsManager::instance->SetScenePayer(this, [this](adsType t) { PayAdsReward(t); });
}

void LobbyManager::OnDestroy() {
  if (AdsManager::instance) AdsManager::instance->ClearScenePayer(this);
}

void LobbyManager::Start() {
  // Without game state Awake has only asked for the start-up scene, and there is nothing to show
  // yet.
  if (!DataManager::instance) return;
  DailyStateCheck();
  if (SoundManager::instance) SoundManager::instance->ChangeBGM(0);
  initLobby();
  isLoad = false;
  ReturnToMap();
}

void LobbyManager::ReturnToMap() {
  LobbyReturn& back = LobbyReturn::Of(world());
  const int page = back.page, view = back.view;
  // Both values are used once: cleared here, they cannot send a later visit to the lobby back to
  // an old view or page.
  back.page = back.view = -1;
  // A view of -1, or one past the last main view, falls back to the Lobby view.
  ShowView(view >= 0 && view < static_cast<int>(mainViews.size()) ? static_cast<LobbyState>(view) : LobbyState::Lobby);
  if (page >= 0 && stagePup) stagePup->OpenOnPage(page);
}

void LobbyManager::Update() {
  // The strip also shows when there is no AdsManager at all.
  if (fakeBannerObj) fakeBannerObj->SetActive(!(AdsManager::instance && AdsManager::instance->isBannerLoad));
  // The key is dropped, not kept for later, while the loading overlay or an advertisement is up.
  if (!world().input().BackKeyDown() || isLoad || AdsManager::SpotOnScreen()) return;
  // One press closes one popup. A lobbyTip popup ignores the key, and the exit popup does not open
  // over it either.
  if (!curPopup) {
    if (exitPup) exitPup->CallPupTPTS();
  } else if (curPopup->myTypeEnum != PopupType::lobbyTip) {
    curPopup->ClosePupTPTS();
  }
}

void LobbyManager::initLobby() {
  SetMyCoin();
  SetTotalStarCount();
  Set100BallBestScore();
  SetClassicBestScore();
  SetShootingBestScore();
  SetStartBtnTxt();
  DataManager& data = *DataManager::instance;
  // Reaching the goal exactly is enough: stars equal to the goal already show the gift button.
  CheckStarRewardState(data.TotalStarCount() >= data.GetLobbyRewardCount());
  if (testLanguageBtn) testLanguageBtn->SetActive(data.isTestMode);
  if (testLanguageTxt) testLanguageTxt->SetText(DataManager::LanguageName(data.languageState));
  MapStateCheck();
  DailyStateCheck();
}

void LobbyManager::SetMyCoin() {
  if (myCoin) myCoin->SetText(CountText(DataManager::instance->GetCoin()));
}

void LobbyManager::SetTotalStarCount() {
  if (TotalStarCountTxt) TotalStarCountTxt->SetText(CountText(DataManager::instance->TotalStarCount()));
}

namespace {

void ShowBest(engine::Label* label, GameMode mode) {
  if (label) label->SetText(engine::TextFormat::N0(DataManager::instance->GetBestScore(static_cast<int>(mode))));
}

}  // namespace

void LobbyManager::Set100BallBestScore() { ShowBest(Ball100BestScore, GameMode::BALL100); }
void LobbyManager::SetClassicBestScore() { ShowBest(ClassicBestScore, GameMode::CLASSIC); }
void LobbyManager::SetShootingBestScore() { ShowBest(ShootingBestScore, GameMode::SHOOTING); }

void LobbyManager::SetStartBtnTxt() {
  if (startButtonLabel)
    CustomUILocalize::Show(*startButtonLabel, "Lobby_Tab_Stage", DataManager::instance->curStageIdx());
}

void LobbyManager::TestLocalizationButtonClick() {
  DataManager& data = *DataManager::instance;
  data.StepLanguage();
  if (testLanguageTxt) testLanguageTxt->SetText(DataManager::LanguageName(data.languageState));
  // The start button's text carries the stage number, so it is built again here.
  SetStartBtnTxt();
}

void LobbyManager::ChargeAndUsedCoin(int coin) {
  DataManager::instance->SetCoin(coin);
  SetMyCoin();
}

void LobbyManager::CheckStarRewardState(bool isState) {
  if (StarRewardBtnObjs[0]) StarRewardBtnObjs[0]->SetActive(!isState);
  if (StarRewardBtnObjs[1]) StarRewardBtnObjs[1]->SetActive(isState);
  if (StarRewardCountTxt) {
    CustomUILocalize& goal = CustomUILocalize::Of(*StarRewardCountTxt);
    goal.key = "Lobby_Gift_Misson";
    goal.AddCenterData = DataManager::instance->GetLobbyRewardCount();
    goal.OnLocalize();
  }
}

void LobbyManager::ClickStarCollectReward() {
  if (!Idle()) return;
  if (SoundManager::instance) SoundManager::instance->TapSound(0);
  // The zeros leave the popup's SetData and SubData as they were, since CallCommonPup takes only
  // values above 0.
  CallCommonPup(static_cast<int>(CommonState::GetGift), 0, 0);
}

void LobbyManager::GetGiftCoin() {
  DataManager& data = *DataManager::instance;
  // The overlay goes up first: it sets isLoad, so Idle refuses another press of the gift button
  // while the gift is paid.
  CallLoadingPup(1);
  ChargeAndUsedCoin(kGiftCoins);
  data.SetLobbyRewardTime(data.Now());
  data.SetLobbyRewardLevel(data.LobbyRewardLevel() + 1);
  // The goal is read again after the level has gone up, so the button and its text follow the next
  // goal.
  CheckStarRewardState(data.TotalStarCount() >= data.GetLobbyRewardCount());
}

void LobbyManager::StartStageGame() {
  if (!Idle()) return;
  // The stage is chosen before StartGame, which takes only the mode.
  DataManager::instance->SetCurGameStage(DataManager::instance->curStageIdx());
  StartGame(GameMode::STAGE);
}

bool LobbyManager::Idle() const {
  return DataManager::instance && world().ActiveSceneIndex() == static_cast<int>(SceneType::Lobby) &&
         !world().IsLoadingScene() && !curPopup && !isLoad;
}

// LaunchGame runs only when Idle holds, because && stops at the first false.
bool LobbyManager::StartGame(GameMode mode) { return Idle() && LaunchGame(mode); }

bool LobbyManager::LaunchGame(GameMode mode) {
  // Checked here as well as in Idle, because the map's stage buttons call this directly while
  // their popup is open.
  if (world().IsLoadingScene()) return false;
  DataManager& data = *DataManager::instance;
  if (SoundManager::instance) SoundManager::instance->TapSound(1);
  if (!data.GameStartCall(mode)) {
    if (startProblem) {
      CustomUILocalize& problem = CustomUILocalize::Of(*startProblem);
      problem.key = "Lobby_StartProblem";
      problem.AddDataStr = "\n" + data.MapLoadError();
      problem.OnLocalize();
      startProblem->SetEnabled(true);
    }
    return false;
  }
  // Remembered only once the game has been accepted; ReturnToMap reads it when the lobby comes
  // back.
  LobbyReturn::Of(world()).view = static_cast<int>(state);
  if (mode == GameMode::BALL100) data.LogAnalyticsEvent(AnalyticsType::menu, 5);
  if (mode == GameMode::CLASSIC) data.LogAnalyticsEvent(AnalyticsType::menu, 6);
  return true;
}

void LobbyManager::ClickStageMapBtn() {
  if (!Idle() || !stagePup) return;
  if (SoundManager::instance) SoundManager::instance->TapSound(0);
  stagePup->CallPupTPTS();
}

void LobbyManager::MapStateCheck() {
  bool waiting = false;
  for (int i = 0; i < StagePupControl::kChapters; ++i) {
    // One chapter in getreward is enough; after that || no longer asks the store.
    waiting = waiting || DataManager::instance->GetChapterStateList(i) == static_cast<int>(StageStarState::getreward);
  }
  SetMapNewSign(waiting);
}

void LobbyManager::DailyStateCheck() {
  const bool ready = DataManager::instance->GetDailyRewardTime();
  SetDailyNewSign(ready);
  SetMenuNewSign(ready);
}

void LobbyManager::SetNewSign(size_t sign, bool e) {
  if (NewSignObj[sign]) NewSignObj[sign]->SetActive(e);
}

void LobbyManager::ClickWatchAdsBtn() {
  if (!Idle()) return;
  if (SoundManager::instance) SoundManager::instance->TapSound(0);
  WatchGetCoinAds();
}

void LobbyManager::WatchGetCoinAds() {
  AdsManager* ads = AdsManager::instance;
  // No AdsManager and no loaded video end the same way, in the "no video" popup.
  if (!ads || !ads->isRewardLoad(adsType::getCoin)) {
    CallAdsMesPup();
    return;
  }
  ads->ShowRewardedAd(adsType::getCoin);
}

void LobbyManager::WatchPreCharBallAds(int setData) {
  AdsManager* ads = AdsManager::instance;
  if (!ads || !ads->isRewardLoad(adsType::preCharBall)) {
    CallAdsMesPup();
    return;
  }
  // Stored before the video starts, because PayAdsReward reads it back to learn which ball the
  // trial is for.
  ads->AdsRewardData = setData;
  ads->ShowRewardedAd(adsType::preCharBall);
}

// The lobby's part of a video's reward: the game state has it already, the lobby shows it.
void LobbyManager::PayAdsReward(adsType purpose) {
  if (purpose == adsType::getCoin || purpose == adsType::rewardCoin) SetMyCoin();
  if (purpose == adsType::preCharBall && AdsManager::instance) StartCharBallTrial(AdsManager::instance->AdsRewardData);
}

void LobbyManager::CallAdsMesPup() {
  // An open popup is not opened a second time.
  if (myAdsMessPup && !myAdsMessPup->IsOpen()) myAdsMessPup->CallPupTPTS();
}

void LobbyManager::SetBallSelect(int myidx, bool isPre, bool isBuy) {
  if (myBallView) myBallView->ResetBallSelectBtns(myidx, isPre, isBuy);
}

void LobbyManager::BallSkillInfoDataSet(int bid, ShopState myState) {
  if (myBallView) myBallView->BallSkillCall(bid, myState, true);
}

void LobbyManager::CharBallPreViewSetData() {
  if (myBallView) myBallView->SetCharBallPreData();
}

void LobbyManager::StartCharBallTrial(int ball) {
  DataManager& data = *DataManager::instance;
  data.SetCharBallPreviewList(ball, 1);
  data.ClearPreviewBallList();
  SetBallSelect(ball, true, false);
  CharBallPreViewSetData();
}

void LobbyManager::CompleteHousing(int idx) { SetBallSelect(idx, false, false); }

void LobbyManager::HousingIdxSet() {
  if (!housingList) return;
  // The set is picked before initData and StateCheck, so both work on the new idx.
  housingList->idx = housingList->LastOpenSet();
  housingList->initData();
  housingList->StateCheck();
}

void LobbyManager::OpenHousing(int hIdx) {
  // While a completion is on screen another call is ignored, so its rewardIdx does not change
  // underneath it.
  if (!housingPup || housingPup->IsOpen()) return;
  housingPup->rewardIdx = hIdx;
  housingPup->CallPupTPTS();
}

void LobbyManager::HousingHelp() {
  // The help makes itself curPopup when it opens, so it waits until no other popup holds that
  // place.
  if (houInfo && !curPopup) houInfo->CallPupTPTS();
}

void LobbyManager::HousingCheck() {
  if (housingList) housingList->NewSignCheck();
}

void LobbyManager::BuyCharBall(int price, int ball) {
  DataManager& data = *DataManager::instance;
  ChargeAndUsedCoin(-price);
  SetBallSelect(ball, false, true);
  // A value above 0 means a trial is running: the bought ball is then shown as owned but not in
  // use.
  const ShopState shown = data.PreBallSprite() > 0 ? ShopState::UnUse : ShopState::Use;
  // An open detail popup is given the new state with a false flag; otherwise BallSkillInfoDataSet
  // calls it with true.
  if (myBallView && myBallView->ballSkill && myBallView->ballSkill->IsOpen()) {
    myBallView->BallSkillCall(ball, shown, false);
  } else {
    BallSkillInfoDataSet(ball, shown);
  }
  // The first shop balls' purchases are logged.
  static constexpr std::pair<int, int> kLogged[] = {{1, 14}, {3, 13}, {4, 11}, {5, 12}};
  // Ball 3 logs message 13, for example; ball 2 is not in the table and logs nothing.
  for (auto [slot, message] : kLogged) {
    if (slot == ball) data.LogAnalyticsEvent(AnalyticsType::use_ruby, message);
  }
}

void LobbyManager::ShowView(LobbyState view) {
  const auto index = static_cast<size_t>(view);
  // Compared before state is overwritten below; afterwards the two would be equal, and neither the
  // scroll reset nor the housing jump would happen.
  const bool chosen = state != view;
  if (view == LobbyState::Character && chosen && myBallView) myBallView->ResetScroll();
  state = view;
  if (view == LobbyState::Housing && chosen) HousingIdxSet();
  // Runs even when the view has not changed, so a short drag springs back to where it began.
  if (mainScroll && mainViews[index]) mainScroll->CenterOn(mainViews[index]);
  for (size_t i = 0; i < tabFaces.size(); ++i) {
    if (tabFaces[i]) tabFaces[i]->spriteName = i == index ? kTabLit : kTabFace;
  }
}

void LobbyManager::CallScrollView() {
  if (!mainScroll) return;
  const engine::Vec2 middle = mainScroll->node()->position();
  // Starting from the current view keeps it if no main view is set.
  size_t nearest = static_cast<size_t>(state);
  float best = -1;
  for (size_t i = 0; i < mainViews.size(); ++i) {
    if (!mainViews[i]) continue;
    const float d = std::abs(mainViews[i]->position().x - middle.x);
    // A best of -1 means nothing has been measured yet. With the middle at 0 and views at -300 and
    // 340, the first wins with 300; on a tie the earlier view stays.
    if (best < 0 || d < best) {
      best = d;
      nearest = i;
    }
  }
  ShowView(static_cast<LobbyState>(nearest));
}

void LobbyManager::CallCommonPup(int sIdx, int cData, int sData) {
  commonPup->curState = sIdx;
  // Values of 0 or below keep what an earlier call left in the popup.
  if (cData > 0) commonPup->SetData = cData;
  if (sData > 0) commonPup->SubData = sData;
  commonPup->CallPupTPTS();
}

void LobbyManager::CallLoadingPup(float time) {
  // From here Idle and the back key are blocked until isLoad is false again.
  isLoad = true;
  loadingPup->time = time;
  loadingPup->CallPupTPTS();
}
