#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

class AdsMessagePupControl;
class CommonPupControl;
class LoadingPupControl;

namespace engine {
class Label;
class ProgressBar;
class Sprite;
class Toggle;
class TweenAlpha;
class TweenPosition;
class TweenScale;
}  // namespace engine

// The in-game HUD: moves the character, the aim arrow and the touch marker for the volley, keeps the
// ball count at the launch point, swaps the booster bar for the recall button during a volley and
// shows the speed-up notice. The end of a game goes through Continue: the result panels with their
// reward bars, reward popups and gift.
class UIManager : public engine::Component {
 public:
  static UIManager* instance;

  // Seconds the character takes to walk to the new launch point (real time).
  static constexpr float kCharMoveSeconds = 0.25f;
  // Coins of the result screens' gift and of the first reward bar's reward.
  static constexpr int kGiftCoins = 30;
  static constexpr int kFirstRewardCoins = 5;

  bool isResult = false;  // a result panel or the continue offer is up; further results are refused
  int startShow = 0;      // turns played in this game
  int clickAdsBtn = 0;    // the result panel shown: 0 cleared, 1 failed, 2 end of an endless or hundred-ball game
  int clearedStage = 0;   // the stage the cleared panel is for (the stage number has moved on)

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
  engine::Label* scoreLabel = nullptr;        // the score in the top bar
  std::vector<engine::Label*> coinLabelList;  // every coin total shown in the scene
  // The pause panel's sound switches: [0] music, [1] effects.
  std::array<engine::Toggle*, 2> soundToggles_{};
  engine::Label* volumeLabel = nullptr;      // the centre label: the last brick's points
  engine::TweenAlpha* volumeFade = nullptr;  // its fade and pop, on its node
  engine::TweenScale* volumeScale = nullptr;
  engine::Node* oneMoreBtn = nullptr;          // the result panel's one-more button
  std::vector<engine::Label*> scoreLabelList;  // the cleared and failed panels' scores
  engine::Label* endScoreLabel = nullptr;      // the end panel's score
  engine::Label* bestScoreLabel = nullptr;     // the end panel's best score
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
  // The three score stars on the HUD's score bar, on the cleared panel and on the failed panel.
  std::array<engine::Node*, 3> ScoreStarImgs{};
  std::array<engine::Node*, 3> ScoreStarImgsSuc{};
  std::array<engine::Node*, 3> ScoreStarImgsFail{};

  // Suffixes of large numbers: thousands, millions, ...
  static constexpr std::array<const char*, 27> CountUnit{"",  "K", "M", "G", "T", "P", "E", "Z", "Y",
                                                         "I", "J", "A", "L", "B", "N", "O", "F", "Q",
                                                         "R", "S", "D", "U", "V", "W", "X", "H", "C"};

  void Awake() override;
  // The first frame: time at x1, the volley's damage, a new game's score back to 0.
  void Start() override;

  // The score labels show CurrentScore.
  void SetScore();
  // Every coin label shows the coins: "99,999+" above 99,999, otherwise with thousands separators.
  void SetMoney();
  // The centre label shows the points `s` of the last brick and replays its fade.
  void SetVolumeScore(int s);
  // Result `num` (Continue) after `time` seconds of real time.
  void SetDelayResult(int num, float time);
  // The one-more button goes once the chance has been taken.
  void ResultOneMoreBtnDelete();
  // A large number in short form: 999, 1K, 12.34K, 1.5M.
  static std::string TextChange(double num);

  // The ball count at the launch point; 0 hides it.
  void SetBallCount(int count);
  // Shows the ball count label when the first volley is placed.
  void SetStartBall();
  // Moves the character to the launch point (x in field units).
  void SetCharPosSetting(float x);
  // Turns the aim arrow: isShow true while the aim can fire.
  void ArrowSpriteSetting(bool isShow, float rotation);
  // Moves the aim arrow to the launch point's x.
  void SetSprite(float x);
  // The touch marker at a world point; (1000, 1000) moves it out of view.
  void SetTouchSprite(engine::Vec2 worldPosition);
  // Shows or hides the touch marker.
  void SetTouchSprite_2(bool isShow);
  // Shows or hides the bottom wall object under the field.
  void BottomWallTrue(bool isShow);
  // Swaps the booster bar for the recall button during a volley.
  void ShowDownBtn(bool isShow);
  // The speed-up notice for `seconds` of game time, with the new speed.
  void SetSpeedPanel(float seconds);
  // Refreshes the booster buttons.
  void BottmSetting();
  // Opens an end panel: 0 stage cleared, 1 stage failed, 2 end of an endless or hundred-ball game,
  // 3 the continue offer. Only the first of a game is shown.
  void Continue(int kind);
  // The continue offer is declined: the game ends with the failed or end panel.
  void FalseContinue();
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
  // Analytics for the early stages' results, and the stage-100 achievement.
  void setClearStageLog();
  // Shows or hides the pause-screen advertisement.
  void NativeAdPop(bool set);

 private:
  void setStartShow();
  void OpenNotice(int num, CommonPupControl* popup, int sIdx, int cData, int sData);
  // The result panels' score labels show the game's final score.
  void ShowFinalScore();
  engine::Routine DelayResult(int num, float time);
};
