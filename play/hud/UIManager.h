#pragma once
#include <array>
#include <string>
#include <vector>

#include "core/ServiceTypes.h"
#include "engine/core/Routine.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

class AdsMessagePupControl;
class IngameNativeAdControl;
class BottomBtnSet;
class BottomItemBtn;
class _2D_Reflection;
class CommonPupControl;
class LoadingPupControl;
class NewCurrentShipShow;

namespace engine {
class Camera;
class Label;
class Panel;
class ParticleEmitter;
class ProgressBar;
class Sprite;
class Toggle;
class TweenAlpha;
class TweenPosition;
class TweenScale;
}  // namespace engine

// The in-game HUD: sets the scene up for the mode, keeps the score, stage and coin labels, fills the
// score bar and lights its stars, opens the stage-start tutorials, moves the character, the aim arrow
// and the touch marker for the volley, keeps the ball count at the launch point, swaps the booster bar
// for the recall button during a volley, shows the speed-up notice and the shock wave. The end of a
// game goes through Continue: the result panels with their reward bars, reward popups and gift.
class UIManager : public engine::Component {
 public:
  static UIManager* instance;

  // Seconds the character takes to walk to the new launch point (real time).
  static constexpr float kCharMoveSeconds = 0.25f;
  // Coins of the result screens' gift and of the first reward bar's reward.
  static constexpr int kGiftCoins = 30;
  static constexpr int kFirstRewardCoins = 5;

  // Stage-start tutorials: which page each stage opens (stages without one are not listed).
  struct TutorialPage {
    int stage;
    int page;
  };
  static constexpr std::array<TutorialPage, 15> kTutorialPages{{{1, 0},
                                                                {2, 2},
                                                                {3, 3},
                                                                {4, 1},
                                                                {5, 4},
                                                                {6, 7},
                                                                {7, 5},
                                                                {9, 11},
                                                                {10, 12},
                                                                {12, 14},
                                                                {18, 13},
                                                                {22, 8},
                                                                {42, 6},
                                                                {46, 9},
                                                                {54, 10}}};
  // Game seconds after the first frame before the sound switches and the one-more button are set.
  static constexpr double kSoundSettingDelay = 0.21;
  // Real seconds between the two rings of a shock wave.
  static constexpr double kSecondShockDelay = 0.1;
  // Segments of the aim guide.
  static constexpr int kGuideSegments = 4;
  // Where the shooting mode shows its ball count: beside the cannon's base, clear of the barrel as
  // it turns (launch row units).
  static constexpr engine::Vec2 kShootingBallCountAt{104, -10};
  // What a continue costs when today's free one is used or no video can be shown.
  static constexpr int kContinueCoins = 300;
  // Real seconds a bar under the field takes no press after it has come up in place of the other, so
  // that a tap meant for the bar that just left (a late Recall as the last ball lands) buys nothing.
  static constexpr double kBarSettleSeconds = 0.3;

  bool isResult = false;   // a result panel or the continue offer is up; further results are refused
  int startShow = 0;       // turns played in this game
  double barShownAt = -1;  // real time the bar under the field last changed
  int clickAdsBtn = 0;     // the result panel shown: 0 cleared, 1 failed, 2 end of an endless or hundred-ball game
  int clearedStage = 0;    // the stage the cleared panel is for (the stage number has moved on)
  bool continueTodayAD = false;  // today's free continue has been used
  std::string today;             // today on the trusted clock, "yyyy-MM-dd"
  // The continue offer: open, seconds left of it (game time), its length (a scene value), and whether
  // its video has been started (the countdown stops for good then).
  bool isContinueGame = false;
  float time_ = 0;
  float continueTime = 7;
  bool isShowAds = false;
  // Boss stages: the hit points of every boss, the hits dealt, their share, and the stars earned.
  int totalBossHp = 0;
  int losBossHp = 0;
  float bossScore = 0;
  int ret = 0;
  // The shock wave's look (scene values): ring speed (units per second), largest radius, push, ring width.
  float MaxRadius = 520;
  float Speed = 1400;
  float Amp = 0.5f;
  float WS = 90;

  // Scene references.
  engine::Label* ballCount = nullptr;          // the ball count at the launch point
  engine::Node* charNode = nullptr;            // the character at the launch point
  engine::TweenPosition* charTween = nullptr;  // its walk, on charNode
  engine::Sprite* touchSprite = nullptr;       // the touch marker
  engine::Node* arrowSprite = nullptr;         // the aim arrow (rotated by the aim)
  engine::Node* BottomWall = nullptr;          // the bottom wall under the field
  engine::Node* speedUpPanel = nullptr;        // the speed-up notice
  engine::Label* speedUpLabel = nullptr;       // its "×2" / "×3"
  // In-play controls: [0] recall button, [1] booster bar, [5] shooting controls (unset ones are skipped).
  std::array<engine::Node*, 6> showPlayObj{};
  // Start hints: [0] once a turn has ended, [1] before.
  std::array<engine::Node*, 2> startPlayObj{};
  std::vector<engine::Label*> scoreLabelList;  // every score shown during play ("{0:N0}")
  engine::Label* endScoreLabel = nullptr;      // the score on the end panel
  std::vector<engine::Label*> stageLabel;      // every stage number shown ("{0}")
  std::vector<engine::Label*> coinLabelList;   // every coin total shown in the scene
  engine::Label* moneyLabel = nullptr;         // the shooting mode's money (its HUD sets it)
  // The shooting mode's own pieces: the cannon, the tuning button (test mode), what it hides (the
  // character, the aim slider, the start hint), and the top wall and field backdrop of the other
  // modes [0] and its own [1].
  engine::Node* cannon = nullptr;
  engine::Node* editBtn = nullptr;
  std::vector<engine::Node*> noShootObj;
  std::array<engine::Node*, 2> topWall{};
  std::array<engine::Node*, 2> bundle_Bg{};
  // The top bar of each mode: [0] STAGE and STAGEBOSS, [1] CLASSIC, [2] BALL100, [3] SHOOTING.
  std::array<engine::Node*, 4> TopHud{};
  engine::ProgressBar* ScoreProgressBar = nullptr;   // the stage's score bar, full at the third star
  std::array<engine::ParticleEmitter*, 3> starFx{};  // a sparkle on each lit star
  engine::TweenAlpha* scoreGlowTA = nullptr;         // the score bar's glow on every score
  // The 15 stage-start tutorial pages (kTutorialPages says which stage opens which).
  std::array<engine::Node*, 15> startTutorialNum{};
  engine::Camera* thisCamera = nullptr;       // the view that carries the shock waves
  engine::TweenPosition* cameraTP = nullptr;  // the view's shake, on thisCamera's node
  engine::Panel* brickPanel = nullptr;        // the field's drawing panel, handed over by the field
  _2D_Reflection* LineRef = nullptr;          // the aim guide
  NewCurrentShipShow* shipShow = nullptr;     // the end-of-turn cheer
  // The pause panel's sound switches: [0] music, [1] effects.
  std::array<engine::Toggle*, 2> soundToggles_{};
  engine::Label* volumeLabel = nullptr;      // the centre label: the last brick's points
  engine::TweenAlpha* volumeFade = nullptr;  // its fade and pop, on its node
  engine::TweenScale* volumeScale = nullptr;
  engine::Node* oneMoreBtn = nullptr;  // the result panel's one-more button
  // The continue offer's countdown bar and seconds, and its buttons: [0] for coins, [1] for a video.
  engine::ProgressBar* restartTimeBar = nullptr;
  engine::Label* restartTimeLabel = nullptr;
  std::array<engine::Node*, 2> continueObj1{};
  // The booster buttons (setBottomBtn refreshes them all), the group refreshed at the end of each
  // turn, and the plus-ball offer.
  std::vector<BottomItemBtn*> showPlayItem;
  BottomBtnSet* bottomBtnSet = nullptr;
  CommonPupControl* plusBallPup = nullptr;
  engine::Label* bestScoreLabel = nullptr;  // the end panel's best score
  // The end panel's picture of the mode: [0] BALL100, [1] CLASSIC, [2] SHOOTING.
  std::array<engine::Node*, 3> modeImg{};
  // Total stars on the cleared [0] and the failed [1] panel.
  std::array<engine::Label*, 2> starLabelList{};
  // Per result panel (cleared, failed, end of game): its gift button, reward bar and the marks of
  // the bar's two rewards, lit once reached.
  std::array<engine::Node*, 3> GiftBtnArr{};
  std::array<engine::ProgressBar*, 3> rewardBar{};
  std::array<engine::Node*, 3> rewardObj1{};
  std::array<engine::Node*, 3> rewardObj2{};
  // Per reward ([0] the first, [1] the second): its picture and its video button on the reward popup.
  std::array<engine::Node*, 2> rewardObj3{};
  std::array<engine::Node*, 2> rewardObj4{};
  CommonPupControl* myCommonPup = nullptr;  // the gift's popup
  CommonPupControl* rewardPup = nullptr;    // the reward popup
  LoadingPupControl* loading = nullptr;
  AdsMessagePupControl* myAdsMessPup = nullptr;  // "no video right now"
  IngameNativeAdControl* nativeAd = nullptr;     // the pause screen's advertisement
  // The three score stars on the HUD's score bar, on the cleared panel and on the failed panel (unset
  // ones are skipped).
  std::array<engine::Node*, 3> ScoreStarImgs{};
  std::array<engine::Node*, 3> ScoreStarImgsSuc{};
  std::array<engine::Node*, 3> ScoreStarImgsFail{};

  // Suffixes of large numbers: thousands, millions, ...
  static constexpr std::array<const char*, 27> CountUnit{"",  "K", "M", "G", "T", "P", "E", "Z", "Y",
                                                         "I", "J", "A", "L", "B", "N", "O", "F", "Q",
                                                         "R", "S", "D", "U", "V", "W", "X", "H", "C"};

  void Awake() override;
  void OnDestroy() override;
  // A video for `purpose` can be shown now.
  static bool VideoReady(adsType purpose);
  // Shows a video for `purpose`, or tells the player none can be shown (false).
  bool ShowVideo(adsType purpose);
  void PayAdsReward(adsType purpose);
  // Today's free continue is used.
  void ContinueToday();
  // Today's free continue is still there and its video can be shown.
  bool FreeContinueReady() const;
  // The continue offer's countdown.
  void Update() override;
  // The first frame: sets the scene up for the mode (time, damage, score, sound switches, controls,
  // top bar, today's free continue, the stage's start tutorial).
  void Start() override;

  // The score labels show CurrentScore, the stage labels CurGameStage.
  void SetScore();
  // After every score change in STAGE: the bar fills towards the third star and the stars light up.
  void CheckScoreStar();
  // After every hit on a boss: 10 points, and the bar and the stars follow the hits dealt.
  void CheckBossStar();
  // A boss joins the stage with `hp` hit points.
  void sumBossHp(int hp);
  // Opens the start tutorial of this stage, once, unless a later stage's was already shown.
  void StartTutorial();
  // The view shakes and two shock waves ripple out from `pos` (world units), 0.1 s of real time apart.
  void ShowShockWave(engine::Vec2 pos);
  // The field's panel clips to the shooting window in SHOOTING and not at all otherwise.
  void BrickPanelSetting();
  // Every coin label shows the coins: "99,999+" above 99,999, otherwise with thousands separators.
  void SetMoney();
  // The coins as the coin labels show them.
  static std::string CoinText(int coins);
  // The shooting money label shows `m` in short form.
  void SetShootingMoney(int m);
  // The top wall and the field backdrop of the mode being played.
  void ShootingUI();
  // The centre label shows the points `s` of the last brick and replays its fade.
  void SetVolumeScore(int s);
  // Result `num` (Continue) after `time` seconds of real time.
  void SetDelayResult(int num, float time);
  // The one-more button goes once the chance has been taken.
  void ResultOneMoreBtnDelete();
  // A large number in short form: 999, 1K, 12.34K, 1.5M.
  static std::string TextChange(double num);

  // The ball count at the launch point; 0 hides it, any other count shows it.
  void SetBallCount(int count);
  // Shows the ball count label when the first volley is placed.
  void SetStartBall();
  // Moves the character to the launch point (x in field units).
  void SetCharPosSetting(float x);
  // Turns the aim arrow along the aim (degrees from straight up, positive to the right), whether or
  // not the aim can fire; isShow shows the touch marker, true while it can.
  void ArrowSpriteSetting(bool isShow, float aim);
  // Moves the aim arrow to the launch point's x.
  void SetSprite(float x);
  // Shows the aim arrow while the player can aim; it is away during a volley.
  void ShowArrow(bool isShow);
  // The touch marker at a world point; (1000, 1000) moves it out of view.
  void SetTouchSprite(engine::Vec2 worldPosition);
  // Shows or hides the touch marker.
  void SetTouchSprite_2(bool isShow);
  // Shows or hides the bottom wall object under the field.
  void BottomWallTrue(bool isShow);
  // Swaps the booster bar for the recall button during a volley.
  void ShowDownBtn(bool isShow);
  // Whether the bar under the field has stood long enough to take presses (kBarSettleSeconds).
  bool BarSettled() const;
  // The speed-up notice for `seconds` of game time, with the new speed.
  void SetSpeedPanel(float seconds);
  // The end of a turn: the booster buttons refresh and the rows cleared in the turn are cheered.
  void BottmSetting();
  // Every booster button refreshes (after each booster press).
  void setBottomBtn();
  // The plus-ball button: the game holds while the offer of 20 balls for a video is open.
  void ClickPlusBallAd();
  // The offer's yes: no video can be shown yet, so the player is told so and nothing is paid.
  void PlusBallAd();
  // Opens an end panel: 0 stage cleared, 1 stage failed, 2 end of an endless or hundred-ball game,
  // 3 the continue offer. Only the first of a game is shown.
  void Continue(int kind);
  // The continue offer is declined: the field greys and the failed or end panel follows.
  void FalseContinue();
  // Whether a brick on the floor line may be answered with the continue offer: no continue yet in
  // this game, not a boss stage, and a way to pay (today's free video, or 300 coins).
  bool ContinueOffered() const;
  // The continue has been taken: the offer closes.
  void ClickContinueBtn();
  // Which continue button the offer shows: the video while today's free one is unused and a video can
  // be shown, otherwise the coins.
  void SetContinueBtn();
  // Back to the lobby.
  void ResetGame();
  // The saved endless game is discarded, and with it the one-more chance taken in it.
  void Result();

  // --- Result rewards ---
  // The reward bar of panel `a` after the game's score is added; a reward just reached opens the
  // reward popup.
  void RewardSetting(int a);
  // Shows or hides the gift button of the panel shown.
  void GiftBtnEnable(bool isable);
  // The gift button: asks whether to take the gift.
  void ClickGiftBtn();
  // The gift: 30 coins, and the next one in 30 minutes.
  void GetGiftCoin();
  // The reward popup's answers: take reward 1 (5 coins) or reward 2 (a bomb booster), or more of
  // either for a video.
  void ClickRewardBtn1();
  void ClickRewardAdBtn1();
  void ClickRewardBtn2();
  void ClickRweardAdBtn2();
  // Adds `coin` coins (negative to spend) and refreshes the coin labels.
  void ChargeAndUsedCoin(int coin);
  // Open the common popup or the reward popup with purpose `sIdx` and its arguments (0 = unused).
  void CallCommonPup(int sIdx, int cData, int sData);
  void CallRewardPup(int sIdx, int cData, int sData);
  // The loading overlay: for a second with `time` 1, until the scene changes with 2.
  void CallLoadingPup(float time);
  // "No video right now".
  void CallAdsMesPup();
  // The pause panel's switches: music or effects on exactly when their mute switch is off.
  void SetBGMSound();
  void SetFXSound();
  // After a cleared stage: the analytics text of an early stage, and the stage-100 achievement.
  void setClearStageLog();
  // Shows or hides the pause-screen advertisement.
  void NativeAdPop(bool set);

 private:
  void SoundSetting();
  // Hides the controls the mode does without.
  void SetHideBtn();
  void ShowTopHud();
  // Star images i < `count` show (the first always) on the HUD and both result panels.
  void ShowStars(int count);
  void StartShock(engine::Vec2 pos);
  engine::Routine SecondShock(engine::Vec2 pos);
  void setStartShow();
  void OpenNotice(int num, CommonPupControl* popup, int sIdx, int cData, int sData);
  engine::Routine DelayResult(int num, float time);
};
