#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

namespace engine {
class Slider;
class UICollider;
}  // namespace engine
class BallMove;
class CannonControl;
class _2D_Reflection;

// The player's volley: aim from the touch area and the aim slider, the firing cadence, fast-forward,
// the balls' return, the next launch point and the end of the turn. Its node is the touch area: the
// UI collider on it (`box_`) hands the presses straight to OnPress.
class BallManager : public engine::Component {
 public:
  static BallManager* instance;

  // Launches are this far apart (game seconds) outside the shooting mode.
  static constexpr float kFireInterval = 0.04f;
  // Fast-forward steps this often (real seconds) up to x3.
  static constexpr float kSpeedUpSeconds = 2;
  static constexpr float kMaxTimeScale = 3;
  // The launch point stays this far inside the walls.
  static constexpr float kLaunchLimitX = 295;
  // A touch at least this high (pixels from the bottom of the screen) can fire; a slider drag that
  // goes this high is cancelled.
  static constexpr float kFireMinY = 150;
  static constexpr float kSliderLeaveY = 410;
  // Character 11 starts an ordinary stage with the single first ball.
  static constexpr int kSingleBallCharacter = 11;
  // The shooting mode's fire rate (launches per second): each upgrade adds a step, up to the most.
  static constexpr float kFireUpStep = 0.5f;
  static constexpr float kMaxFireTime = 25;
  // Each ball-speed upgrade adds this much to the launch speed.
  static constexpr float kProjSpeedStep = 100;

  float forceX = 0;    // aim in degrees from straight up, positive to the right, within +-80
  float force = 1700;  // launch speed
  std::vector<BallMove*> ballList;
  bool isPlayGame = true;  // a volley is under way (or the first one is not placed yet)
  engine::Template ballInstant;
  engine::Node* bundleTrans = nullptr;  // parent of the balls; this node when not set
  BallMove* firstBall = nullptr;        // the first ball back in this volley
  int ballHit = 1;
  int ballY = -440;
  int ballCnt = 1;  // the first ball exists before any count is added
  int upCountBall = 0;
  int plusBallCnt = 0;
  float ballPosX = 0;
  float undoPosX = 0;
  bool isArrow = false;
  // The aim was last turned by the keys or a pad: the guide stays up until it fires or a press
  // takes the aim over.
  bool isKeyAim = false;
  bool isFire = false;
  bool isFirstShot = true;
  bool isSpeedUp = false;
  float forceY = 0;
  float fireDelay = 0;
  float delaySpeedUp = 0;
  bool isUndo_ = false;
  float roTime = 2;
  engine::UICollider* box_ = nullptr;  // the touch area, off during a volley
  int fireCnt = 0;
  std::vector<BallMove*> delBall;  // the booster's balls of this turn
  engine::Slider* sd = nullptr;
  _2D_Reflection* rf2D = nullptr;  // the dotted aim guide
  int ballSpriteCnt = 0;
  int monsterSpriteCnt = 0;
  bool onPause = false;
  int money = 0;
  int attack = 1;
  float fireTime = 2;
  CannonControl* cannon = nullptr;  // the shooting mode's cannon
  int shotCount = 0;                // balls the cannon has fired in this game
  bool isMove = false;
  bool isDelay = false;
  bool isSliderFire = false;
  bool isSliderSet = false;
  bool noneFire = false;
  float sliderFloat = 0.5f;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void LateUpdate() override;

  // Places the first volley (once per game).
  void SetFirstBall();
  // The touch area was pressed or released.
  void OnPress(bool isBool) override;
  // Fires the aimed volley when the aim allows it.
  void SetFire();
  // The aim slider is dragged (with its value) or released.
  void SliderPos(bool isTrue, float sliderF);
  // Aims by the slider's value while it is held: the angle, the arrow, the guide, and whether the
  // pointer has left upward so the release fires nothing.
  void AimAtSlider();
  // Cancels the aim in progress (the application's return).
  void CancleFire();
  // Turns the aim by `degrees` (keys and game pads), within the same +-80 as a drag, with the arrow
  // and the guide showing it; the height rule of the pointer does not apply. A drag or a slider
  // aim in progress keeps the aim, as does a volley, the game's end or an open panel.
  void TurnAim(float degrees);
  // Fires the aim from a key or a pad's button, as a release would; a pointer aim in progress is
  // taken over by it, so the release that follows fires nothing more.
  void KeyFire();
  // A ball has reached the ball catcher.
  void SetBall(BallMove* ball);
  // Recalls every ball now; undo goes back to the previous launch point.
  void ResetBall(bool undo);
  // The launch point (the previous one during an undo).
  float RetunrnFirstBall();
  // The player gains i balls, at the end of the turn.
  void PlusBall(int i);
  // The shooting money: bricks and items pay m, purchases pass the negative price.
  void GetMoney(int m);
  // The shooting upgrades: one more ball, `att` more damage, a faster fire rate, faster balls.
  void UsePlusItem();
  void UseAttackUp(int att);
  void UseFireUp();
  void UseProjSpeedUp();
  // The shooting tuning: every ball is replaced by `cnt` new ones; the damage becomes `att`.
  void SetShootingBallCnt(int cnt);
  void SetShootingAttack(int att);
  // Stops every ball where it is and lines them all up to be fired again; `fire` sets the fire.
  void ShootingResetBall(bool fire);
  // The double-ball booster: half the balls again, for this turn.
  void ItemPlusBall();
  // The plus-ball reward: 20 balls, for this turn.
  void AdPlusBall();
  // The game is ending: back to x1, aiming blocked.
  void SetSpeedUpOff();

 private:
  void GameBallset();
  void StageStart();
  void WaitFires();
  // The shooting mode's launch: the front ball of the list, or the cannon's stop when none is ready.
  void ShootingFire();
  // The shooting mode's press: the cannon turns while it is held, and it starts a fire that is off.
  void ShootingPress(bool isBool);
  // The shooting mode's aim while a press that may turn the cannon is held.
  void AimCannon();
  // The aim angle (degrees from straight up, positive to the right, within +-80) at a world point.
  float AimAngleTo(engine::Vec2 touch) const;
  // The shooting pointer in world units.
  engine::Vec2 TouchPoint() const;
  void LastSetting();
  void DelItemPlusBall();
  // Creates `count` balls at (x, y) under bundleTrans; returns them.
  std::vector<BallMove*> CreateBalls(int count, engine::Vec2 at);
  // Adds temporary balls for this turn unless it already has some.
  void AddTurnBalls(int count);
  void SetFalseGame();
  // The volley is over: aiming is open again and the ball catcher comes back 0.2 s later.
  void EndVolley();
  // Aims at the pointer: the angle from the ball, forceY, the touch marker, the arrow and the guide.
  void AimAtPointer();
  // The ball the angle is measured from (world units).
  engine::Vec2 AimOrigin() const;
  // The launch point in world units, where the aim arrow stands.
  engine::Vec2 LaunchPoint() const;
  // Shows or hides the dotted aim guide; it never shows over a volley, an ending game or a panel.
  void LineOn(bool isOn);
  // Keys and pads may aim and fire: no volley, no game's end, no panel.
  bool KeysCanAim() const;
  bool firstVolleyPlaced_ = false;
};
