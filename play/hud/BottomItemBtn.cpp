/*
 * Runs one booster button of the bottom bar: it picks the button's look from the stock and the
 * coins, and turns a tap into the booster's effect followed by its payment. SetBottomShow derives
 * the look afresh at the start, on each enabling and on refreshes, while Update lays a temporary
 * block over it for as long as the ball manager's isDelay is set. Stock is spent before coins, and
 * itemCnt caches the stock between reads.
 */
#include "play/hud/BottomItemBtn.h"

#include <string>

#include "core/PopupTypes.h"
#include "data/DataManager.h"
#include "engine/scene/Node.h"
#include "engine/ui/Label.h"
#include "engine/ui/UICollider.h"
#include "play/balls/BallManager.h"
#include "play/field/BoosterEffects.h"
#include "play/hud/UIManager.h"
#include "services/SoundManager.h"

namespace {

// Indexes into showObj; a slot left null is skipped when shown and counts as hidden when read.
enum Look : size_t { kStock = 0, kPrice = 1, kDisabled = 2, kActive = 3, kCount = 4, kLock = 5 };

void ButtonEffect(int clip) {
  if (SoundManager::instance) SoundManager::instance->ChangeEffects(clip, 0.5f);
}

bool Ending() { return BallManager::instance && BallManager::instance->isDelay; }

}  // namespace

void BottomItemBtn::Start() {
  col2d_ = GetComponent<engine::UICollider>();
  if (Booster()) {
    ReadStock();
  } else {
    // A button that is no booster has no stock to read; a constant 1 keeps it on the stocked look,
    // never priced or locked.
    itemCnt = 1;
  }
  started_ = true;
  SetBottomShow();
}

void BottomItemBtn::OnEnable() {
  // The bar comes back at the end of every turn: double balls may be taken again.
  if (itemState == InstanceItem::DoubleBall) isDouble = false;
  if (started_) SetBottomShow();
}

void BottomItemBtn::ReadStock() { itemCnt = DataManager::instance->GetInstanceItemList(static_cast<int>(itemState)); }

void BottomItemBtn::ShowCount(int count) {
  for (engine::Label* label : cntLabel) {
    if (label) label->SetText("x" + std::to_string(count));
  }
}

void BottomItemBtn::Show(size_t look, bool isShow) {
  if (showObj[look]) showObj[look]->SetActive(isShow);
}

bool BottomItemBtn::Shown(size_t look) const { return showObj[look] && showObj[look]->activeSelf(); }

void BottomItemBtn::SetBottomShow() {
  if (!col2d_) return;  // before its first frame
  const bool coins = DataManager::instance->GetCoin() >= kCoinPrice;
  if (itemState == InstanceItem::DoubleBall && isDouble) {
    // Used in this turn: it stays disabled until the bar comes back, its badge showing the stock left.
    ReadStock();
    ShowCount(itemCnt);
    if (!coins) {
      Show(kActive, false);
      Show(kLock, true);
    }
    // Leaving here skips the code below, which would enable the collider again and allow a second
    // use in the same turn.
    return;
  }
  if (Booster()) ReadStock();
  if (itemCnt <= 0) {
    Show(kStock, false);
    Show(kCount, false);
    Show(kDisabled, true);
    // With stock 0, enough coins show the active look with its price; one coin short of kCoinPrice
    // shows the lock instead.
    Show(kActive, coins);
    Show(kPrice, coins);
    Show(kLock, !coins);
    col2d_->SetEnabled(true);  // a tap on the lock says why it is locked
  } else {
    Show(kStock, true);
    Show(kActive, true);
    Show(kCount, true);
    Show(kPrice, false);
    Show(kDisabled, false);
    Show(kLock, false);
    col2d_->SetEnabled(true);
  }
  ShowCount(itemCnt);
  // A refresh while the game ends keeps the button out of reach until it goes on.
  if (ending_) HoldForEnd();
}

void BottomItemBtn::HoldForEnd() {
  // The look has to be recorded before Disable overwrites it, since Update restores exactly these
  // three values.
  activeBefore_ = Shown(kActive);
  disabledBefore_ = Shown(kDisabled);
  colliderBefore_ = col2d_->enabled();
  Disable();
}

void BottomItemBtn::Update() {
  // Acts only on the frame where the state flips, so the recorded look is not overwritten by the
  // disabled one.
  if (!col2d_ || Ending() == ending_) return;
  ending_ = !ending_;
  if (ending_) {
    HoldForEnd();
  } else {
    Show(kActive, activeBefore_);
    Show(kDisabled, disabledBefore_);
    col2d_->SetEnabled(colliderBefore_);
  }
}

void BottomItemBtn::Disable() {
  Show(kActive, false);
  Show(kDisabled, true);
  col2d_->SetEnabled(false);
}

void BottomItemBtn::OnClick() {
  UIManager& hud = *UIManager::instance;
  // Ending is asked directly because the collider stays enabled until the next Update notices the
  // change.
  if (!col2d_ || !col2d_->enabled() || Ending() || !hud.BarSettled()) return;
  if (Booster() && itemCnt <= 0 && DataManager::instance->GetCoin() < kCoinPrice) {
    hud.CallCommonPup(static_cast<int>(CommonState::coinLack), 0, 0);  // locked: not enough coins
    return;
  }
  switch (itemState) {
    case InstanceItem::DoubleBall:
      ButtonEffect(6);
      Disable();
      isDouble = true;
      BallManager::instance->ItemPlusBall();
      // Pay has not run yet, hence the minus 1: a stock of 1 shows the lock, a stock of 3 keeps
      // the count.
      Show(kLock, itemCnt - 1 <= 0);
      Show(kCount, itemCnt - 1 > 0);
      break;
    case InstanceItem::AllBlockDamage:
      ButtonEffect(12);
      BoosterEffects::instance->BottomBombBtn(true);
      break;
    case InstanceItem::Undo:
      BoosterEffects::instance->BottomUndoBtn();
      break;
    default:
      hud.ClickPlusBallAd();
      // Returns before Pay, so this path takes neither stock nor coins.
      return;
  }
  Pay();
  hud.setBottomBtn();
}

void BottomItemBtn::plusBallAd() {
  Disable();
  BallManager::instance->AdPlusBall();
}

void BottomItemBtn::Pay() {
  DataManager& data = *DataManager::instance;
  const int item = static_cast<int>(itemState);
  if (itemCnt > 0) {
    data.SetInstanceItemList(item, -1);
    ReadStock();
  } else if (data.GetCoin() >= kCoinPrice) {
    data.LogAnalyticsEvent(AnalyticsType::use_ruby, item + 8);
    UIManager::instance->ChargeAndUsedCoin(-kCoinPrice);
  }
}
