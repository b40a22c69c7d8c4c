#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

namespace engine {
class Label;
class Sprite;
class Toggle;
class TweenAlpha;
class TweenPosition;
class TweenScale;
}  // namespace engine

// The in-game HUD: moves the character, the aim arrow and the touch marker for the volley, keeps the
// ball count at the launch point, swaps the booster bar for the recall button during a volley and
// shows the speed-up notice. The end of a game goes through Continue.
class UIManager : public engine::Component {
 public:
  static UIManager* instance;

  // Seconds the character takes to walk to the new launch point (real time).
  static constexpr float kCharMoveSeconds = 0.25f;

  bool isResult = false;  // a result panel or the continue offer is up; further results are refused
  int startShow = 0;      // turns played in this game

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
  engine::Node* oneMoreBtn = nullptr;  // the result panel's one-more button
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
  // Shows or hides the pause-screen advertisement.
  void NativeAdPop(bool set);

 private:
  void setStartShow();
  engine::Routine DelayResult(int num, float time);
};
