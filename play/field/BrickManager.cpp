#include "play/field/BrickManager.h"

#include "engine/scene/Node.h"
#include "play/balls/BallManager.h"
#include "play/hud/UIManager.h"
#include "services/SoundManager.h"

BrickManager* BrickManager::instance = nullptr;

void BrickManager::Awake() { BindInstance(instance); }

void BrickManager::SetUpCount(bool isBool) {
  if (!isBool) brickCount += 1;
}

void BrickManager::ResetScore() {
  scoreMutiple = 0;
  brickCombo = 0;
}

void BrickManager::SetBrickGray(int num, float time) {
  BallManager::instance->SetSpeedUpOff();
  if (num != 0) SoundManager::instance->ChangeEffects(14, 0.5f);
  // With no rows there is nothing to grey; the result follows after `time` of game time.
  Invoke("DelayBrickGray", time, [num] { UIManager::instance->Continue(num); });
}

bool BrickManager::isAddLineMore() const { return false; }

void BrickManager::DeleteHoleItem() {}

engine::Node* BrickManager::RowOf(engine::Node* brick) const {
  for (engine::Node* n = brick; n; n = n->parent()) {
    if (n->parent() == node()) return n;
  }
  return nullptr;
}
