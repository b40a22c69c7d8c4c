/*
 * Keeps a cycling count beside the pin list: with five pins, plusCnt runs 3, 4, then 3 again.
 */
#include "play/field/PinBallManager.h"

#include "play/field/PinBallHit.h"

PinBallManager* PinBallManager::instance = nullptr;

void PinBallManager::Awake() {
  BindInstance(instance);
  plusCnt = 3;
}

void PinBallManager::SetShowBall() {
  if (pinBalls_.empty()) return;
  pinBalls_.front()->SetShwoBall(true);
  plusCnt += 1;
  if (plusCnt >= static_cast<int>(pinBalls_.size())) plusCnt = 3;
}
