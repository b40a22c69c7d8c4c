/*
 * Fires the trigger named in aniPara; without an animator nothing happens.
 */
#include "lobby/BallNCharAniControl.h"

#include "engine/ui/Animator.h"

void BallNCharAniControl::SetPlay() {
  if (myAni) myAni->SetTrigger(aniPara);
}
