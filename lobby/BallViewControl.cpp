/*
 * Keeps the shop state that DataManager stores for each ball in step with BallSprite, the ball in
 * use, and PreBallSprite, the ball on trial, then hands the result to the buttons. A button's
 * myState is a copy of the stored state, and ResetBallSelectBtns reads it to find the ball to take
 * out of use. The copies must therefore be loaded by ResetLocalData before the first pass, as
 * Start does. A PreBallSprite of 0 or less means no trial runs.
 */
#include "lobby/BallViewControl.h"

#include <algorithm>

#include "data/DataManager.h"
#include "engine/scene/Node.h"
#include "lobby/BallSelectBtn.h"
#include "lobby/BallSkillInfoPupControl.h"
#include "services/SoundManager.h"

namespace {

ShopState Stored(int ball) { return static_cast<ShopState>(DataManager::instance->GetCharBallList(ball)); }

bool TrialStored() {
  for (int i = 0; i < DataManager::maxShopNum; ++i) {
    if (Stored(i) == ShopState::PreUse) return true;
  }
  return false;
}

}  // namespace

void BallViewControl::Start() {
  ResetLocalData();
  initList();
}

void BallViewControl::Store(int ball, ShopState state) {
  DataManager::instance->SetCharBallList(ball, static_cast<int>(state));
}

void BallViewControl::initList() {
  DataManager& data = *DataManager::instance;
  if (data.PreBallSprite() <= 0) {
    Store(data.BallSprite(), ShopState::Use);
    ResetBallSelectBtns(data.BallSprite(), false, false);
  } else {
    Store(data.BallSprite(), ShopState::UnUse);
    ResetBallSelectBtns(data.PreBallSprite(), true, false);
  }
}

void BallViewControl::ResetScroll() {
  if (SoundManager::instance) SoundManager::instance->TapSound(0);
  initList();
}

// With ball 3 in use and ball 7 selected, the pass stores UnUse at 3 and Use at 7. The position
// clears and redraws while myIdx finds the target, so the two must agree.
void BallViewControl::ResetBallSelectBtns(int bIdx, bool isPre, bool isBuy) {
  DataManager& data = *DataManager::instance;
  for (size_t n = 0; n < ballBtnArr.size(); ++n) {
    BallSelectBtn* button = ballBtnArr[n];
    const int i = static_cast<int>(n);
    // Clearing comes before the branches, so selecting the ball already in use still ends in Use.
    if (button->myState == ShopState::Use) Store(i, ShopState::UnUse);
    if (isPre) {
      if (button->myIdx == bIdx) {
        data.SetPreBallSprite(bIdx);
        Store(bIdx, ShopState::PreUse);
      }
    } else if (isBuy) {
      if (button->myIdx == bIdx) {
        data.SetBallSprite(bIdx);
        // BallSprite names the bought ball even during a trial, so initList can put it in use once
        // PreBallSprite is back at 0.
        Store(bIdx, TrialStored() ? ShopState::UnUse : ShopState::Use);
      }
    } else {
      if (data.PreBallSprite() > 0) return;  // a trial runs: the ball in use stays as it is
      if (button->myIdx == bIdx) {
        data.SetBallSprite(bIdx);
        Store(bIdx, ShopState::Use);
      }
    }
    button->SetSelectBtn(Stored(i));
  }
}

void BallViewControl::BallSkillCall(int bId, ShopState myState, bool isPupCall) {
  if (!ballSkill) return;
  ballSkill->bIdx = bId;
  ballSkill->myState = myState;
  if (isPupCall) {
    ballSkill->CallPupTPTS();
  } else {
    ballSkill->SetBallState();
  }
}

void BallViewControl::SetUnUsed(int i) { Store(i, ShopState::UnUse); }

void BallViewControl::SetCharBallPreData() {
  if (!ballSkill) return;
  ballSkill->myState = ShopState::PreUse;
  ballSkill->SetBallState();
}

void BallViewControl::SetShopCloudData() {
  DataManager& data = *DataManager::instance;
  bool anyUse = false;
  for (int i = 0; i < DataManager::maxShopNum; ++i) anyUse = anyUse || Stored(i) == ShopState::Use;
  // Only a store with no ball in use is repaired from BallSprite; one that has such a ball is
  // kept.
  if (data.PreBallSprite() <= 0 && !anyUse) {
    if (data.BallSprite() > 0) Store(0, ShopState::UnUse);
    Store(data.BallSprite(), ShopState::Use);
  } else if (data.PreBallSprite() > 0) {
    Store(data.BallSprite(), ShopState::UnUse);
  }
  ResetLocalData();
}

void BallViewControl::ResetLocalData() {
  DataManager& data = *DataManager::instance;
  for (BallSelectBtn* button : ballBtnArr) {
    // Ball 0 cannot stay for sale once another ball is the one in use.
    if (button->myIdx == 0 && Stored(0) == ShopState::Buy && data.BallSprite() != 0) Store(0, ShopState::UnUse);
    button->myState = Stored(button->myIdx);
    button->SetData();
  }
}

void BallViewControl::HousingBallBtnSet(int idx) {
  for (BallSelectBtn* button : ballBtnArr) {
    if (button->myIdx != idx) continue;
    button->myState = Stored(idx);
    button->SetData();
  }
}
