/*
 * Clears the playing flag before closing, because the popup otherwise refuses.
 */
#include "lobby/StageRewardAnimEnd.h"

#include "lobby/StagePuzzleRewardPupControl.h"

void StageRewardAnimEnd::RewardFinished() {
  if (!pupControl) return;
  pupControl->isAniPlay = false;
  pupControl->ClosePupTPTS();
}
