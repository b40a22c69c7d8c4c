/*
 * Pays the daily reward as part of closing, so each way of closing leads through the same payment.
 * The popup puts itself in front of the lobby's current popup on opening and hands the place back
 * afterwards.
 */
#include "lobby/DailyRewardNoticePupControl.h"

#include <algorithm>

#include "core/ServiceTypes.h"
#include "data/DataManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "lobby/LobbyManager.h"

void DailyRewardNoticePupControl::CallPupTPTS() {
  PopupBase::CallPupTPTS();
  if (lobby) {
    beforePopup = lobby->curPopup;
    lobby->curPopup = this;
  }
  // The count is clamped to a valid slot: 6 would show slot 5.
  const auto slot = static_cast<size_t>(std::clamp(DataManager::instance->DailyRewardCount(), 0, kSlots - 1));
  if (myRewardCount) myRewardCount->SetText(RewardCountArr[slot]);
  if (myRewardImg) myRewardImg->spriteName = myImgArrr[slot];
}

void DailyRewardNoticePupControl::ClosePupTPTS() {
  // Read before the base class closes the popup, since IsOpen could no longer tell a first close
  // from a second.
  const bool wasOpen = IsOpen();
  PopupBase::ClosePupTPTS();
  // Closed twice (a tap and the back key in one frame) it still pays once.
  if (!wasOpen || !lobby) return;
  lobby->GetDailyReward();
  if (lobby->curPopup == this) lobby->curPopup = beforePopup;
  beforePopup = nullptr;
  DataManager::instance->LogAnalyticsEvent(AnalyticsType::daily_bonus, 1);
}

void DailyRewardNoticePupControl::YesBtnClick() {
  ClosePupTPTS();
  if (lobby) lobby->CallLoadingPup(1);
}
