#include "play/balls/BallManager.h"

#include <algorithm>
#include <cmath>

#include "core/GameMode.h"
#include "core/UIState.h"
#include "data/DataManager.h"
#include "engine/input/UIEventSystem.h"
#include "engine/scene/World.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UICollider.h"
#include "play/balls/BallMove.h"
#include "play/balls/CannonControl.h"
#include "play/balls/_2D_Reflection.h"
#include "play/field/BrickManager.h"
#include "play/hud/LobbyController.h"
#include "play/hud/UIManager.h"
#include "services/GameSounds.h"
#include "services/SoundManager.h"

using engine::Vec2;

BallManager* BallManager::instance = nullptr;

namespace {

// Gives the touch area back a moment after a volley ended.
constexpr engine::CallName<BallManager> kSetFalseGame{"SetFalseGame"};

constexpr float kMaxAim = 80;
constexpr Vec2 kOutOfView{1000, 1000};

GameMode BallMode() { return DataManager::instance->CurGameMode(); }

UIManager& Hud() { return *UIManager::instance; }

bool Shooting() { return BallMode() == GameMode::SHOOTING; }

// A launch is due when the fire delay is this close to its interval: steps of 0.02 s summed in floats
// fall a hair short of a whole half second.
constexpr float kFireSlack = 1e-4f;

}  // namespace

void BallManager::Awake() {
  BindInstance(instance);
  if (!bundleTrans) bundleTrans = node();
  if (!box_) box_ = GetComponent<engine::UICollider>();
}

void BallManager::Start() {
  isPlayGame = true;
  DataManager& data = *DataManager::instance;
  GameMode mode = data.CurGameMode();
  bool stageMode = mode == GameMode::STAGE || mode == GameMode::STAGEBOSS;
  ballSpriteCnt = stageMode && data.PreBallSprite() > 0 ? data.PreBallSprite() : data.BallSprite();
  monsterSpriteCnt = data.PreSelectMoster() > 0 ? data.PreSelectMoster() : data.SelectMoster();
  GameBallset();
  delBall.clear();
  fireTime = 2;
  money = 0;
  attack = 1;
  Hud().SetShootingMoney(money);
  isMove = false;
  isFire = mode == GameMode::SHOOTING;
  force = mode == GameMode::SHOOTING ? 680.0f : 1700.0f;
}

void BallManager::GameBallset() {
  firstBall = CreateBalls(1, {0, static_cast<float>(ballY)}).front();
  ballPosX = firstBall->node()->localPosition().x;
  Hud().SetCharPosSetting(ballPosX);
}

std::vector<BallMove*> BallManager::CreateBalls(int count, Vec2 at) {
  std::vector<BallMove*> made;
  for (int i = 0; i < count; ++i) {
    engine::Node* ball = scene().Instantiate(ballInstant, bundleTrans);
    ball->SetLocalScale({1, 1});
    ball->SetLocalPosition(at);
    made.push_back(ball->GetComponent<BallMove>());
  }
  return made;
}

void BallManager::SetFirstBall() {
  if (firstVolleyPlaced_) return;
  firstVolleyPlaced_ = true;
  isPlayGame = false;
  // Character 11 starts an ordinary stage without field-wide bombs with the single first ball; that
  // needs the stage file's boss marker, so for now every mode but CLASSIC gets its stage balls.
  if (BallMode() != GameMode::CLASSIC) {
    StageStart();
  } else if (!DataManager::instance->GetSaveFile()) {
    // A new endless game starts with the balls the start-ball upgrade has reached.
    DataManager::instance->maxStageBall = DataManager::instance->StartBall();
    StageStart();
  }
  Hud().SetStartBall();
  if (!ballList.empty()) ballList.front()->spriteOn();
}

void BallManager::StageStart() {
  // A game state without a count starts with the first ball alone rather than with none.
  plusBallCnt = std::max(DataManager::instance->maxStageBall - 1, 0);
  CreateBalls(plusBallCnt, firstBall ? firstBall->node()->localPosition() : Vec2{ballPosX, static_cast<float>(ballY)});
  ballCnt += plusBallCnt;
  upCountBall = 0;
  Hud().SetBallCount(ballCnt);
  firstBall = nullptr;
  plusBallCnt = 0;
}

void BallManager::OnPress(bool isBool) {
  UIManager& hud = Hud();
  isKeyAim = false;
  if (isDelay || LobbyController::instance->uiState != UIState::InGame) {
    LineOn(false);
    isArrow = false;
    hud.BottomWallTrue(true);
    hud.SetTouchSprite(kOutOfView);
    hud.SetSprite(LaunchPoint().x);
    return;
  }
  if (Shooting()) {
    ShootingPress(isBool);
    return;
  }
  LineOn(true);
  if (isPlayGame) return;
  isArrow = isBool;
  hud.BottomWallTrue(!isBool);
  if (onPause) {
    onPause = false;
  } else if (!isBool) {
    // Aimed where the pointer was let go: a drag and its release can come in one frame.
    AimAtPointer();
    hud.SetTouchSprite(kOutOfView);
    if (forceY >= kFireMinY) {
      isSliderFire = true;
      SetFire();
    }
  }
  hud.SetSprite(LaunchPoint().x);
}

void BallManager::ShootingPress(bool isBool) {
  UIManager& hud = Hud();
  isMove = isBool;
  LineOn(true);  // the shooting guide draws no dots
  isArrow = isBool;
  if (!isFire) isFire = true;
  hud.SetTouchSprite(kOutOfView);
  hud.ArrowSpriteSetting(false, forceX);
}

Vec2 BallManager::LaunchPoint() const { return bundleTrans->TransformPoint({ballPosX, static_cast<float>(ballY)}); }

Vec2 BallManager::AimOrigin() const {
  // In the shooting mode the cannon stands in when no ball is at hand.
  if (!ballList.empty()) return ballList.front()->node()->position();
  return {ballPosX, static_cast<float>(ballY)};
}

void BallManager::LateUpdate() {
  if (isArrow) {
    if (Shooting()) {
      AimCannon();
    } else {
      AimAtPointer();
    }
  } else if (isKeyAim && KeysCanAim() && !isSliderSet) {
    LineOn(true);  // the guide of a key aim is drawn anew every frame, as a drag's is
  }
  AimAtSlider();
}

void BallManager::AimAtSlider() {
  if (isSliderSet && !isPlayGame && !isDelay) {
    UIManager& hud = Hud();
    hud.BottomWallTrue(false);
    forceX = std::clamp(170.0f * sliderFloat - 80.0f, -kMaxAim, kMaxAim);
    forceY = world().input().PointerScreenPixels().y;
    // The shooting mode keeps its arrow at x 0.
    hud.SetSprite(LaunchPoint().x);
    if (forceY >= kSliderLeaveY) {
      noneFire = true;
      isSliderFire = false;
      hud.SetTouchSprite_2(false);
      hud.ArrowSpriteSetting(false, forceX);
    } else {
      isSliderFire = true;
      hud.SetTouchSprite_2(true);
      hud.ArrowSpriteSetting(true, forceX);
      LineOn(true);  // after the arrow has turned: the guide starts along it
    }
  }
}

Vec2 BallManager::TouchPoint() const {
  const engine::UIEventSystem* events = engine::UIEventSystem::Router(world());
  return events ? events->PointerWorld() : Vec2{};
}

float BallManager::AimAngleTo(Vec2 touch) const {
  Vec2 ball = AimOrigin();
  return std::clamp(std::atan2(touch.x - ball.x, touch.y - ball.y) * 180.0f / 3.1415927f, -kMaxAim, kMaxAim);
}

// The balls go where the cannon points: a press the cannon does not follow (it started too low)
// leaves the aim too, and so does a pointer no longer held (a release the touch area did not see,
// over a panel).
void BallManager::AimCannon() {
  if (cannon && (!cannon->move || !cannon->isTouch)) return;
  forceX = AimAngleTo(TouchPoint());
  forceY = world().input().PointerScreenPixels().y;
  Hud().ArrowSpriteSetting(false, forceX);
}

void BallManager::AimAtPointer() {
  UIManager& hud = Hud();
  Vec2 touch = TouchPoint();
  forceX = AimAngleTo(touch);
  hud.SetTouchSprite(touch);
  // The height of this pointer event, not of the frame's last one: a release and a tap elsewhere
  // can come in one frame.
  forceY = engine::Input::WorldToScreenPixels(touch).y;
  bool canFire = forceY >= kFireMinY;
  hud.SetTouchSprite_2(canFire);
  hud.ArrowSpriteSetting(canFire, forceX);
  LineOn(canFire);
}

void BallManager::SliderPos(bool isTrue, float sliderF) {
  LineOn(isTrue);
  if (!isTrue) {
    noneFire = false;
    isSliderFire = false;
    isSliderSet = false;
    sd->SetValue(0.5f);
    sliderFloat = sliderF;
    isSliderSet = false;
  } else if (noneFire) {
    isSliderFire = false;
    isSliderSet = false;
    sd->SetValue(0.5f);
  } else {
    sliderFloat = sliderF;
    isSliderSet = true;
  }
}

void BallManager::SetFire() {
  // Nothing fires once the game is ending, from the touch area or from the aim slider.
  if (!isSliderFire || isDelay) return;
  isFire = true;
  isSpeedUp = true;
  isPlayGame = true;
  box_->SetEnabled(false);
  firstBall = nullptr;
  isSliderFire = false;
  isKeyAim = false;
  UIManager& hud = Hud();
  // The arrow goes with the volley; it comes back at the next launch point, still showing this aim.
  hud.ArrowSpriteSetting(false, forceX);
  hud.ShowArrow(false);
  hud.BottomWallTrue(true);
  hud.ShowDownBtn(true);
  sd->SetValue(0.5f);
}

bool BallManager::KeysCanAim() const {
  return !isPlayGame && !isDelay && LobbyController::instance->uiState == UIState::InGame;
}

void BallManager::TurnAim(float degrees) {
  if (!KeysCanAim() || isArrow || isSliderSet) return;
  forceX = std::clamp(forceX + degrees, -kMaxAim, kMaxAim);
  if (cannon && Shooting()) cannon->node()->SetLocalRotation(-forceX);
  UIManager& hud = Hud();
  hud.SetSprite(LaunchPoint().x);
  hud.ArrowSpriteSetting(true, forceX);
  isKeyAim = true;
  LineOn(true);
}

void BallManager::KeyFire() {
  // The cannon fires on its own.
  if (!KeysCanAim() || Shooting()) return;
  if (isArrow) {
    isArrow = false;
    Hud().SetTouchSprite(kOutOfView);
  }
  isSliderFire = true;
  SetFire();
}

void BallManager::FixedUpdate() {
  engine::Clock& clock = world().clock();
  float step = static_cast<float>(clock.DeltaTime());
  if (isFire) {
    fireDelay += step;
    if (!Shooting()) {
      if (fireDelay >= kFireInterval) {
        WaitFires();
        fireDelay = 0;
      }
    } else if (const float interval = 1 / fireTime; fireDelay + kFireSlack >= interval) {
      // The time past the launch counts towards the next, so that the rate holds between whole steps.
      WaitFires();
      fireDelay = std::max(fireDelay - interval, 0.0f);
    }
  } else if (cannon && Shooting()) {
    cannon->StopBall();
  }
  if (isSpeedUp && clock.timeScale > 0) {
    delaySpeedUp += step / clock.timeScale;  // this step's share of real time
    if (delaySpeedUp >= kSpeedUpSeconds) {
      if (clock.timeScale >= kMaxTimeScale) {
        clock.timeScale = kMaxTimeScale;
        isSpeedUp = false;
      } else {
        clock.timeScale += 1;
        Hud().SetSpeedPanel(0.7f);
      }
      delaySpeedUp = 0;
    }
  }
}

void BallManager::WaitFires() {
  if (Shooting()) {
    ShootingFire();
    return;
  }
  if (fireCnt < static_cast<int>(ballList.size())) {
    ballList[fireCnt]->SetMove(-forceX, force);
    Hud().SetBallCount(ballCnt - fireCnt - 1);
    fireCnt += 1;
  } else {
    isFire = false;
    fireCnt = 0;
  }
}

void BallManager::ShootingFire() {
  if (ballList.empty()) {
    if (cannon) cannon->StopBall();
    return;
  }
  if (cannon) cannon->FireBall();
  BallMove* ball = ballList.front();
  ballList.erase(ballList.begin());
  ball->SetMove(-forceX, force);
  fireCnt += 1;
  shotCount += 1;
  Hud().SetBallCount(static_cast<int>(ballList.size()));
  if (SoundManager::instance) SoundManager::instance->ChangeEffects(GameSounds::kCannonShot, 0.5f);
}

void BallManager::SetBall(BallMove* ball) {
  if (Shooting()) {
    // Back to the end of the firing order; the launch point stays where it is.
    fireCnt = std::max(fireCnt - 1, 0);
    if (std::find(ballList.begin(), ballList.end(), ball) == ballList.end()) ballList.push_back(ball);
    Hud().SetBallCount(static_cast<int>(ballList.size()));
    ball->StopBall(false);
    return;
  }
  if (!firstBall) {
    firstBall = ball;
    isUndo_ = false;
    Vec2 at = ball->node()->localPosition();
    at.x = std::clamp(at.x, -kLaunchLimitX, kLaunchLimitX);
    ball->node()->SetLocalPosition(at);
    ballPosX = at.x;
    Hud().SetCharPosSetting(ballPosX);
  }
  upCountBall += 1;
  // With a dynamite's blast still to come the turn goes on: the blast's recall ends it.
  if (upCountBall == ballCnt && BrickManager::instance->blastsToCome == 0) {
    EndVolley();
    LastSetting();
  }
  if (ball == firstBall) ball->isFirst = true;
  ball->StopBall(false);
}

void BallManager::SetFalseGame() { box_->SetEnabled(true); }

void BallManager::EndVolley() {
  isPlayGame = false;
  Invoke(kSetFalseGame, 0.2, [this] { SetFalseGame(); });
}

void BallManager::LastSetting() {
  GameMode mode = BallMode();
  BrickManager& field = *BrickManager::instance;
  UIManager& hud = Hud();
  // A stage is won with an empty field and no line left to come, a boss stage with its last boss.
  const bool won = field.isClear && (!field.isAddLineMore() || DataManager::instance->IsBossStage());
  if (mode != GameMode::CLASSIC && mode != GameMode::SHOOTING && won) {
    if (mode == GameMode::BALL100) {
      field.SetUpCount(false);
      hud.Continue(2);
    } else if (!hud.isResult) {
      field.SetBrickGray(0, 1);
    }
    return;
  }
  if (mode == GameMode::BALL100 && !isUndo_) {
    // A hundred-ball game ends after its first volley; its field still advances below as well.
    field.SetUpCount(false);
    hud.Continue(2);
  }
  field.ResetScore();
  if (!isUndo_) {
    CreateBalls(plusBallCnt, {ballPosX, static_cast<float>(ballY)});
    if (!delBall.empty()) DelItemPlusBall();
    ballCnt += plusBallCnt;
    if (!firstBall && !ballList.empty()) firstBall = ballList.front();
    if (firstBall) firstBall->isFirst = true;
    for (BallMove* ball : ballList) ball->StopBall(false);
    // The turn of a dynamite's blast does not step down, unless the blast left nothing to play at.
    if (!field.isAllBomb || field.isClear) field.SetUpCount(false);
    undoPosX = ballPosX;
    if (mode == GameMode::STAGE) isFirstShot = false;
  }
  hud.startShow += 1;
  hud.ShowDownBtn(false);
  delaySpeedUp = 0;
  upCountBall = 0;
  hud.SetBallCount(ballCnt);
  hud.SetSprite(LaunchPoint().x);
  hud.ShowArrow(true);
  hud.BottmSetting();
  isSpeedUp = false;
  // A result that came with this turn (the hundred-ball end panel) keeps the game standing still.
  if (!hud.isResult) world().clock().timeScale = 1;
  firstBall = nullptr;
  plusBallCnt = 0;
  field.isAllBomb = false;
}

void BallManager::ResetBall(bool undo) {
  isUndo_ = undo;
  if (monsterSpriteCnt == kSingleBallCharacter && isFirstShot && !firstBall && !ballList.empty()) {
    firstBall = ballList.front();
    firstBall->node()->SetLocalPosition({0, static_cast<float>(ballY)});
  }
  for (size_t i = 0; i < ballList.size(); ++i) {
    BallMove* ball = ballList[i];
    if (ball == firstBall && !undo) continue;
    if (i == 0) {
      ball->isFirst = true;
      ball->spriteOn();
    }
    ball->StopBall(true);
  }
  if (undo) Hud().SetCharPosSetting(ballPosX);
  fireCnt = 0;
  // The shooting mode keeps firing through a recall.
  if (BallMode() == GameMode::SHOOTING) {
    EndVolley();
    return;
  }
  isFire = false;
  // A recall before a dynamite's blast has come brings the balls home; the blast's own recall ends
  // the turn.
  if (!undo && BrickManager::instance->blastsToCome > 0) return;
  EndVolley();
  LastSetting();
}

float BallManager::RetunrnFirstBall() {
  if (isUndo_) ballPosX = undoPosX;
  return ballPosX;
}

void BallManager::PlusBall(int i) {
  if (Shooting()) {
    // At once, at the launch point; they join the firing order on their first frame.
    CreateBalls(i, {ballPosX, static_cast<float>(ballY)});
    ballCnt += i;
    return;
  }
  plusBallCnt += i;
}

void BallManager::UsePlusItem() { PlusBall(1); }

void BallManager::UseAttackUp(int att) {
  attack += att;
  ballHit = attack;
}

void BallManager::UseFireUp() { fireTime += kFireUpStep; }

void BallManager::UseProjSpeedUp() { force += kProjSpeedStep; }

void BallManager::SetShootingBallCnt(int cnt) {
  for (const auto& child : bundleTrans->children()) {
    if (child->GetComponent<BallMove>()) scene().Destroy(child.get());
  }
  ballList.clear();
  fireCnt = 0;
  ballCnt = cnt;
  CreateBalls(cnt, {ballPosX, static_cast<float>(ballY)});
}

void BallManager::SetShootingAttack(int att) {
  attack = att;
  ballHit = att;
}

void BallManager::ShootingResetBall(bool fire) {
  isFire = fire;
  ballList.clear();
  fireCnt = 0;
  for (const auto& child : bundleTrans->children()) {
    BallMove* ball = child->GetComponent<BallMove>();
    if (!ball) continue;
    ball->StopBall(false);
    ballList.push_back(ball);
  }
  Hud().SetBallCount(static_cast<int>(ballList.size()));
}

void BallManager::GetMoney(int m) {
  money += m;
  Hud().SetShootingMoney(money);
}

void BallManager::ItemPlusBall() { AddTurnBalls(static_cast<int>(ballList.size()) / 2); }

void BallManager::AdPlusBall() { AddTurnBalls(20); }

void BallManager::AddTurnBalls(int count) {
  if (!delBall.empty()) return;
  delBall = CreateBalls(count, {ballPosX, static_cast<float>(ballY)});
  ballCnt += count;
  Hud().SetBallCount(ballCnt);
}

void BallManager::DelItemPlusBall() {
  for (BallMove* ball : delBall) {
    std::erase(ballList, ball);
    scene().Destroy(ball->node());
  }
  ballCnt -= static_cast<int>(delBall.size());
  delBall.clear();
  Hud().SetBallCount(ballCnt);
}

void BallManager::SetSpeedUpOff() {
  isSpeedUp = false;
  delaySpeedUp = 0;
  world().clock().timeScale = 1;
  isDelay = true;
  LobbyController::instance->isResult = true;
  isMove = false;
  isArrow = false;
  Hud().SetTouchSprite_2(false);
}

void BallManager::CancleFire() {
  onPause = true;
  Hud().SetTouchSprite_2(false);
  Hud().ArrowSpriteSetting(false, forceX);
}

void BallManager::LineOn(bool isOn) {
  if (!rf2D) return;
  // A press during a volley, or an aim still held when the pause panel (or any other) opens, would
  // otherwise draw the guide over the flying balls or the panel.
  const bool aiming = !isPlayGame && !isDelay && LobbyController::instance->uiState == UIState::InGame;
  rf2D->CheckLineOn(isOn && aiming);
}
