/*
 * Runs the gacha panel: a paid kick stirs the balls, the machine reports a caught one, and a paid
 * draw turns it into a random prize of its grade. FixedUpdate advances the machine and copies its
 * catch into getBall, while Update moves the ball nodes to match. A draw then runs on timers from
 * BallDraw through Rotation_, downBall and GetballInfoOn, and ends in GetballInfoOff. From start
 * to end drawing_ is set, which blocks further kicks and draws and keeps the panel open.
 */
#include "lobby/GaChaManager.h"

#include "data/BallDataManager.h"
#include "data/DataManager.h"
#include "engine/core/Random.h"
#include "engine/core/TextFormat.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "lobby/GaChaMachine.h"
#include "services/SoundManager.h"

GaChaManager* GaChaManager::instance = nullptr;

namespace {

constexpr engine::CallName<GaChaManager> kDownBall{"downBall"};
constexpr engine::CallName<GaChaManager> kGetballInfoOn{"GetballInfoOn"};
constexpr float kLeverTurn = -90;

}  // namespace

// Each row gives the tag, the grade's code, the range of ball numbers with its end excluded, and
// the sprite name. Normal yields 1 to 12, unique 13 to 17, legend 18 or 19. Codes differ from row
// positions: legend is row 2 with code 0.
const std::array<GaChaManager::Grade, 3> GaChaManager::kGrades{{
    {"GaChaNM", 1, 1, 13, "Normal"},
    {"GaChaUQ", 2, 13, 18, "Unique"},
    {"GaChaLD", 0, 18, 20, "Legend"},
}};

// Nine balls in each: the first holds six normal, two unique and one legend, the second seven, one
// and one.
const std::array<std::vector<std::string>, 2> GaChaManager::kBundles{{
    {"GaChaNM", "GaChaNM", "GaChaUQ", "GaChaNM", "GaChaNM", "GaChaLD", "GaChaNM", "GaChaUQ", "GaChaNM"},
    {"GaChaNM", "GaChaUQ", "GaChaNM", "GaChaNM", "GaChaNM", "GaChaNM", "GaChaLD", "GaChaNM", "GaChaNM"},
}};

GaChaManager::GaChaManager() { myTypeEnum = PopupType::gacha; }
GaChaManager::~GaChaManager() = default;

void GaChaManager::Awake() { BindInstance(instance); }

void GaChaManager::CallPupTPTS() {
  PopupBase::CallPupTPTS();
  if (currentPopup) *currentPopup = this;
  // The machine is built on the first opening only, so later ones find the same balls.
  if (!machine) gaChaBundle();
  ShowCoins();
}

void GaChaManager::ClosePupTPTS() {
  // The back key closes what stands in front first: the prize (once it shows), or a notice.
  if (drawing_) {
    if (getballpop->IsOpen()) GetballInfoOff();
    return;
  }
  for (PopupBase* notice : {noBallPop_, checkPop}) {
    if (notice->IsOpen()) return notice->ClosePupTPTS();
  }
  PopupBase::ClosePupTPTS();
  if (currentPopup && *currentPopup == this) *currentPopup = nullptr;
}

void GaChaManager::gaChaBundle() {
  const std::vector<std::string>& bundle = kBundles[static_cast<size_t>(engine::Random::Range(0, 2))];
  machine = std::make_unique<GaChaMachine>(bundle);
  getBall = -1;
  for (size_t i = 0; i < gaChaBall.size(); ++i) {
    gaChaBall[i]->SetActive(i < bundle.size());
    if (i >= bundle.size()) continue;
    const std::string& tag = bundle[i];
    int row = 1;
    for (const Grade& g : kGrades) {
      // All balls of a grade wear the picture of its first entry: 1, 13 or 18.
      if (tag == g.tag) row = g.first;
    }
    if (auto* sprite = gaChaBall[i]->GetComponent<engine::Sprite>())
      sprite->spriteName = BallDataManager::instance
                               ? BallDataManager::instance->BallDataList[static_cast<size_t>(row)].bName
                               : sprite->spriteName;
  }
}

void GaChaManager::FixedUpdate() {
  // The balls stand still while the panel is hidden.
  if (!machine || !node()->activeInHierarchy()) return;
  machine->Advance(world().clock().DeltaTime());
  if (machine->caught >= 0 && machine->caught != getBall) GaChaGet(machine->caught);
}

void GaChaManager::Update() {
  if (!machine) return;
  for (size_t i = 0; i < gaChaBall.size() && i < machine->Count(); ++i) {
    gaChaBall[i]->SetActive(machine->InPlay(i));
    gaChaBall[i]->SetLocalPosition(machine->Position(i));
  }
}

void GaChaManager::ShowCoins() {
  if (coinLabel) coinLabel->SetText(engine::TextFormat::N0(DataManager::instance->GetCoin()));
  if (coinsChanged) coinsChanged();
}

void GaChaManager::DrawKick() {
  if (drawing_ || !machine) return;
  DataManager& data = *DataManager::instance;
  if (data.GetCoin() < kKickPrice) {
    checkPop->CallPupTPTS();
    return;
  }
  // SetCoin takes a change to the balance, not a new total, hence the negative price.
  data.SetCoin(-kKickPrice);
  ShowCoins();
  KickPlay(kKickPower);
  getBall = -1;
}

void GaChaManager::KickPlay(float power) {
  getBall = -1;
  machine->Kick(power);
}

void GaChaManager::GaChaGet(int ball) { getBall = ball; }

void GaChaManager::BallDraw() {
  if (drawing_ || !machine) return;
  if (getBall < 0) {
    noBallPop_->CallPupTPTS();
    return;
  }
  DataManager& data = *DataManager::instance;
  if (data.GetCoin() < kDrawPrice) {
    checkPop->CallPupTPTS();
    return;
  }
  const std::string& tag = machine->Tag(static_cast<size_t>(getBall));
  // Must run before the falling ball gets its sprite below, since GetTheBall is what sets
  // gachaBall_ to the prize.
  for (const Grade& g : kGrades) {
    if (tag == g.tag) GetTheBall(g.code);
  }
  // Unique and legend balls share the Legend_Ball look.
  downBallLook = tag == "GaChaNM" ? "Normal_Ball" : "Legend_Ball";
  // Kept apart from getBall, which is cleared here and may be set again by another ball rolling in
  // during the draw.
  drawnBall_ = getBall;
  machine->TakeOut(static_cast<size_t>(getBall));
  getBall = -1;
  drawing_ = true;
  Rotation_();
  GetButtonOff(false);
  if (getDownBall_) {
    if (auto* sprite = getDownBall_->GetComponent<engine::Sprite>()) sprite->spriteName = gachaBall_->spriteName;
  }
  data.SetCoin(-kDrawPrice);
  ShowCoins();
}

void GaChaManager::GetTheBall(int code) {
  for (size_t i = 0; i < kGrades.size(); ++i) {
    const Grade& g = kGrades[i];
    if (gradeLabels[i]) gradeLabels[i]->SetActive(g.code == code);
    if (g.code != code) continue;
    // Grade codes are distinct, so one row matches and one number is drawn; the loop still visits
    // the other rows to switch their labels off.
    ballnum = engine::Random::Range(g.first, g.end);
    gradeSprite = g.sprite;
  }
  if (!BallDataManager::instance) return;
  const BallData& ball = BallDataManager::instance->BallDataList.at(static_cast<size_t>(ballnum));
  if (ballName_) ballName_->SetText(ball.bTag);
  if (gachaBall_) gachaBall_->spriteName = ball.bName;
}

void GaChaManager::Rotation_() {
  if (SoundManager::instance) SoundManager::instance->ChangeEffects(6, 0.5f);
  if (stick_) stick_->SetLocalRotation(kLeverTurn);
  // The lever stays turned for 0.5 s, and the prize opens 1 s after it springs back, 1.5 s in all.
  Invoke(kDownBall, 0.5, [this] { downBall(); });
}

void GaChaManager::downBall() {
  if (stick_) stick_->SetLocalRotation(0);
  if (getDownBall_) getDownBall_->SetActive(true);
  Invoke(kGetballInfoOn, 1, [this] { GetballInfoOn(); });
}

void GaChaManager::GetballInfoOn() {
  if (SoundManager::instance) SoundManager::instance->ChangeEffects(7, 0.5f);
  getballpop->CallPupTPTS();
}

void GaChaManager::GetballInfoOff() {
  getballpop->ClosePupTPTS();
  // The ball goes back before the stir, because Kick passes over balls that are out of play.
  if (machine && drawnBall_ >= 0) machine->PutBack(static_cast<size_t>(drawnBall_));
  drawnBall_ = -1;
  KickPlay(kStirPower);
  GetButtonOff(true);
  if (getDownBall_) getDownBall_->SetActive(false);
  drawing_ = false;
}

// Despite the name, true enables the draw button and false disables it.
void GaChaManager::GetButtonOff(bool isbool) {
  if (auto* button = getButton_ ? getButton_->GetComponent<engine::Button>() : nullptr) button->SetIsEnabled(isbool);
}
