/*
 * Drives the in-game display from scene start to the end of a game, reading its state from
 * DataManager and writing results back there. Start lays the scene out for the mode; after that
 * the methods mostly answer calls that move labels, stars, aim pieces and bars. Every ending
 * passes through Continue, which isResult guards: the first one wins until FalseContinue or
 * ClickContinueBtn clears the flag. While the continue offer is open, Update counts it down.
 * clickAdsBtn remembers which result panel is up, so the gift methods act on that panel. Video
 * rewards come back through PayAdsReward, registered with AdsManager in Awake.
 */
#include "play/hud/UIManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/GameMode.h"
#include "core/InstanceItem.h"
#include "core/PopupTypes.h"
#include "core/ProgressStates.h"
#include "core/ServiceTypes.h"
#include "core/UIState.h"
#include "data/DataManager.h"
#include "engine/core/TextFormat.h"
#include "engine/scene/World.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ParticleEmitter.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/TweenScale.h"
#include "play/balls/BallManager.h"
#include "play/balls/_2D_Reflection.h"
#include "play/field/BoosterEffects.h"
#include "play/field/BrickManager.h"
#include "play/field/NewCurrentShipShow.h"
#include "play/hud/BottomBtnSet.h"
#include "play/hud/BottomItemBtn.h"
#include "play/hud/IngameNativeAdControl.h"
#include "play/hud/LobbyController.h"
#include "popups/AdsMessagePupControl.h"
#include "popups/CommonPupControl.h"
#include "popups/LoadingPupControl.h"
#include "services/AdsManager.h"
#include "services/GPGSManager.h"
#include "services/SoundManager.h"

UIManager* UIManager::instance = nullptr;

namespace {

// Sets the pause panel's sound switches (and ends a stage's trial looks) a moment after start.
constexpr engine::CallName<UIManager> kSoundSetting{"SoundSetting"};
// Ends the speed-up notice's showing: the panel is hidden again.
constexpr engine::CallName<UIManager> kShowSpeedPanel{"ShowSpeedPanel"};

// False as well while no DataManager exists, so callers then get the layout of the other modes.
bool HudShooting() { return DataManager::instance && DataManager::instance->CurGameMode() == GameMode::SHOOTING; }

// Unset scene references are skipped here, which lets one set of arrays serve scenes that fill
// only some of the slots.
void Show(engine::Node* node, bool isShow) {
  if (node) node->SetActive(isShow);
}

void PlayEffect(int clip) {
  if (SoundManager::instance) SoundManager::instance->ChangeEffects(clip, 0.5f);
}

// The end panel's picture of each mode; -1 for the stage modes, which have none.
int ModeImage(GameMode mode) {
  // The numbers are indexes into modeImg. Continue compares each index with the result, and since
  // -1 equals none of them, a stage mode hides all three pictures.
  switch (mode) {
    case GameMode::BALL100:
      return 0;
    case GameMode::CLASSIC:
      return 1;
    case GameMode::SHOOTING:
      return 2;
    default:
      return -1;
  }
}

// The end of a hundred-ball or shooting game adds its score to the mode's sum on the leaderboard.
void ReportEndOfGame(DataManager& data) {
  // Must run once per finished game, because each call adds the whole score again; the isResult
  // guard in Continue sees to that. CLASSIC and the stage modes fall to the default and add
  // nothing.
  const int score = data.CurrentScore();
  GPGSManager* gpgs = GPGSManager::instance;
  switch (data.CurGameMode()) {
    case GameMode::BALL100:
      // The sum is widened before the addition, as two ints could overflow: 2,147,483,000 + 1,000
      // is past the int limit of 2,147,483,647. The leaderboard is then given the stored sum, read
      // back after the setter, rather than the sum worked out here.
      data.SetSam100BallScore(int64_t{data.Sam100BallScore()} + score);
      if (gpgs) gpgs->setScoreLeaderBoard(1, data.Sam100BallScore());
      break;
    case GameMode::SHOOTING:
      data.SetSumShootingScore(int64_t{data.SumShootingScore()} + score);
      if (gpgs) gpgs->setScoreLeaderBoard(3, data.SumShootingScore());
      break;
    default:
      break;
  }
}

}  // namespace

void UIManager::Awake() {
  BindInstance(instance);
  // The callback holds a bare `this`, so it may not outlive this component; OnDestroy takes it
  // back.
  if (AdsManager::instance) AdsManager::instance->SetScenePayer(this, [this](adsType t) { PayAdsReward(t); });
}

void UIManager::OnDestroy() {
  if (AdsManager::instance) AdsManager::instance->ClearScenePayer(this);
}

// False without an AdsManager, so a true answer also tells the caller that the instance can be
// used. ShowVideo and FreeContinueReady both build on it.
bool UIManager::VideoReady(adsType purpose) {
  return AdsManager::instance && AdsManager::instance->isRewardLoad(purpose);
}

bool UIManager::ShowVideo(adsType purpose) {
  if (!VideoReady(purpose)) {
    CallAdsMesPup();
    return false;
  }
  // VideoReady has already ruled out a null AdsManager on this path, hence no second check.
  AdsManager::instance->ShowRewardedAd(purpose);
  return true;
}

// The in-game part of a video's reward; the game state has its own part already.
void UIManager::PayAdsReward(adsType purpose) {
  // Purposes not listed, such as rewardItem, have nothing to refresh on this screen and fall to
  // the default.
  switch (purpose) {
    case adsType::getCoin:
    case adsType::rewardCoin:
      SetMoney();
      break;
    case adsType::oneMore:
      if (BrickManager::instance) BrickManager::instance->OnemoreSet();
      break;
    case adsType::plusBall:
      // The offer is paid through the booster button that carries it, found by its item state
      // rather than by a fixed position in the list.
      for (BottomItemBtn* button : showPlayItem) {
        if (button->itemState == InstanceItem::AdBall) button->plusBallAd();
      }
      break;
    case adsType::continueAD:
      // Bricks are cleared only while the offer is still open, so ClickContinueBtn, which resets
      // isContinueGame, must not run before this. The day's free continue is marked as used either
      // way.
      if (BoosterEffects::instance && isContinueGame) BoosterEffects::instance->deleteBrickToContinue();
      ContinueToday();
      break;
    default:
      break;
  }
}

// Sets both the flag for this scene and the stored date. Start compares that date with today,
// which keeps the free continue used after a return to the lobby.
void UIManager::ContinueToday() {
  continueTodayAD = true;
  DataManager::instance->SetContinueDateAD(today);
}

void UIManager::Update() {
  if (!isContinueGame) return;
  // A clock stopped at 0 holds the countdown too, as DeltaTime follows the time scale.
  if (!isShowAds) time_ -= static_cast<float>(world().clock().DeltaTime());  // game time
  if (restartTimeBar) restartTimeBar->SetValue(std::max(time_, 0.0f) / continueTime);
  // Rounded up, so the label reads 7 at 6.2 seconds left and 1 until the very end; 0 appears only
  // when the time is gone. The clamp keeps the last frame's overshoot from showing as a negative
  // number or bar.
  if (restartTimeLabel) restartTimeLabel->SetText(std::to_string(static_cast<int>(std::ceil(std::max(time_, 0.0f)))));
  // FalseContinue clears isContinueGame, so the next Update returns at the top and the offer runs
  // out just once.
  if (time_ <= 0) FalseContinue();
}

void UIManager::Start() {
  // Result panels and the plus-ball offer stop the clock at 0. Play must begin at normal speed,
  // and SoundSetting below is delayed in game time, so it would not come with a stopped clock.
  world().clock().timeScale = 1;
  SetMoney();
  DataManager& data = *DataManager::instance;
  const GameMode mode = data.CurGameMode();
  if (BallManager* volley = BallManager::instance) {
    // SHOOTING uses the volley's own attack value; the other modes use the stored fire power,
    // raised to at least 1 so that a stored 0 still does damage.
    volley->ballHit = mode == GameMode::SHOOTING ? volley->attack : std::max(data.FirePower(), 1);
  }
  // A new game starts from 0, while a saved one keeps its score. This has to come before SetScore,
  // which copies the number into the labels.
  if (!data.GetSaveFile()) data.SetCurrentScore(0);
  SetScore();
  Invoke(kSoundSetting, kSoundSettingDelay, [this] { SoundSetting(); });
  SetHideBtn();
  ShowTopHud();
  ShowDownBtn(false);
  if (LineRef) LineRef->Set_Rays_Count(kGuideSegments);
  today = data.Today();
  const std::string freeContinueDay = data.ContinueDateAD();
  // The free continue counts as used only if the stored day is exactly today's text, so a date
  // from yesterday makes it available again. With no date stored the flag keeps its initial false.
  if (!freeContinueDay.empty()) continueTodayAD = freeContinueDay == today;
  if (mode == GameMode::STAGE || mode == GameMode::STAGEBOSS) StartTutorial();
  if (mode == GameMode::SHOOTING) {
    // LobbyController is used without a check here and in the result methods, so the scene must
    // have one by the first frame.
    if (!data.ShootingTuto()) LobbyController::instance->SetTween(UIState::ShootingTuto, true);
    ballCount->node()->SetLocalPosition(kShootingBallCountAt);
  }
  const bool shooting = mode == GameMode::SHOOTING;
  Show(cannon, shooting);
  Show(editBtn, shooting && data.isTestMode);
  ShootingUI();
  for (engine::Node* n : noShootObj) Show(n, !shooting);
}

// Each pair is switched in opposite directions, so one wall and one backdrop are visible whichever
// mode runs.
void UIManager::ShootingUI() {
  const bool shooting = HudShooting();
  Show(topWall[0], !shooting);
  Show(bundle_Bg[0], !shooting);
  Show(topWall[1], shooting);
  Show(bundle_Bg[1], shooting);
}

void UIManager::SoundSetting() {
  DataManager& data = *DataManager::instance;
  if (data.CurGameMode() == GameMode::STAGE) data.ResetPreviewCharBall();
  ResultOneMoreBtnDelete();
  // The pause panel's switches are mute switches: on while their sound is off. Set quietly, so that
  // setting them does not switch the sound again.
  if (SoundManager* sound = SoundManager::instance) {
    if (soundToggles_[0]) soundToggles_[0]->Set(!sound->BGMSoundState(), false);
    if (soundToggles_[1]) soundToggles_[1]->Set(!sound->FXSoundState(), false);
  }
}

void UIManager::SetHideBtn() {
  DataManager& data = *DataManager::instance;
  // ShowDownBtn later touches only slots 0, 1 and 5, so what is hidden here stays hidden when the
  // bars swap.
  if (data.CurGameMode() == GameMode::BALL100) {
    for (size_t i : {2u, 3u, 4u}) Show(showPlayObj[i], false);
  } else if (data.IsBossStage()) {
    for (size_t i : {2u, 3u}) Show(showPlayObj[i], false);
  }
  // In SHOOTING, ShowDownBtn returns before it reaches setStartShow, so this line is what covers
  // the hint there; in the other modes setStartShow decides it again from startShow.
  Show(startPlayObj[0], false);
}

void UIManager::ShowTopHud() {
  size_t shown = 0;
  switch (DataManager::instance->CurGameMode()) {
    case GameMode::STAGE:
    case GameMode::STAGEBOSS:
      shown = 0;
      break;
    case GameMode::CLASSIC:
      shown = 1;
      break;
    case GameMode::BALL100:
      shown = 2;
      break;
    case GameMode::SHOOTING:
      shown = 3;
      break;
  }
  // Walks all the bars instead of only lighting one, so a bar left active in the scene is turned
  // off.
  for (size_t i = 0; i < TopHud.size(); ++i) Show(TopHud[i], i == shown);
}

void UIManager::SetScore() {
  DataManager& data = *DataManager::instance;
  const std::string score = engine::TextFormat::N0(data.CurrentScore());
  // Entries of the label lists are used unchecked, unlike single references such as endScoreLabel,
  // so a list may be empty but may not hold null.
  for (engine::Label* label : scoreLabelList) label->SetText(score);
  if (endScoreLabel) endScoreLabel->SetText(score);
  const std::string stage = std::to_string(data.CurGameStage());
  for (engine::Label* label : stageLabel) label->SetText(stage);
}

void UIManager::CheckScoreStar() {
  DataManager& data = *DataManager::instance;
  if (ScoreProgressBar) ScoreProgressBar->SetValue(data.GetStageStarValue());
  const int stars = data.GetStageStarCount(true);
  ShowStars(stars);
  // The first emitter plays on every call, even with no star earned, matching ShowStars, where the
  // first image is always lit. With 2 stars, emitters 0 and 1 play and 2 stays quiet.
  for (size_t i = 0; i < starFx.size(); ++i) {
    // A sparkle that is still going keeps going; the next score sparkles again.
    bool shown = i == 0 || static_cast<int>(i) < stars;
    if (shown && starFx[i] && !starFx[i]->IsPlaying()) starFx[i]->Play();
  }
  if (scoreGlowTA) {
    scoreGlowTA->ResetToBeginning();
    scoreGlowTA->PlayForward();
  }
}

void UIManager::CheckBossStar() {
  DataManager& data = *DataManager::instance;
  losBossHp += 1;
  data.SetCurrentScore(data.CurrentScore() + 10);
  SetScore();
  // With 20 hit points in total, 11 hits give 0.55 and one star, 12 give 0.6 and two, and the 20th
  // gives 1 and three. Without any registered hit points the share is 0 and ret keeps its value.
  bossScore = totalBossHp > 0 ? static_cast<float>(losBossHp) / static_cast<float>(totalBossHp) : 0.0f;
  if (ScoreProgressBar) ScoreProgressBar->SetValue(bossScore);
  if (bossScore > 0 && bossScore < 0.6f) {
    ret = 1;
  } else if (bossScore >= 0.6f && bossScore < 1) {
    ret = 2;
  } else if (bossScore >= 1) {
    ret = 3;
  }
  data.bossStageStars = ret;
  ShowStars(ret);
}

// Hit points add up, so several bosses share one bar. All should be registered before the first
// hit, since a later one raises the total and lowers the share already earned.
void UIManager::sumBossHp(int hp) { totalBossHp += hp; }

void UIManager::ShowStars(int count) {
  for (auto* images : {&ScoreStarImgs, &ScoreStarImgsSuc, &ScoreStarImgsFail}) {
    // Because index 0 always passes, a count of 0 looks the same as a count of 1.
    for (size_t i = 0; i < images->size(); ++i) Show((*images)[i], i == 0 || static_cast<int>(i) < count);
  }
}

void UIManager::StartTutorial() {
  DataManager& data = *DataManager::instance;
  const int stage = data.CurGameStage();
  // The table lists stages rather than using them as indexes: stage 4 opens page 1, while stage 8
  // has no entry and returns without changing the record.
  auto page = std::find_if(kTutorialPages.begin(), kTutorialPages.end(),
                           [stage](const TutorialPage& p) { return p.stage == stage; });
  if (page == kTutorialPages.end()) return;
  // Each page once, and none for a stage below the furthest one whose page was shown.
  const bool show = stage == 1 ? !data.HasStartTutorial() : data.StartTutorial() < stage;
  if (!show) return;
  Show(startTutorialNum[static_cast<size_t>(page->page)], true);
  LobbyController::instance->SetTween(UIState::Tutorial2, true);
  // The record holds a stage number, not a page. After stage 7 it is 7, so replaying stage 3 fails
  // the 7 < 3 test and opens nothing.
  data.SetStartTutorial(stage);
}

void UIManager::ShowShockWave(engine::Vec2 pos) {
  if (cameraTP) {
    cameraTP->ResetToBeginning();
    cameraTP->PlayForward();
  }
  StartShock(pos);
  StartCoroutine(SecondShock(pos));
}

// The position is taken by value because the coroutine goes on after ShowShockWave has returned; a
// reference to the caller's variable could be gone by then.
engine::Routine UIManager::SecondShock(engine::Vec2 pos) {
  co_await engine::WaitForSecondsRealtime{kSecondShockDelay};  // real time: also under the fast-forward
  StartShock(pos);
}

void UIManager::StartShock(engine::Vec2 pos) {
  if (thisCamera) thisCamera->StartShockWave(pos, Speed, MaxRadius, Amp, WS);
}

void UIManager::BrickPanelSetting() {
  if (!brickPanel) return;
  // Set in both directions, so outside SHOOTING clipping is switched off and the rectangle below
  // is left alone.
  brickPanel->clipping = HudShooting();
  if (!brickPanel->clipping) return;
  // The shooting window: centred at (0, -125), 1130 x 1300 of the board's units, with a soft edge.
  brickPanel->clipRect = {-565, -775, 1130, 1300};
  brickPanel->softness = {4, 4};
}

// 99,999 is still written in full; 100,000 is the first amount shown as "99,999+".
std::string UIManager::CoinText(int coins) { return coins > 99999 ? "99,999+" : engine::TextFormat::N0(coins); }

void UIManager::SetMoney() {
  const std::string text = CoinText(DataManager::instance->GetCoin());
  for (engine::Label* label : coinLabelList) label->SetText(text);
}

void UIManager::SetShootingMoney(int m) {
  if (moneyLabel) moneyLabel->SetText(TextChange(m));
}

void UIManager::SetVolumeScore(int s) {
  if (!volumeLabel) return;
  volumeLabel->SetText(std::to_string(s));
  // The fade and the pop are different tween types, and a braced list needs one element type,
  // hence the casts to their common base.
  for (engine::Tweener* t : {static_cast<engine::Tweener*>(volumeFade), static_cast<engine::Tweener*>(volumeScale)}) {
    if (!t) continue;
    t->ResetToBeginning();
    t->PlayForward();
  }
}

// isResult is not set while the delay runs, so another result may arrive first; Continue then
// refuses this one.
void UIManager::SetDelayResult(int num, float time) { StartCoroutine(DelayResult(num, time)); }

engine::Routine UIManager::DelayResult(int num, float time) {
  co_await engine::WaitForSecondsRealtime{time};  // real time: the result also comes during a pause
  Continue(num);
}

void UIManager::ResultOneMoreBtnDelete() {
  // Only ever hides the button. Nothing here brings it back if the chance is returned later.
  if (oneMoreBtn && DataManager::instance->GetOneMoreBool()) oneMoreBtn->SetActive(false);
}

std::string UIManager::TextChange(double num) {
  // The logarithm gives the number of digits less one. Below 1 it would be negative or undefined,
  // so zero and negative amounts take 0 and are printed whole, without a suffix.
  int d = num >= 1 ? static_cast<int>(std::log10(num)) : 0;
  if (d < 3) return engine::TextFormat::Fixed0(num);
  // Each suffix covers three digits: 12,345 has d = 4, so u = 1 and "K". From d = 60 on, the unit
  // stays at index 19 and the number before it grows instead.
  int u = d < 60 ? d / 3 : 19;
  // Cut rather than rounded, so money is never overstated: 12,345 / 1000 * 100 = 1234.5 becomes
  // 1234 and then 12.34, and 999,999 reads 999.99K instead of 1,000K.
  double v = std::trunc(num / std::pow(10.0, 3 * u) * 100) / 100;
  // The default number format shows no trailing zeros: 1.50 as 1.5, 5.00 as 5.
  std::string text = engine::TextFormat::N2(v);
  // The decimal point stops the erasing, so zeros of the whole part survive: "100.00" becomes
  // "100." and then "100".
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text + CountUnit[static_cast<size_t>(u)];
}

void UIManager::SetBallCount(int count) {
  // 0 hides the label (the shooting mode shows "x 0"); any other count shows it again.
  const bool shown = count != 0 || HudShooting();
  ballCount->SetEnabled(shown);
  if (shown) ballCount->SetText("x " + std::to_string(count));
}

void UIManager::SetStartBall() { ballCount->SetEnabled(true); }

void UIManager::SetCharPosSetting(float x) {
  engine::Vec2 at = charNode->localPosition();
  // The walk starts from wherever the character stands, so a call in the middle of a walk does not
  // make it jump. Both ends are set before the tween is rewound to its beginning.
  charTween->from = at;
  charTween->to = {x, at.y};
  charTween->duration = kCharMoveSeconds;
  charTween->ResetToBeginning();
  charTween->PlayForward();
}

void UIManager::ArrowSpriteSetting(bool isShow, float aim) {
  touchSprite->SetEnabled(isShow);
  arrowSprite->SetLocalRotation(-aim);  // a turn to the right is clockwise
}

void UIManager::ShowArrow(bool isShow) { arrowSprite->SetActive(isShow); }

void UIManager::SetSprite(float x) { arrowSprite->SetLocalPosition({x, arrowSprite->localPosition().y}); }

void UIManager::SetTouchSprite(engine::Vec2 worldPosition) { touchSprite->node()->SetPosition(worldPosition); }

void UIManager::SetTouchSprite_2(bool isShow) { touchSprite->SetEnabled(isShow); }

void UIManager::BottomWallTrue(bool isShow) { BottomWall->SetActive(isShow); }

void UIManager::ShowDownBtn(bool isShow) {
  // SHOOTING has neither bar, so it leaves before barShownAt and the start hints are touched.
  if (HudShooting()) {
    Show(showPlayObj[0], false);
    Show(showPlayObj[1], false);
    Show(showPlayObj[5], true);
    return;
  }
  // Stamped only on a real change, compared before Show alters the node. A repeated call with the
  // same value would otherwise restart the settling time and keep refusing presses.
  if (showPlayObj[0] && showPlayObj[0]->activeSelf() != isShow) barShownAt = world().clock().RealTime();
  Show(showPlayObj[0], isShow);
  Show(showPlayObj[1], !isShow);
  Show(showPlayObj[5], false);
  setStartShow();
}

// A bar that came up at 12.0 takes presses from 12.3 on. The initial -1 makes a bar that has not
// changed yet count as settled.
bool UIManager::BarSettled() const { return world().clock().RealTime() >= barShownAt + kBarSettleSeconds; }

void UIManager::setStartShow() {
  // A negative startShow leaves both hints as they are; 0 shows the second one and any turn played
  // shows the first.
  if (startShow < 0) return;
  Show(startPlayObj[0], startShow > 0);
  Show(startPlayObj[1], startShow == 0);
}

void UIManager::SetSpeedPanel(float seconds) {
  speedUpLabel->SetText("\xC3\x97" + std::to_string(static_cast<int>(world().clock().timeScale)));  // "×2"
  speedUpPanel->SetActive(true);
  // Drops the hiding still pending from an earlier notice; otherwise it would cut short the one
  // just opened.
  CancelInvoke(kShowSpeedPanel);
  Invoke(kShowSpeedPanel, seconds, [this] { speedUpPanel->SetActive(false); });
}

void UIManager::BottmSetting() {
  if (bottomBtnSet) bottomBtnSet->SetReset();
  if (shipShow) shipShow->SetComboAnim();
}

void UIManager::setBottomBtn() {
  for (BottomItemBtn* button : showPlayItem) button->SetBottomShow();
}

void UIManager::ClickPlusBallAd() {
  world().clock().timeScale = 0;
  // noticeNum tells the controller which popup is open: OpenNotice gives 0 for the common popup
  // and 1 for the reward popup, and the plus-ball offer is 2.
  LobbyController::instance->noticeNum = 2;
  plusBallPup->curState = CommonPupControl::kPlusBallOffer;
  plusBallPup->CallPupTPTS();
}

// The offer closes as its no would, whether the video plays or the player is told there is none.
void UIManager::PlusBallAd() { ShowVideo(adsType::plusBall); }

void UIManager::Continue(int kind) {
  if (isResult) return;
  isResult = true;
  LobbyController& controller = *LobbyController::instance;
  DataManager& data = *DataManager::instance;
  // The advances keep the best score up with the score, but the last points of a game (a clear has
  // no advance after them) come after the last advance: the game's end records them too.
  if (kind >= 0 && kind <= 2 && data.CurrentScore() > data.GetBestScore(-1)) data.SetBestScore();
  switch (kind) {
    case 0:
      // Set before GiftBtnEnable in each of the three endings, because that method picks the
      // panel's button by this number.
      clickAdsBtn = 0;
      RewardSetting(0);
      data.SetSaveFile(false);
      data.isGameClear = true;
      // Kept before SaveGameData, which moves the stage number on; setClearStageLog needs the
      // stage that was actually cleared.
      clearedStage = data.CurGameStage();
      data.SaveGameData(true);
      starLabelList[0]->SetText(engine::TextFormat::N0(data.TotalStarCount()));
      controller.SetTween(UIState::ResultSuc, true);
      GiftBtnEnable(data.GetLobbyRewardTime());
      PlayEffect(7);
      setClearStageLog();
      break;
    case 1:
      world().clock().timeScale = 0;
      clickAdsBtn = 1;
      data.isGameClear = false;
      starLabelList[1]->SetText(engine::TextFormat::N0(data.TotalStarCount()));
      controller.SetTween(UIState::ResultFailed, true);
      PlayEffect(5);
      GiftBtnEnable(data.GetLobbyRewardTime());
      RewardSetting(1);
      break;
    case 2:
      world().clock().timeScale = 0;
      ReportEndOfGame(data);
      // At most one picture is lit, and the rest are turned off in the same pass.
      for (size_t i = 0; i < modeImg.size(); ++i)
        Show(modeImg[i], ModeImage(data.CurGameMode()) == static_cast<int>(i));
      clickAdsBtn = 2;
      data.isGameClear = false;
      // Reads the new record when there is one, as the best score was updated before the switch.
      bestScoreLabel->SetText(engine::TextFormat::N0(data.GetBestScore(-1)));
      controller.SetTween(UIState::BestScore, true);
      PlayEffect(7);
      GiftBtnEnable(data.GetLobbyRewardTime());
      RewardSetting(2);
      break;
    default: {
      // Unlike kinds 1 and 2, this branch does not stop the clock: Update counts the offer down in
      // game time, and at 0 it would never run out.
      isContinueGame = true;
      time_ = continueTime;
      isShowAds = false;
      SetContinueBtn();
      data.isGameClear = false;
      controller.SetTween(UIState::ReStartGame, true);
      BallManager& volley = *BallManager::instance;
      // No ball of the cannon goes on breaking bricks under the offer.
      if (data.CurGameMode() == GameMode::SHOOTING) volley.ShootingResetBall(false);
      volley.isDelay = false;
      volley.isArrow = false;
      volley.isMove = false;
      controller.isResult = true;
      SetTouchSprite_2(false);
      break;
    }
  }
}

void UIManager::FalseContinue() {
  LobbyController::instance->SetTween(UIState::ReStartGame, false);
  isContinueGame = false;
  // The guard is opened again because the offer itself took it; the ending that follows would
  // otherwise be refused by Continue.
  isResult = false;
  GameMode mode = DataManager::instance->CurGameMode();
  // The grey-out ends in the failed or end panel.
  BrickManager::instance->SetBrickGray(mode == GameMode::CLASSIC || mode == GameMode::SHOOTING ? 2 : 1, 1);
}

bool UIManager::ContinueOffered() const {
  const BrickManager& field = *BrickManager::instance;
  const DataManager& data = *DataManager::instance;
  // Coins pay for a continue, and so does the first video of the day.
  return !field.continueThisStage && !data.IsBossStage() && (data.GetCoin() >= kContinueCoins || FreeContinueReady());
}

void UIManager::ClickContinueBtn() {
  // Ends the countdown in Update, and clearing isResult lets the later, real end of the game
  // through. Payment is not handled here.
  isContinueGame = false;
  isResult = false;
}

bool UIManager::FreeContinueReady() const { return !continueTodayAD && VideoReady(adsType::continueAD); }

void UIManager::SetContinueBtn() {
  const bool free = FreeContinueReady();
  Show(continueObj1[0], !free);
  Show(continueObj1[1], free);
}

void UIManager::ResetGame() {
  // The failed and end panels leave the clock at 0, so it is restored before the lobby loads.
  world().clock().timeScale = 1;
  if (BrickManager* field = BrickManager::instance) {
    if (!field->isStage) DataManager::instance->SetSaveFile(false);
    field->Init();
  }
  world().LoadScene(static_cast<int>(SceneType::Lobby));
}

void UIManager::NativeAdPop(bool set) {
  if (!nativeAd) {
    if (AdsManager::instance) AdsManager::instance->NativeEnable(set);
  } else if (set) {
    nativeAd->CallNative();
  } else {
    nativeAd->CloseNative();
  }
}

void UIManager::Result() {
  DataManager::instance->SetSaveFile(false);
  DataManager::instance->SetOnemore(false);
}

// Both name the stage just cleared: the result has moved the stage number on by now.
void UIManager::setClearStageLog() {
  DataManager& data = *DataManager::instance;
  if (!data.isGameClear) return;
  // Stages 1 to 30 are reported, with the number put in place of the marker: stage 12 gives "스테이지
  // 12 클리어". The achievement below asks for exactly 100, so stage 101 does not trigger it.
  if (clearedStage <= 30) {
    std::string text = "스테이지 {0} 클리어";  // "Stage {0} cleared"
    text.replace(text.find("{0}"), 3, std::to_string(clearedStage));
    data.LogAnalyticsEvent(AnalyticsType::new_user, text);
  }
  if (clearedStage == 100 && GPGSManager::instance) GPGSManager::instance->setAchievements(2);
}

// --- Result rewards ---

void UIManager::RewardSetting(int a) {
  DataManager& data = *DataManager::instance;
  // Brings the reward states up to date first; the bar, the marks and the popup choice below all
  // read them.
  data.CheckIngameReward();
  const size_t panel = static_cast<size_t>(a);
  rewardBar[panel]->SetValue(data.GetIngameRewardItemValue_2());
  const int none = static_cast<int>(IngameRewardState::None);
  const int achieve = static_cast<int>(IngameRewardState::Achieve);
  Show(rewardObj1[panel], data.GetIngameRewardState(1) != none);
  Show(rewardObj2[panel], data.GetIngameRewardState(2) != none);
  // One popup at a time, the first reward going first. If both are reached at once, the second
  // keeps its Achieve state and its mark is hidden on this panel for now.
  if (data.GetIngameRewardState(1) == achieve) {
    CallRewardPup(0, 0, 0);
    Show(rewardObj3[0], true);
    Show(rewardObj4[0], true);
    Show(rewardObj2[panel], false);
  } else if (data.GetIngameRewardState(2) == achieve) {
    CallRewardPup(2, 0, 0);
    Show(rewardObj3[1], true);
    Show(rewardObj4[1], true);
  }
}

void UIManager::GiftBtnEnable(bool isable) { Show(GiftBtnArr[static_cast<size_t>(clickAdsBtn)], isable); }

void UIManager::ClickGiftBtn() {
  world().clock().timeScale = 1;
  engine::Node* gift = GiftBtnArr[static_cast<size_t>(clickAdsBtn)];
  // A press on a hidden gift button opens nothing, though the clock has been restarted by then.
  if (gift && gift->activeSelf()) CallCommonPup(static_cast<int>(CommonState::GetGift), 0, 0);
}

void UIManager::GetGiftCoin() {
  ChargeAndUsedCoin(kGiftCoins);
  DataManager::instance->SetLobbyRewardTime(DataManager::instance->Now());
  GiftBtnEnable(false);
}

void UIManager::ClickRewardBtn1() {
  world().clock().timeScale = 1;
  ChargeAndUsedCoin(kFirstRewardCoins);
  // Once Rewarded, the state no longer equals Achieve, so RewardSetting does not offer the reward
  // again, while its mark stays lit because it is not None either.
  DataManager::instance->SetIngameRewardState(1, static_cast<int>(IngameRewardState::Rewarded));
}

void UIManager::ClickRewardBtn2() {
  world().clock().timeScale = 1;
  DataManager::instance->SetInstanceItemList(static_cast<int>(InstanceItem::AllBlockDamage), 1);
  DataManager::instance->SetIngameRewardState(2, static_cast<int>(IngameRewardState::Rewarded));
}

// The doubled rewards, for a video (with none ready the player is told so).
void UIManager::ClickRewardAdBtn1() {
  world().clock().timeScale = 1;
  ShowVideo(adsType::rewardCoin);
}

void UIManager::ClickRweardAdBtn2() {
  world().clock().timeScale = 1;
  ShowVideo(adsType::rewardItem);
}

void UIManager::ChargeAndUsedCoin(int coin) {
  // Despite its name, SetCoin is handed a change and not a total: the gift passes 30 to add 30
  // coins.
  DataManager::instance->SetCoin(coin);
  SetMoney();
}

void UIManager::CallCommonPup(int sIdx, int cData, int sData) { OpenNotice(0, myCommonPup, sIdx, cData, sData); }

void UIManager::CallRewardPup(int sIdx, int cData, int sData) { OpenNotice(1, rewardPup, sIdx, cData, sData); }

void UIManager::OpenNotice(int num, CommonPupControl* popup, int sIdx, int cData, int sData) {
  LobbyController::instance->noticeNum = num;
  popup->curState = sIdx;
  // An argument of 0 is not written, so the popup keeps whatever SetData or SubData it held from
  // an earlier opening.
  if (cData > 0) popup->SetData = cData;
  if (sData > 0) popup->SubData = sData;
  popup->CallPupTPTS();
}

void UIManager::CallLoadingPup(float time) {
  loading->time = time;
  loading->CallPupTPTS();
}

void UIManager::CallAdsMesPup() { myAdsMessPup->CallPupTPTS(); }

void UIManager::SetBGMSound() {
  // Inverted as in SoundSetting: a switch that is on means muted, so music is asked for only when
  // the value is false. The value is read as it stands, so this has to run after the switch has
  // flipped.
  if (SoundManager::instance) SoundManager::instance->toggleBGM(!soundToggles_[0]->value());
}

void UIManager::SetFXSound() {
  if (SoundManager::instance) SoundManager::instance->toggleFXSound(!soundToggles_[1]->value());
}
