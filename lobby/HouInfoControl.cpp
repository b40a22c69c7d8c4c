/*
 * Shows one reward explanation: opening hides them all, takes the set from housingView if there is
 * one, and activates the match, or none when idx is out of range.
 */
#include "lobby/HouInfoControl.h"

#include "engine/scene/Node.h"
#include "lobby/LobbyManager.h"
#include "lobby/PuzzleSetItemControl.h"

void HouInfoControl::CallPupTPTS() {
  PopupBase::CallPupTPTS();
  for (engine::Node* reward : rewardList) reward->SetActive(false);
  if (housingView) idx = housingView->idx;
  if (idx >= 0 && static_cast<size_t>(idx) < rewardList.size()) rewardList[static_cast<size_t>(idx)]->SetActive(true);
  if (LobbyManager::instance) LobbyManager::instance->curPopup = this;
}

void HouInfoControl::ClosePupTPTS() {
  if (!IsOpen()) return;
  PopupBase::ClosePupTPTS();
  // Leaves curPopup alone if another popup has taken it since.
  if (LobbyManager::instance && LobbyManager::instance->curPopup == this) LobbyManager::instance->curPopup = nullptr;
}
