/*
 * Gives the dot template the current ball sprite in Start, then switches the template's own node
 * off.
 */
#include "play/balls/DotSetting.h"

#include "data/DataManager.h"
#include "engine/ui/Sprite.h"
#include "play/balls/BallManager.h"

void DotSetting::Awake() {
  if (!sprite_) sprite_ = GetComponent<engine::Sprite>();
}

void DotSetting::Start() {
  sprite_->spriteName = DataManager::instance->GetBall(BallManager::instance->ballSpriteCnt);
  node()->SetActive(false);
}
