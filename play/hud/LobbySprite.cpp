/*
 * Keeps a sprite in the in-game controller's list from its start until it is destroyed, and
 * changes its art on request.
 */
#include "play/hud/LobbySprite.h"

#include <algorithm>

#include "engine/ui/Sprite.h"
#include "engine/video/SpriteAtlas.h"
#include "play/hud/LobbyController.h"

void LobbySprite::Start() {
  sprite_ = GetComponent<engine::Sprite>();
  LobbyController::instance->lobbySprite.push_back(this);
}

void LobbySprite::OnDestroy() {
  if (!LobbyController::instance) return;
  auto& list = LobbyController::instance->lobbySprite;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void LobbySprite::SetSprite(const std::string& str, bool isShow) {
  sprite_->SetEnabled(isShow);
  if (!str.empty()) sprite_->spriteName = str;
  // Sizing uses the current name, so an empty `str` still resizes to the present art; a name not
  // in the atlas keeps the old size.
  if (!isSnap || !atlas) return;
  if (const engine::SpriteFrame* frame = atlas->Find(sprite_->spriteName)) sprite_->MakePixelPerfect(frame->size);
}
