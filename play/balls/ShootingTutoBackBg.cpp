/*
 * Counts taps through the pages: the first two move index_ from 0 to 2, and the third hides the
 * node, sets the rows moving, marks the tutorial in DataManager and turns the fire on.
 */
#include "play/balls/ShootingTutoBackBg.h"

#include "data/DataManager.h"
#include "engine/scene/Node.h"
#include "engine/ui/Animator.h"
#include "engine/ui/TweenScale.h"
#include "play/balls/BallManager.h"
#include "play/field/BrickManager.h"
#include "play/hud/LobbyController.h"

void ShootingTutoBackBg::OnClick() {
  if (index_ < kPages - 1) {
    if (anim) anim->SetTrigger("Next");
    index_ += 1;
    return;
  }
  if (ts) ts->PlayReverse();
  node()->SetActive(false);
  if (BrickManager::instance) BrickManager::instance->SetShootingRowsMoving(true);
  LobbyController::instance->SetBack();
  DataManager::instance->SetShootingTuto(true);
  BallManager::instance->isFire = true;
}
