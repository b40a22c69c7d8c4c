/*
 * Shows one set's reward display and grants the reward on closing, not on opening. The close
 * writes the store first, then redraws the Housing view from it.
 */
#include "lobby/PuzzleRewardPupControl.h"

#include "data/DataManager.h"
#include "engine/scene/Node.h"
#include "lobby/LobbyManager.h"
#include "lobby/PuzzleSetItemControl.h"
#include "services/SoundManager.h"

namespace {

constexpr int kRewardTaken = 11;

}  // namespace

void PuzzleRewardPupControl::CallPupTPTS() {
  PopupBase::CallPupTPTS();
  if (LobbyManager::instance) LobbyManager::instance->curPopup = this;
  ResetReward();
  // An index outside the list leaves every display hidden.
  if (rewardIdx >= 0 && static_cast<size_t>(rewardIdx) < RewardObjSetArr.size()) {
    RewardObjSetArr[static_cast<size_t>(rewardIdx)]->SetActive(true);
  }
  if (SoundManager::instance) SoundManager::instance->ChangeEffects(0, 0.5f);
}

void PuzzleRewardPupControl::ClosePupTPTS() {
  // The base close clears the open flag, so a second call while the card shrinks cannot grant the
  // reward again.
  if (!IsOpen()) return;
  DataManager& data = *DataManager::instance;
  data.HousingRewardCheck(rewardIdx);
  if (LobbyManager* lobby = LobbyManager::instance) {
    for (int ball : DataManager::housingRewardBalls[rewardIdx]) lobby->CompleteHousing(ball);
  }
  data.SetHousingStateList(rewardIdx, kRewardTaken);
  const int next = rewardIdx + 1;
  // Only a negative stored value is raised to 0; a next set that already holds 3 keeps it.
  if (next < DataManager::housingCount && data.GetHousingStateList(next) < 0) data.SetHousingStateList(next, 0);
  PopupBase::ClosePupTPTS();
  if (myHousingView) {
    myHousingView->initData();
    myHousingView->NewSignCheck();
  }
  if (LobbyManager::instance && LobbyManager::instance->curPopup == this) LobbyManager::instance->curPopup = nullptr;
}

void PuzzleRewardPupControl::ResetReward() {
  for (engine::Node* display : RewardObjSetArr) display->SetActive(false);
}
