/*
 * Shows the completed set and hands over to the reward popup. Opening sets isAniPlay, which makes
 * ClosePupTPTS return early until ClickRewardGet clears it, closes this popup and opens RewardPup
 * for the same set.
 */
#include "lobby/PuzzlePupControl.h"

#include "engine/scene/Node.h"
#include "engine/ui/Animator.h"
#include "lobby/HouCompleteControl.h"
#include "lobby/LobbyManager.h"
#include "lobby/PuzzleRewardPupControl.h"
#include "services/SoundManager.h"

void PuzzlePupControl::CallPupTPTS() {
  PopupBase::CallPupTPTS();
  if (LobbyManager::instance) LobbyManager::instance->curPopup = this;
  for (engine::Node* character : cha) character->SetActive(false);
  if (myAnim) myAnim->SetTrigger(kStartTrigger);
  isAniPlay = true;
  if (aniEvent) aniEvent->idx = rewardIdx;
  if (SoundManager::instance) SoundManager::instance->ChangeEffects(10, 0.5f);
}

void PuzzlePupControl::ClosePupTPTS() {
  if (isAniPlay || !IsOpen()) return;
  PopupBase::ClosePupTPTS();
  if (LobbyManager::instance && LobbyManager::instance->curPopup == this) LobbyManager::instance->curPopup = nullptr;
  if (myAnim) myAnim->SetTrigger(kEndTrigger);
}

void PuzzlePupControl::ClickRewardGet() {
  if (!IsOpen()) return;
  // Must be cleared before the close, which would otherwise be refused while the reward popup
  // still opened.
  isAniPlay = false;
  ClosePupTPTS();
  if (RewardPup) {
    RewardPup->rewardIdx = rewardIdx;
    RewardPup->CallPupTPTS();
  }
}
