/*
 * Sells the levels through one table of DataManager member pointers, so both upgrades share the
 * same code. UpStartBall and UpFirePower hand their index to Step, which checks, charges, raises
 * the level, perhaps moves the look, then redraws that row and the coins. SetAnim redraws both
 * rows when the panel opens. Levels, prices and coins stay in DataManager, which must exist before
 * any of this runs.
 */
#include "lobby/GroupContents.h"

#include "core/ProgressStates.h"
#include "data/DataManager.h"
#include "engine/core/TextFormat.h"
#include "engine/ui/Label.h"
#include "lobby/LobbyManager.h"
#include "services/SoundManager.h"

namespace {

constexpr size_t kStartBalls = 0;
constexpr size_t kFirePower = 1;
constexpr int kCoinEffect = 8;  // the coins sound of every purchase and grant

// Each level with its price and the look it moves on.
struct Level {
  int (DataManager::*get)() const;
  void (DataManager::*set)(int);
  int (DataManager::*price)() const;
  int (DataManager::*look)() const;
  void (DataManager::*setLook)(int);
};
// Rows are indexed by kStartBalls and kFirePower, and the same index picks the labels, so the
// order here must match both.
const Level kLevels[] = {{&DataManager::StartBall, &DataManager::SetStartBall, &DataManager::ReturenStartBallCoin,
                          &DataManager::BallSprite, &DataManager::SetBallSprite},
                         {&DataManager::FirePower, &DataManager::SetFirePower, &DataManager::ReturenFireBallCoin,
                          &DataManager::PlaneSprite, &DataManager::SetPlaneSprite}};

// A level that has just reached a new tenth (11, 21, ..., 91) moves the look on.
bool NewLook(int level) { return level % 10 == 1; }

// The ball look moves on to a ball the player owns, never to one still for sale or only on trial.
bool Owned(const DataManager& data, int ball) {
  // The look after the last ball lies outside the list, so it counts as not owned and the look
  // stays.
  if (ball < 0 || ball >= static_cast<int>(data.charBallList.size())) return false;
  const auto state = static_cast<ShopState>(data.GetCharBallList(ball));
  return state == ShopState::UnUse || state == ShopState::Use;
}

}  // namespace

void GroupContents::CallPupTPTS() {
  PopupBase::CallPupTPTS();
  if (LobbyManager::instance) LobbyManager::instance->curPopup = this;
  SetAnim();
}

void GroupContents::ClosePupTPTS() {
  PopupBase::ClosePupTPTS();
  if (LobbyManager::instance && LobbyManager::instance->curPopup == this) LobbyManager::instance->curPopup = nullptr;
}

void GroupContents::SetCoinLabel() {
  if (LobbyManager::instance) LobbyManager::instance->SetMyCoin();
}

void GroupContents::ShowLevel(size_t which, int level, int price) {
  // At the top level both labels read the same text and price is ignored, which lets callers pass
  // 0.
  const bool max = level >= kMaxLevel;
  const std::string top = DataManager::instance->localization.Text("Common_Max");
  if (showUpgradeLabels[which]) showUpgradeLabels[which]->SetText(max ? top : engine::TextFormat::N0(level));
  if (upgradeCostLabels[which]) upgradeCostLabels[which]->SetText(max ? top : engine::TextFormat::N0(price));
}

void GroupContents::SetAnim() {
  DataManager& data = *DataManager::instance;
  SetCoinLabel();
  const int fire = data.FirePower();
  ShowLevel(kFirePower, fire, fire < kMaxLevel ? data.ReturenFireBallCoin() : 0);
  const int balls = data.StartBall();
  ShowLevel(kStartBalls, balls, balls < kMaxLevel ? data.ReturenStartBallCoin() : 0);
}

void GroupContents::Step(size_t which) {
  DataManager& data = *DataManager::instance;
  const Level& l = kLevels[which];
  const int level = (data.*l.get)();
  if (level >= kMaxLevel || data.GetCoin() < (data.*l.price)()) return;
  // Charged before the new level is stored, because the price getter takes no level and answers
  // for the stored one; the call further down then gives the next price.
  data.SetCoin(-(data.*l.price)());
  (data.*l.set)(level + 1);
  const int look = (data.*l.look)() + 1;
  // Going from 10 to 11 gives 11 % 10 == 1 and moves the look; 11 to 12 leaves it. Fire power
  // needs no ownership.
  if (NewLook(level + 1) && (which != kStartBalls || Owned(data, look))) (data.*l.setLook)(look);
  ShowLevel(which, level + 1, level + 1 < kMaxLevel ? (data.*l.price)() : 0);
  SetCoinLabel();
  // A purchase rings like coins changing hands.
  if (SoundManager::instance) SoundManager::instance->ChangeEffects(kCoinEffect, 0.5f);
}

void GroupContents::UpStartBall() { Step(kStartBalls); }

void GroupContents::UpFirePower() { Step(kFirePower); }
